#include "DesktopApplication.h"

#include <QList>
#include <QPointer>
#include <QWidget>

DesktopApplication::DesktopApplication(int& argc, char** argv) : QApplication(argc, argv) {}

DesktopApplication* DesktopApplication::Current() { return qobject_cast<DesktopApplication*>(instance()); }

void DesktopApplication::Quit(int exitCode) {
  if (mQuitRequested) {
    return;
  }
  mQuitRequested = true;
  mExitCode = exitCode;
  exit(exitCode);
}

int DesktopApplication::Run() {
  if (mQuitRequested) {
    return mExitCode;
  }
  const int code = exec();
  return mQuitRequested ? mExitCode : code;
}

void DesktopApplication::DeleteWindowsLeftBehind() {
  QList<QPointer<QWidget>> windows;
  for (QWidget* widget : topLevelWidgets()) {
    if (!widget->parent()) {
      windows.append(widget);
    }
  }
  // A window's menu bar and menus go with it, hence the guarded pointers.
  for (const QPointer<QWidget>& window : windows) {
    delete window.data();
  }
}
