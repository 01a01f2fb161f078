#include "GuardedWait.h"
#include "PrivateXServer.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

// Starts the game's own main() (its test twin, see exit_driver.cpp) with some
// of its standard streams closed, on a real X server. A closed descriptor 2
// would be taken by the X connection, and the first warning Qt writes to the
// error stream (a missing XDG_RUNTIME_DIR is enough) would be sent to the X
// server as a request, leaving the start-up waiting for a reply for good.
class tst_StartupStreams : public QObject {
  Q_OBJECT

private slots:
  void initTestCase();
  void startsAndEndsWithStreamsClosed_data();
  void startsAndEndsWithStreamsClosed();

private:
  PrivateXServer mServer;
};

void tst_StartupStreams::initTestCase() { QVERIFY2(mServer.Start(QStringLiteral(ORVANE_XVFB)), "no X server"); }

void tst_StartupStreams::startsAndEndsWithStreamsClosed_data() {
  QTest::addColumn<QList<int>>("closed");
  QTest::newRow("standard error") << QList<int>{STDERR_FILENO};
  QTest::newRow("all three") << QList<int>{STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO};
}

void tst_StartupStreams::startsAndEndsWithStreamsClosed() {
  QFETCH(QList<int>, closed);
  QTemporaryDir config;
  QVERIFY(config.isValid());
  QProcessEnvironment environment = mServer.ClientEnvironment();
  environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
  // A bus that is not there, found out at once, without a fork.
  environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent"));
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
  environment.insert(QStringLiteral("ORVANE_EXIT_BY"), QStringLiteral("FileQuit"));
  QProcess game;
  game.setProcessEnvironment(environment);
  game.setChildProcessModifier([closed] {
    for (const int stream : closed) {
      ::close(stream);
    }
  });
  game.start(QStringLiteral(ORVANE_DRIVEN_GAME), {});
  const bool ended = EndsWithinGuard(game, 60000);
  QVERIFY2(ended, "the game never ended");
  QCOMPARE(game.exitStatus(), QProcess::NormalExit);
  QCOMPARE(game.exitCode(), 0);
}

QTEST_GUILESS_MAIN(tst_StartupStreams)
#include "tst_startupstreams.moc"
