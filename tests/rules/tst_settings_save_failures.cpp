// Saves made under conditions that the file system really imposes, each in a
// forked child that sets its condition up and then chooses a hole, the row and
// then the column, as the game does: a limit on the size of the files it may
// write.
#include "GameSettings.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

namespace {
using Pair = std::pair<int64_t, int64_t>;

const QString kFileName = QStringLiteral("Orvane Peg Preferences.json");
// Longer in writing than the new pair, so that a save which leaves a tail of
// the old text shows.
const Pair kOldPair{-1234567890123, -9876543210987};
const Pair kNewPair{4, 1};
constexpr int kChildCouldNotPrepare = 3;

QByteArray Written(Pair pair) {
  return "{\"EmptyPegRow\":" + QByteArray::number(static_cast<qint64>(pair.first)) +
         ",\"EmptyPegColumn\":" + QByteArray::number(static_cast<qint64>(pair.second)) + "}";
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

QByteArray Encoded(const QString& path) {
  return QFile::encodeName(path);
}

QStringList Entries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Forks; the child runs `prepare`, then chooses the pair as the game does and
// ends without running the parent's clean-up. The child's exit code: 0 when
// it saved, kChildCouldNotPrepare, or -1 when it did not end by itself.
int SaveInChild(Pair pair, const std::function<bool()>& prepare) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (!prepare()) {
      ::_exit(kChildCouldNotPrepare);
    }
    GameSettings::SetEmptyPegRow(pair.first);
    GameSettings::SetEmptyPegColumn(pair.second);
    ::_exit(0);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
    return -1;
  }
  return WEXITSTATUS(status);
}

// Writes beyond `bytes` fail with EFBIG instead of ending the process.
bool LimitFileSize(rlim_t bytes) {
  const rlimit limit{bytes, bytes};
  return ::signal(SIGXFSZ, SIG_IGN) != SIG_ERR && ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}
}  // namespace

class tst_SettingsSaveFailures : public QObject {
  Q_OBJECT

private slots:
  void init();
  void failedWriteKeepsTheOldFile_data();
  void failedWriteKeepsTheOldFile();

private:
  QString configFolder() const { return mTemp->filePath(QStringLiteral("config")); }
  QString settingsFile() const { return configFolder() + '/' + kFileName; }

  std::optional<QTemporaryDir> mTemp;
};

void tst_SettingsSaveFailures::init() {
  mTemp.emplace();
  QVERIFY(mTemp->isValid());
  qputenv("XDG_CONFIG_HOME", Encoded(configFolder()));
  QVERIFY(QDir().mkpath(configFolder()));
}

void tst_SettingsSaveFailures::failedWriteKeepsTheOldFile_data() {
  QTest::addColumn<qint64>("limit");
  QTest::addColumn<bool>("saved");

  QTest::newRow("no limit") << qint64(RLIM_INFINITY) << true;
  QTest::newRow("no room at all") << qint64(0) << false;
  QTest::newRow("room for part of the text") << qint64(Written(kNewPair).size() / 2) << false;
}

void tst_SettingsSaveFailures::failedWriteKeepsTheOldFile() {
  QFETCH(qint64, limit);
  QFETCH(bool, saved);

  QVERIFY(WriteFile(settingsFile(), Written(kOldPair)));
  QCOMPARE(SaveInChild(kNewPair, [limit] { return LimitFileSize(static_cast<rlim_t>(limit)); }), 0);

  QCOMPARE(ReadFile(settingsFile()), Written(saved ? kNewPair : kOldPair));
  QCOMPARE(Entries(configFolder()), QStringList{kFileName});
  GameSettings::LoadSettings();
  QCOMPARE(Pair(GameSettings::EmptyPegRow(), GameSettings::EmptyPegColumn()), saved ? kNewPair : kOldPair);
}

QTEST_GUILESS_MAIN(tst_SettingsSaveFailures)
#include "tst_settings_save_failures.moc"
