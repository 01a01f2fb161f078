#pragma once

#include "DesktopApplication.h"

#include <QString>
#include <cstdint>

class QAction;

// The application object: its version data and its opening step, which loads
// the settings and hides the Edit menu before the main window starts a game.
class App : public DesktopApplication {
  Q_OBJECT
public:
  App(int& argc, char** argv);

  int64_t MajorVersion() const { return mMajorVersion; }
  int64_t MinorVersion() const { return mMinorVersion; }
  int64_t BugVersion() const { return mBugVersion; }
  int64_t NonReleaseVersion() const { return mNonReleaseVersion; }
  int64_t StageCode() const { return mStageCode; }
  QString LongVersion() const { return mLongVersion; }
  QString Version() const { return mVersion; }
  QString Description() const { return mDescription; }

  void SetVersionData(int64_t major, int64_t minor, int64_t bug, int64_t nonRelease, int64_t stageCode,
                      const QString& longVersion, const QString& version, const QString& description);

  // Runs once, after the application object is made and before the main window opens.
  void Event_Opening();

private:
  int64_t mMajorVersion = 0;
  int64_t mMinorVersion = 0;
  int64_t mBugVersion = 0;
  int64_t mNonReleaseVersion = 0;
  int64_t mStageCode = 0;
  QString mLongVersion;
  QString mVersion;
  QString mDescription;
};

// The current application object as an App, asked of Qt on every call. Raises
// NilObjectException when there is none and std::bad_cast when it is of another
// class. (Named like the class; write `class App` where the type is meant.)
class App* App();

// The Edit menu's item in the application's menu bar. Raises NilObjectException
// when there is no menu bar or no item of that name.
QAction* EditMenu();
