#include "DesktopApplication.h"

#include <QTest>
#include <QTimer>

// The quit request lasts for the life of the application object, so this file
// holds one scenario only.
class tst_DesktopApplication : public QObject {
  Q_OBJECT

private slots:
  void quitBeforeTheLoopEndsRunAtOnceWithTheFirstCode();
};

void tst_DesktopApplication::quitBeforeTheLoopEndsRunAtOnceWithTheFirstCode() {
  DesktopApplication* app = DesktopApplication::Current();
  QVERIFY(app);
  QVERIFY(!app->QuitRequested());

  app->Quit(3);
  app->Quit(0);
  QVERIFY(app->QuitRequested());
  QCOMPARE(app->ExitCode(), 3);

  // Were the event loop entered, this would run and stop it.
  bool loopRan = false;
  QTimer::singleShot(0, app, [&] {
    loopRan = true;
    app->exit(7);
  });
  QCOMPARE(app->Run(), 3);
  QVERIFY(!loopRan);
}

int main(int argc, char** argv) {
  DesktopApplication app(argc, argv);
  tst_DesktopApplication test;
  return QTest::qExec(&test, argc, argv);
}
#include "tst_desktopapplication.moc"
