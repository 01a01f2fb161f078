// A saver process that chooses one hole after another, the way the game does,
// is killed with SIGKILL at random moments, hundreds of times, in the middle
// of whatever it was doing. After every kill the settings file must be whole
// and hold a hole that was chosen: the last choice saved or the one under way,
// exactly as the game writes it, or what the file held before if the saver
// died before its first choice. The new row beside the old column is neither.
// QSaveFile may leave a temporary file behind when a kill falls between its
// steps; those are counted and must hold a piece of the choice under way, at
// most one per kill.
#include "GameSettings.h"
#include "SettingsFiles.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <random>
#include <thread>
#include <utility>
#include <vector>

namespace {
using Pair = std::pair<int64_t, int64_t>;
using SettingsFiles::Written;
using Random = std::mt19937;

const QString kFileName = QStringLiteral("Orvane Peg Preferences.json");
constexpr int kRuns = 150;

int64_t Pick(Random& random, int64_t low, int64_t high) {
  return std::uniform_int_distribution<int64_t>(low, high)(random);
}

// Choice number `choice` (from 1) of a saver started with base and stride.
Pair Choice(int64_t base, int64_t stride, int64_t choice) {
  return {base + choice * stride, base - choice * stride};
}

std::optional<QByteArray> ReadIfThere(const QString& path) {
  QFile file(path);
  if (!file.exists()) {
    return std::nullopt;
  }
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

QString Shown(const std::optional<QByteArray>& bytes) {
  return bytes ? QString::fromLatin1(*bytes) : QStringLiteral("<no file>");
}

// A state the file may be left in, and what loading it then gives.
struct Outcome {
  std::optional<QByteArray> bytes;
  Pair loaded;
};
}  // namespace

class tst_SettingsInterruptedSave : public QObject {
  Q_OBJECT

private slots:
  void init();
  void killedSaverLeavesWholeSettings_data();
  void killedSaverLeavesWholeSettings();

private:
  QString configFolder() const { return mTemp->filePath(QStringLiteral("config")); }
  QString settingsFile() const { return configFolder() + '/' + kFileName; }

  std::optional<QTemporaryDir> mTemp;
};

void tst_SettingsInterruptedSave::init() {
  mTemp.emplace();
  QVERIFY(mTemp->isValid());
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(configFolder()));
}

void tst_SettingsInterruptedSave::killedSaverLeavesWholeSettings_data() {
  QTest::addColumn<bool>("afterSaves");
  QTest::addColumn<unsigned>("seed");

  // From the saver's start on, through the loading of its libraries and of
  // the stored hole, into its first choices.
  QTest::newRow("0 to 20 ms after start") << false << 1u;
  // Once the saver has reported some choices, up to a millisecond later: any
  // point of a choice.
  QTest::newRow("after 1 to 8 choices") << true << 2u;
}

void tst_SettingsInterruptedSave::killedSaverLeavesWholeSettings() {
  QFETCH(bool, afterSaves);
  QFETCH(unsigned, seed);

  const QRegularExpression temporaryName(
      QRegularExpression::anchoredPattern(QRegularExpression::escape(kFileName) + QStringLiteral("\\.[A-Za-z0-9]{6}")));
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configFolder());

  Random random(seed);
  Outcome previous{std::nullopt, {0, 0}};
  QSet<QString> strays;
  int underWay = 0;
  for (int run = 0; run < kRuns; ++run) {
    const int64_t base = Pick(random, -(int64_t(1) << 40), int64_t(1) << 40);
    const int64_t stride = Pick(random, 1, int64_t(1) << 30) * (Pick(random, 0, 1) ? 1 : -1);

    QProcess saver;
    saver.setProgram(QStringLiteral(ORVANE_SETTINGS_SAVER));
    saver.setArguments({QString::number(base), QString::number(stride)});
    saver.setProcessEnvironment(environment);
    saver.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    saver.start();
    QVERIFY2(saver.waitForStarted(), qPrintable(saver.errorString()));
    if (afterSaves) {
      const int64_t wanted = Pick(random, 1, 8);
      while (saver.bytesAvailable() < wanted) {
        QVERIFY2(saver.waitForReadyRead(10000), "the saver stopped choosing");
      }
      std::this_thread::sleep_for(std::chrono::microseconds(Pick(random, 0, 1000)));
    } else {
      std::this_thread::sleep_for(std::chrono::microseconds(Pick(random, 0, 20000)));
    }
    saver.kill();
    QVERIFY(saver.waitForFinished(10000));
    // Killed, not ended of its own accord (a bad argument, a sanitizer report).
    QCOMPARE(saver.exitStatus(), QProcess::CrashExit);
    const int64_t choices = saver.readAllStandardOutput().count('+');

    const Pair next = Choice(base, stride, choices + 1);
    std::vector<Outcome> allowed{{Written(next), next}};
    if (choices == 0) {
      allowed.push_back(previous);
    } else {
      const Pair last = Choice(base, stride, choices);
      allowed.push_back({Written(last), last});
    }
    const std::optional<QByteArray> now = ReadIfThere(settingsFile());
    const auto outcome = std::find_if(allowed.begin(), allowed.end(), [&](const Outcome& o) { return o.bytes == now; });
    QVERIFY2(outcome != allowed.end(), qPrintable(QStringLiteral("run %1, killed after %2 choices: the file holds %3, "
                                                                 "not %4 or %5")
                                                      .arg(run)
                                                      .arg(choices)
                                                      .arg(Shown(now), Shown(allowed[1].bytes),
                                                           Shown(allowed[0].bytes))));
    underWay += outcome == allowed.begin() ? 1 : 0;
    GameSettings::LoadSettings();
    QCOMPARE(Pair(GameSettings::EmptyPegRow(), GameSettings::EmptyPegColumn()), outcome->loaded);
    previous = *outcome;

    int fresh = 0;
    const QDir folder(configFolder());
    for (const QString& name : folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
      if (name == kFileName || strays.contains(name)) {
        continue;
      }
      ++fresh;
      strays.insert(name);
      QVERIFY2(temporaryName.match(name).hasMatch(), qPrintable(QStringLiteral("a stray file: ") + name));
      const std::optional<QByteArray> piece = ReadIfThere(folder.filePath(name));
      QVERIFY2(piece && Written(next).startsWith(*piece),
               qPrintable(QStringLiteral("the stray %1 holds %2, not a piece of %3")
                              .arg(name, Shown(piece), QString::fromLatin1(Written(next)))));
    }
    QVERIFY2(fresh <= 1, qPrintable(QStringLiteral("run %1 left %2 new files").arg(run).arg(fresh)));
  }
  qInfo("%d kills: %d left the save under way complete, %lld left a temporary file behind", kRuns, underWay,
        static_cast<long long>(strays.size()));
}

QTEST_GUILESS_MAIN(tst_SettingsInterruptedSave)
#include "tst_settings_interrupted_save.moc"
