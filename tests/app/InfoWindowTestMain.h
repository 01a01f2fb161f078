#pragma once

#include "App.h"
#include "Startup.h"

#include <QTest>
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
  DesktopApplication::DeleteWindowsLeftBehind();
  return result;
}
