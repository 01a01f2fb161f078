#include "GuardedWait.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

namespace {
// Runs a twin of the game to its end, or kills it once the guard runs out.
bool RunToTheEnd(QProcess& game, const QString& program, const QProcessEnvironment& environment) {
  game.setProcessEnvironment(environment);
  game.start(program, {});
  return EndsWithinGuard(game);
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
#ifdef Q_OS_UNIX
  void choiceBeyondTheFileSizeLimitIsDropped_data();
  void choiceBeyondTheFileSizeLimitIsDropped();
#endif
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

#ifdef Q_OS_UNIX
void tst_AppExit::choiceBeyondTheFileSizeLimitIsDropped_data() {
  QTest::addColumn<qint64>("sizeLimit");
  QTest::addColumn<QByteArray>("savedText");
  QTest::newRow("no limit") << qint64(RLIM_INFINITY) << QByteArray("{\"EmptyPegRow\":1,\"EmptyPegColumn\":0}");
  QTest::newRow("nothing may be written") << qint64(0) << QByteArray();
  QTest::newRow("half the text may be written") << qint64(18) << QByteArray();
}

// The player chooses hole (1,0) under a file size limit. The save cannot be
// written, so it is dropped like any failed save; the game itself goes on to
// its normal end instead of dying of SIGXFSZ.
void tst_AppExit::choiceBeyondTheFileSizeLimitIsDropped() {
  QFETCH(qint64, sizeLimit);
  QFETCH(QByteArray, savedText);
  QTemporaryDir config;
  QVERIFY(config.isValid());
  QProcessEnvironment environment = Headless(config.path());
  environment.insert(QStringLiteral("ORVANE_CHOOSE_HOLE"), QStringLiteral("1,0"));
  environment.insert(QStringLiteral("ORVANE_EXIT_BY"), QStringLiteral("FileQuit"));
  QProcess game;
  game.setChildProcessModifier([sizeLimit] {
    const rlimit limit{static_cast<rlim_t>(sizeLimit), static_cast<rlim_t>(sizeLimit)};
    setrlimit(RLIMIT_FSIZE, &limit);
  });
  const bool ended = RunToTheEnd(game, QStringLiteral(ORVANE_DRIVEN_GAME), environment);
  const QByteArray errors = game.readAllStandardError();
  QVERIFY2(ended, errors.constData());
  QVERIFY2(game.exitStatus() == QProcess::NormalExit && game.exitCode() == 0,
           qPrintable(QStringLiteral("exit status %1, code %2: ").arg(int(game.exitStatus())).arg(game.exitCode()) +
                      QString::fromLocal8Bit(errors)));
  QCOMPARE(game.readAllStandardOutput(), QByteArray());
  QFile saved(QDir(config.path()).filePath(QStringLiteral("Orvane Peg Preferences.json")));
  QCOMPARE(saved.open(QIODevice::ReadOnly) ? saved.readAll() : QByteArray(), savedText);
  // A failed save leaves no temporary file behind either.
  QCOMPARE(QDir(config.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), savedText.isEmpty() ? 0 : 1);
}
#endif

QTEST_GUILESS_MAIN(tst_AppExit)
#include "tst_appexit.moc"
