// Something else swaps the settings file for another entry while the game
// starts and loads it: a named pipe there must not hold the start-up. The
// swap is made at the settings file's open itself (SwapAtOpen.h). Each load
// runs in a forked child, so that one that waits for good fails instead of
// holding the test up.
#include "GameSettings.h"
#include "ReportFromChild.h"
#include "SettingsFiles.h"
#include "SwapAtOpen.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <cstdint>
#include <optional>
#include <utility>

namespace {
const char kFileName[] = "Orvane Peg Preferences.json";

using Pair = std::pair<int64_t, int64_t>;
using SettingsFiles::Written;
using SettingsFiles::WriteFile;
using SettingsFiles::NodeAt;

// Far longer than a load takes on a busy machine; a load that is still not
// back by then waits on the pipe.
constexpr int kHangGuardMs = 20000;

// What a loading child reports: the hole it loaded and how many swaps it made.
struct Loaded {
  int64_t row = 0;
  int64_t column = 0;
  int swaps = 0;
};
}  // namespace

class tst_SettingsSwappedFile : public QObject {
  Q_OBJECT

private slots:
  void init();
  void swappedInAtTheOpen_data();
  void swappedInAtTheOpen();

private:
  QString configFolder() const { return mTemp->filePath(QStringLiteral("config")); }
  QString settingsFile() const { return configFolder() + '/' + QLatin1String(kFileName); }
  // Loads the settings in a forked child that swaps `swapIn` over the file at
  // its first open; nothing, and why in `failure`, when the child did not
  // report back.
  std::optional<Loaded> loadInChild(const QString& swapIn, QString& failure);

  std::optional<QTemporaryDir> mTemp;
};

void tst_SettingsSwappedFile::init() {
  mTemp.emplace();
  QVERIFY(mTemp->isValid());
  QVERIFY(QDir().mkpath(configFolder()));
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(configFolder()));
}

std::optional<Loaded> tst_SettingsSwappedFile::loadInChild(const QString& swapIn, QString& failure) {
  const QByteArray swapName = QFile::encodeName(swapIn);
  return ReportFromChild<Loaded>(
      [&swapName] {
        SwapAtOpen::Arm(kFileName, swapName.constData());
        GameSettings::LoadSettings();
        return Loaded{GameSettings::EmptyPegRow(), GameSettings::EmptyPegColumn(), SwapAtOpen::Swaps()};
      },
      failure, kHangGuardMs);
}

void tst_SettingsSwappedFile::swappedInAtTheOpen_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<Pair>("expected");
  QTest::addColumn<QString>("node");

  QTest::newRow("named pipe") << "pipe" << Pair{0, 0} << "named pipe";
  QTest::newRow("link to a named pipe") << "pipe link" << Pair{0, 0} << "link";
  // The swap takes place where it should: the loader reads what it put there.
  QTest::newRow("another settings file") << "file" << Pair{3, 1} << "regular file";
}

void tst_SettingsSwappedFile::swappedInAtTheOpen() {
  QFETCH(QString, kind);
  QFETCH(Pair, expected);
  QFETCH(QString, node);

  QVERIFY(WriteFile(settingsFile(), Written({4, 2})));
  const QString swapIn = configFolder() + QStringLiteral("/swap-in");
  const QString pipe = mTemp->filePath(QStringLiteral("pipe"));
  if (kind == QLatin1String("pipe")) {
    QCOMPARE(::mkfifo(QFile::encodeName(swapIn).constData(), 0600), 0);
  } else if (kind == QLatin1String("pipe link")) {
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QVERIFY(QFile::link(pipe, swapIn));
  } else {
    QVERIFY(WriteFile(swapIn, Written(expected)));
  }

  QString failure;
  const std::optional<Loaded> loaded = loadInChild(swapIn, failure);
  QVERIFY2(loaded, qPrintable(failure));
  QCOMPARE(loaded->swaps, 1);
  QCOMPARE(NodeAt(settingsFile()), node);
  QCOMPARE(Pair(loaded->row, loaded->column), expected);
}

QTEST_GUILESS_MAIN(tst_SettingsSwappedFile)
#include "tst_settings_swapped_file.moc"
