// Something else swaps the settings file for another entry while the game
// starts and loads it: a named pipe there must not hold the start-up. The
// swap is made at the worst moment, every time: this test takes the C
// library's place for open(), and the first open of the settings file first
// renames the other entry over it. Whatever the loader asked about the path
// before then, the open meets the new entry. Each load runs in a forked child,
// so that one that waits for good fails instead of holding the test up.
#include "GameSettings.h"
#include "SettingsFiles.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>

namespace {
const char kFileName[] = "Orvane Peg Preferences.json";

// Set in a loading child: the entry to rename over the settings file at its
// first open; cleared by that rename.
const char* gSwapIn = nullptr;
int gSwaps = 0;

bool IsSettingsFile(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return std::strcmp(slash ? slash + 1 : path, kFileName) == 0;
}

using Open = int (*)(const char*, int, ...);

int SwapThenOpen(Open real, const char* path, int flags, va_list arguments) {
  if (gSwapIn && IsSettingsFile(path)) {
    if (std::rename(gSwapIn, path) == 0) {
      ++gSwaps;
    }
    gSwapIn = nullptr;
  }
  if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
    return real(path, flags, static_cast<mode_t>(va_arg(arguments, int)));
  }
  return real(path, flags);
}
}  // namespace

// Qt opens files through open64, the settings loader through open.
extern "C" int open(const char* path, int flags, ...) {
  static const auto real = reinterpret_cast<Open>(::dlsym(RTLD_NEXT, "open"));
  va_list arguments;
  va_start(arguments, flags);
  const int fd = SwapThenOpen(real, path, flags, arguments);
  va_end(arguments);
  return fd;
}

extern "C" int open64(const char* path, int flags, ...) {
  static const auto real = reinterpret_cast<Open>(::dlsym(RTLD_NEXT, "open64"));
  va_list arguments;
  va_start(arguments, flags);
  const int fd = SwapThenOpen(real, path, flags, arguments);
  va_end(arguments);
  return fd;
}

namespace {
using Pair = std::pair<int64_t, int64_t>;
using SettingsFiles::Written;
using SettingsFiles::WriteFile;
using SettingsFiles::NodeAt;

// Far longer than a load takes on a busy machine; a load that is still not
// back by then waits on the pipe.
constexpr int kHangGuardMs = 20000;

// What a loading child reports: the hole it loaded and how many swaps it made.
struct Loaded {
  Pair hole;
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
  int report[2];
  if (::pipe(report) != 0) {
    failure = QStringLiteral("no pipe to report through");
    return std::nullopt;
  }
  const QByteArray swapName = QFile::encodeName(swapIn);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(report[0]);
    gSwapIn = swapName.constData();
    GameSettings::LoadSettings();
    const Loaded loaded{{GameSettings::EmptyPegRow(), GameSettings::EmptyPegColumn()}, gSwaps};
    const bool sent = ::write(report[1], &loaded, sizeof loaded) == static_cast<ssize_t>(sizeof loaded);
    ::_exit(sent ? 0 : 1);
  }
  ::close(report[1]);
  if (child < 0) {
    ::close(report[0]);
    failure = QStringLiteral("no child to load in");
    return std::nullopt;
  }
  pollfd waiting{report[0], POLLIN, 0};
  const QDeadlineTimer guard(kHangGuardMs);
  int ready = 0;
  do {
    ready = ::poll(&waiting, 1, static_cast<int>(guard.remainingTime()));
  } while (ready < 0 && errno == EINTR);
  Loaded loaded;
  const bool reported =
      ready > 0 && ::read(report[0], &loaded, sizeof loaded) == static_cast<ssize_t>(sizeof loaded);
  ::close(report[0]);
  if (!reported) {
    ::kill(child, SIGKILL);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  if (ready == 0) {
    failure = QStringLiteral("the load did not come back within %1 s").arg(kHangGuardMs / 1000);
    return std::nullopt;
  }
  if (!reported || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    failure = QStringLiteral("the loading child ended without a report, status %1").arg(status);
    return std::nullopt;
  }
  return loaded;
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
  QCOMPARE(loaded->hole, expected);
}

QTEST_GUILESS_MAIN(tst_SettingsSwappedFile)
#include "tst_settings_swapped_file.moc"
