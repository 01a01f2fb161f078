#pragma once

#include "App.h"
#include "Startup.h"

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <memory>

// Runs a test object inside the game's own application object, made as the game
// makes it (version data, shared menu bar, information windows registered), then
// deletes the windows the tests left standing so the leak checker stays quiet.
template <class Test>
int RunWithGameApplication(int argc, char** argv) {
  const std::unique_ptr<class App> app = NewAppInstance(argc, argv);
  int result = 0;
  {
    Test test;
    result = QTest::qExec(&test, argc, argv);
  }
  QList<QPointer<QWidget>> windows;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (!widget->parent()) {
      windows.append(widget);
    }
  }
  for (const QPointer<QWidget>& window : windows) {
    delete window.data();
  }
  return result;
}
