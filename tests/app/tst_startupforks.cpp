#include "GuardedWait.h"
#include "PrivateXServer.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Starts the game's own main() (its test twin, see exit_driver.cpp and
// fork_watch.cpp) on a real X server without a session bus, as on a build
// machine. Building the menu bar then makes Qt connect to the session bus, and
// libdbus forks to look for one. A helper thread that holds the allocator's
// lock at that fork leaves the forked child, and the start-up waiting for it,
// stuck for good; so no picture-decoding thread may be alive at any fork.
class tst_StartupForks : public QObject {
  Q_OBJECT

private slots:
  void initTestCase();
  void noDecodingThreadAcrossAFork_data();
  void noDecodingThreadAcrossAFork();

private:
  PrivateXServer mServer;
};

void tst_StartupForks::initTestCase() { QVERIFY2(mServer.Start(QStringLiteral(ORVANE_XVFB)), "no X server"); }

void tst_StartupForks::noDecodingThreadAcrossAFork_data() {
  QTest::addColumn<QString>("busAddress");
  QTest::addColumn<bool>("forks");
  // libdbus starts a bus of its own (it forks to run dbus-launch) on a machine
  // that has a machine id.
  QTest::newRow("no session bus") << QString()
                                  << (QFileInfo::exists(QStringLiteral("/etc/machine-id")) ||
                                      QFileInfo::exists(QStringLiteral("/var/lib/dbus/machine-id")));
  // Forks on every machine: the bus is a program that libdbus starts.
  QTest::newRow("bus behind a program") << QStringLiteral("unixexec:path=/bin/false") << true;
}

void tst_StartupForks::noDecodingThreadAcrossAFork() {
  QFETCH(QString, busAddress);
  QFETCH(bool, forks);
  QTemporaryDir config;
  QTemporaryDir runtime;
  QVERIFY(config.isValid() && runtime.isValid());
  QProcessEnvironment environment = mServer.ClientEnvironment();
  environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
  if (!busAddress.isEmpty()) {
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);
  }
  environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
  environment.insert(QStringLiteral("ORVANE_EXIT_BY"), QStringLiteral("FileQuit"));
  environment.insert(QStringLiteral("ORVANE_WATCH_FORKS"), QStringLiteral("1"));
  QProcess game;
  game.setProcessEnvironment(environment);

  game.start(QStringLiteral(ORVANE_DRIVEN_GAME), {});
  const bool ended = EndsWithinGuard(game);
  const QByteArray errors = game.readAllStandardError();
  QVERIFY2(ended, errors.constData());
  QVERIFY2(game.exitStatus() == QProcess::NormalExit && game.exitCode() == 0, errors.constData());

  QList<QByteArray> threadsAtForks;
  for (const QByteArray& line : game.readAllStandardOutput().split('\n')) {
    if (line.startsWith("fork: ")) {
      threadsAtForks << line.mid(6);
    } else {
      QVERIFY2(line.isEmpty(), line.constData());
    }
  }
  QCOMPARE(!threadsAtForks.isEmpty(), forks);
  // A decoding thread carries its name from before it runs a single step, so
  // the name tells every one of them. Other threads may still be called like
  // the program at a fork (Qt's own name themselves once they run); that
  // tells nothing about the decoding.
  for (const QByteArray& threads : threadsAtForks) {
    QVERIFY2(!threads.split(',').contains("PictureDecoder"), threads.constData());
  }
}

QTEST_GUILESS_MAIN(tst_StartupForks)
#include "tst_startupforks.moc"
