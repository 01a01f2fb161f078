#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Runs the game's own main() as a separate process (its test twin, see
// exit_driver.cpp) and leaves it the ways a player can.
class tst_AppExit : public QObject {
  Q_OBJECT

private slots:
  void everyWayOutEndsWithZero_data();
  void everyWayOutEndsWithZero();
};

void tst_AppExit::everyWayOutEndsWithZero_data() {
  QTest::addColumn<QString>("way");
  QTest::newRow("File, E&xit") << QStringLiteral("FileQuit");
  QTest::newRow("close button") << QStringLiteral("CloseButton");
}

void tst_AppExit::everyWayOutEndsWithZero() {
  QFETCH(QString, way);
  QTemporaryDir config;
  QVERIFY(config.isValid());
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
  environment.insert(QStringLiteral("ORVANE_EXIT_BY"), way);
  QProcess game;
  game.setProcessEnvironment(environment);

  game.start(QStringLiteral(ORVANE_DRIVEN_GAME), {});
  // A guard against a game that never ends, not a measure of speed.
  const bool ended = game.waitForFinished(120000);
  if (!ended) {
    game.kill();
    game.waitForFinished();
  }
  const QByteArray errors = game.readAllStandardError();
  QVERIFY2(ended, errors.constData());
  QVERIFY2(game.exitStatus() == QProcess::NormalExit, errors.constData());
  // No message box, and the driver found what it looked for.
  QCOMPARE(game.readAllStandardOutput(), QByteArray());
  QVERIFY2(game.exitCode() == 0, errors.constData());
  // Nothing is saved at quit: a start without settings leaves none behind.
  QCOMPARE(QDir(config.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

QTEST_GUILESS_MAIN(tst_AppExit)
#include "tst_appexit.moc"
