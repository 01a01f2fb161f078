#pragma once

#include <QApplication>
#include <QPointer>

#include <QMenuBar>

// The application object: it owns the quit request and the menu bar that the
// application shares with its main window.
class DesktopApplication : public QApplication {
  Q_OBJECT
public:
  DesktopApplication(int& argc, char** argv);

  static DesktopApplication* Current();

  QMenuBar* MenuBar() const { return mMenuBar; }
  void SetMenuBar(QMenuBar* menuBar) { mMenuBar = menuBar; }

  // Ends the application with this exit code. Only the first request counts, so
  // a quit that closes the main window (which asks to quit again) still ends once.
  // A request made before the event loop runs is kept and honoured by Run().
  void Quit(int exitCode);
  bool QuitRequested() const { return mQuitRequested; }
  int ExitCode() const { return mExitCode; }

  // Runs the event loop unless a quit was already requested; returns the exit code.
  int Run();

  // Deletes the windows still standing once the event loop is over: Qt takes
  // down their native windows but not the widgets themselves.
  static void DeleteWindowsLeftBehind();

private:
  QPointer<QMenuBar> mMenuBar;
  bool mQuitRequested = false;
  int mExitCode = 0;
};
