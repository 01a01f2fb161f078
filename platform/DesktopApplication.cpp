#include "DesktopApplication.h"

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
