#pragma once

#include "DesktopApplication.h"
#include "MainMenuBar.h"
#include "PictureFolder.h"
#include "TestPictures.h"

#include <QTest>

// Runs a test object inside an application that has the game's shared menu bar
// and opens the test pictures (all of them, or all but one), then deletes the
// windows left standing so the leak checker stays quiet.
template <class Test>
int RunWithGameWindow(int argc, char** argv, const QString& leaveOutPicture = QString()) {
  DesktopApplication application(argc, argv);
  application.SetMenuBar(MainMenuBar());
  const TestPictures pictures(leaveOutPicture);
  PictureFolder::SetPath(pictures.Path());
  int result = 0;
  {
    Test test;
    result = QTest::qExec(&test, argc, argv);
  }
  DesktopApplication::DeleteWindowsLeftBehind();
  return result;
}
