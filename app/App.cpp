#include "App.h"

#include "GameSettings.h"
#include "ModalMessage.h"
#include "NilObjectException.h"

#include <QAction>
#include <QMenuBar>
#include <exception>
#include <typeinfo>

App::App(int& argc, char** argv) : DesktopApplication(argc, argv) {
  // The product's name, as the executable's file name gives it on Windows; the
  // About and licence windows derive the name they show from it.
  setApplicationName(QStringLiteral("Orvane Peg"));
}

void App::SetVersionData(int64_t major, int64_t minor, int64_t bug, int64_t nonRelease, int64_t stageCode,
                         const QString& longVersion, const QString& version, const QString& description) {
  mMajorVersion = major;
  mMinorVersion = minor;
  mBugVersion = bug;
  mNonReleaseVersion = nonRelease;
  mStageCode = stageCode;
  mLongVersion = longVersion;
  mVersion = version;
  mDescription = description;
  setApplicationVersion(version);
}

void App::Event_Opening() {
  try {
    GameSettings::LoadSettings();
    EditMenu()->setVisible(false);
  } catch (const std::exception& error) {
    ModalMessage::Show(QStringLiteral("Error in App.Opening: ") + QString::fromUtf8(error.what()));
    Quit(0);
  }
}

class App* App() {
  QCoreApplication* current = QCoreApplication::instance();
  if (!current) {
    throw NilObjectException();
  }
  auto* app = qobject_cast<class App*>(current);
  if (!app) {
    throw std::bad_cast();
  }
  return app;
}

QAction* EditMenu() {
  QMenuBar* bar = App()->MenuBar();
  if (!bar) {
    throw NilObjectException();
  }
  QAction* item = bar->findChild<QAction*>(QStringLiteral("EditMenu"));
  if (!item) {
    throw NilObjectException();
  }
  return item;
}
