#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Runs a twin of the game to its end, or kills it once the guard runs out
// (a guard against a game that never ends, not a measure of speed).
bool RunToTheEnd(QProcess& game, const QString& program, const QProcessEnvironment& environment) {
  game.setProcessEnvironment(environment);
  game.start(program, {});
  if (game.waitForFinished(120000)) {
    return true;
  }
  game.kill();
  game.waitForFinished();
  return false;
}

QProcessEnvironment Headless(const QString& configFolder) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configFolder);
  return environment;
}
}  // namespace

// Runs the game's own main() as a separate process (its test twins, see
// exit_driver.cpp and failing_step.cpp), leaves it the ways a player can, and
// has it fail while it starts.
class tst_AppExit : public QObject {
  Q_OBJECT

private slots:
  void everyWayOutEndsWithZero_data();
  void everyWayOutEndsWithZero();
  void errorWhileMakingTheApplicationIsReported();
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
  QProcessEnvironment environment = Headless(config.path());
  environment.insert(QStringLiteral("ORVANE_EXIT_BY"), way);
  QProcess game;
  const bool ended = RunToTheEnd(game, QStringLiteral(ORVANE_DRIVEN_GAME), environment);
  const QByteArray errors = game.readAllStandardError();
  QVERIFY2(ended, errors.constData());
  QVERIFY2(game.exitStatus() == QProcess::NormalExit, errors.constData());
  // No message box, and the driver found what it looked for.
  QCOMPARE(game.readAllStandardOutput(), QByteArray());
  QVERIFY2(game.exitCode() == 0, errors.constData());
  // Nothing is saved at quit: a start without settings leaves none behind.
  QCOMPARE(QDir(config.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

// The application object went with the error, so there is nothing to show a
// message box on: the report goes to the error stream, and the game ends as a
// failed program does, not by an abort.
void tst_AppExit::errorWhileMakingTheApplicationIsReported() {
  QTemporaryDir config;
  QVERIFY(config.isValid());
  QProcess game;
  const bool ended = RunToTheEnd(game, QStringLiteral(ORVANE_FAILING_GAME), Headless(config.path()));
  const QByteArray errors = game.readAllStandardError();
  QVERIFY2(ended, errors.constData());
  QVERIFY2(game.exitStatus() == QProcess::NormalExit, errors.constData());
  QVERIFY2(game.exitCode() == 1, errors.constData());
  QVERIFY2(errors.contains("An unexpected error occurred: the information windows could not be registered\n"),
           errors.constData());
  QCOMPARE(game.readAllStandardOutput(), QByteArray());
}

QTEST_GUILESS_MAIN(tst_AppExit)
#include "tst_appexit.moc"
