// Saves made under conditions that the file system really imposes, each in a
// forked child that sets its condition up and then chooses a hole as the game
// does: a limit on the size of the files it may write, a disk that refuses to
// sync the new file, an unprivileged user before a folder it may not write
// in, and something other than a file behind the settings file's name.
#include "GameSettings.h"
#include "SettingsFiles.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <dlfcn.h>
#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

namespace {
// Set in a saving child: the error with which every sync of a file to the
// disk fails, as on a full ext4 volume whose writeback finds no room.
int gSyncError = 0;
// Set in a saving child: the error with which every write fails, as on a full
// disk or with the quota spent.
int gWriteError = 0;
// Set in a saving child: the write, counted from 1, or the cut of a file's
// length, before which the child is killed.
int gKillAtWrite = 0;
bool gKillAtCut = false;
int gWrites = 0;

using Sync = int (*)(int);
using Write = ssize_t (*)(int, const void*, size_t);
using Cut = int (*)(int, off_t);

int SyncOrFail(Sync real, int fd) {
  if (gSyncError != 0) {
    errno = gSyncError;
    return -1;
  }
  return real(fd);
}

int CutOrDie(Cut real, int fd, off_t length) {
  if (gKillAtCut) {
    ::raise(SIGKILL);
  }
  return real(fd, length);
}
}  // namespace

// These take the C library's place for the whole test, the rules library and
// Qt included, and hand every call on to it until a child sets its fault.
extern "C" int fdatasync(int fd) {
  static const auto real = reinterpret_cast<Sync>(::dlsym(RTLD_NEXT, "fdatasync"));
  return SyncOrFail(real, fd);
}

extern "C" int fsync(int fd) {
  static const auto real = reinterpret_cast<Sync>(::dlsym(RTLD_NEXT, "fsync"));
  return SyncOrFail(real, fd);
}

extern "C" ssize_t write(int fd, const void* bytes, size_t size) {
  static const auto real = reinterpret_cast<Write>(::dlsym(RTLD_NEXT, "write"));
  if (++gWrites == gKillAtWrite) {
    ::raise(SIGKILL);
  }
  if (gWriteError != 0) {
    errno = gWriteError;
    return -1;
  }
  return real(fd, bytes, size);
}

// Qt cuts a file through ftruncate64, other code through ftruncate.
extern "C" int ftruncate(int fd, off_t length) {
  static const auto real = reinterpret_cast<Cut>(::dlsym(RTLD_NEXT, "ftruncate"));
  return CutOrDie(real, fd, length);
}

extern "C" int ftruncate64(int fd, off_t length) {
  static const auto real = reinterpret_cast<Cut>(::dlsym(RTLD_NEXT, "ftruncate64"));
  return CutOrDie(real, fd, length);
}

namespace {
using Pair = std::pair<int64_t, int64_t>;
using SettingsFiles::Written;
using SettingsFiles::WriteFile;
using SettingsFiles::ReadFile;
using SettingsFiles::NodeAt;

const QString kFileName = QStringLiteral("Orvane Peg Preferences.json");
// Longer in writing than the new pair, so that a save which leaves a tail of
// the old text shows.
const Pair kOldPair{-1234567890123, -9876543210987};
const Pair kNewPair{4, 1};
constexpr uid_t kNobody = 65534;
constexpr int kChildCouldNotPrepare = 3;
constexpr int kKilled = -1;

QByteArray Encoded(const QString& path) {
  return QFile::encodeName(path);
}

bool SetMode(const QString& path, mode_t mode) {
  return ::chmod(Encoded(path).constData(), mode) == 0;
}

QStringList Entries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Forks; the child runs `prepare`, then chooses the pair as the game does and
// ends without running the parent's clean-up. The child's exit code: 0 when
// it saved, kChildCouldNotPrepare, or kKilled when it did not end by itself.
int SaveInChild(Pair pair, const std::function<bool()>& prepare) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (!prepare()) {
      ::_exit(kChildCouldNotPrepare);
    }
    GameSettings::SetEmptyPeg(pair.first, pair.second);
    ::_exit(0);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
    return kKilled;
  }
  return WEXITSTATUS(status);
}

// Writes beyond `bytes` fail with EFBIG instead of ending the process.
bool LimitFileSize(rlim_t bytes) {
  const rlimit limit{bytes, bytes};
  return ::signal(SIGXFSZ, SIG_IGN) != SIG_ERR && ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

// Every later sync to the disk fails with `error`, 0 for none.
bool FailSyncs(int error) {
  gSyncError = error;
  return true;
}

// The save meets `fault`: every write failing with an error, a file-size
// limit, or a kill before a given write or before the file's length is cut.
bool Inject(const QString& fault) {
  if (fault == QLatin1String("no room")) {
    gWriteError = ENOSPC;
  } else if (fault == QLatin1String("quota spent")) {
    gWriteError = EDQUOT;
  } else if (fault == QLatin1String("size limit")) {
    return LimitFileSize(static_cast<rlim_t>(Written(kNewPair).size() / 2));
  } else if (fault.startsWith(QLatin1String("kill at write "))) {
    gWrites = 0;
    gKillAtWrite = fault.sliced(14).toInt();
  } else if (fault == QLatin1String("kill at cut")) {
    gKillAtCut = true;
  }
  return true;
}

// Root writes in any folder; the user nobody does not.
bool BecomeUnprivileged() {
  if (::geteuid() != 0) {
    return true;
  }
  return ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
}

// Whether this process is refused a new file in `folder`.
bool ClosedToNewFiles(const QString& folder) {
  const QByteArray probe = Encoded(folder + QStringLiteral("/probe"));
  const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
  if (fd >= 0) {
    ::close(fd);
    ::unlink(probe.constData());
  }
  return fd < 0 && errno == EACCES;
}

// The first folder on the way to `path` that others may not pass through.
std::optional<QString> ClosedToOthers(const QString& path) {
  QDir folder(path);
  do {
    struct stat status {};
    if (::stat(Encoded(folder.path()).constData(), &status) != 0 || (status.st_mode & S_IXOTH) == 0) {
      return folder.path();
    }
  } while (folder.cdUp());
  return std::nullopt;
}

}  // namespace

class tst_SettingsSaveFailures : public QObject {
  Q_OBJECT

private slots:
  void init();
  void cleanup();
  void failedWriteKeepsTheOldFile_data();
  void failedWriteKeepsTheOldFile();
  void readOnlyFolderStillTakesTheChoice_data();
  void readOnlyFolderStillTakesTheChoice();
  void onlyARegularFileIsReplaced_data();
  void onlyARegularFileIsReplaced();

private:
  QString configFolder() const { return mTemp->filePath(QStringLiteral("config")); }
  QString nodeFolder() const { return mTemp->filePath(QStringLiteral("nodes")); }
  QString settingsFile() const { return configFolder() + '/' + kFileName; }
  // Lets the user nobody reach the test's folders, and says why not if it
  // cannot.
  void openToOthers();

  std::optional<QTemporaryDir> mTemp;
};

void tst_SettingsSaveFailures::init() {
  mTemp.emplace();
  QVERIFY(mTemp->isValid());
  qputenv("XDG_CONFIG_HOME", Encoded(configFolder()));
  QVERIFY(QDir().mkpath(configFolder()));
  QVERIFY(QDir().mkpath(nodeFolder()));
}

void tst_SettingsSaveFailures::cleanup() {
  // Read-only folders would keep their entries from an unprivileged clean-up.
  SetMode(configFolder(), 0700);
  SetMode(nodeFolder(), 0700);
  mTemp.reset();
}

void tst_SettingsSaveFailures::openToOthers() {
  QVERIFY(SetMode(mTemp->path(), 0755));
  if (::geteuid() == 0) {
    if (const std::optional<QString> closed = ClosedToOthers(mTemp->path())) {
      QFAIL(qPrintable(
          QStringLiteral("the user nobody cannot pass through %1; set TMPDIR to a folder that others may reach")
              .arg(*closed)));
    }
  }
}

void tst_SettingsSaveFailures::failedWriteKeepsTheOldFile_data() {
  QTest::addColumn<qint64>("limit");
  QTest::addColumn<int>("syncError");
  QTest::addColumn<bool>("saved");

  const qint64 unlimited = qint64(RLIM_INFINITY);
  QTest::newRow("no limit") << unlimited << 0 << true;
  QTest::newRow("no room at all") << qint64(0) << 0 << false;
  QTest::newRow("room for part of the text") << qint64(Written(kNewPair).size() / 2) << 0 << false;
  // Written, but the disk never got it: renamed into place, it reads back as
  // zeros after a power cut.
  QTest::newRow("sync finds no room") << unlimited << ENOSPC << false;
  QTest::newRow("sync fails to write") << unlimited << EIO << false;
  // A file system that cannot sync at all keeps the text as well as it can.
  QTest::newRow("sync not supported") << unlimited << EINVAL << true;
}

void tst_SettingsSaveFailures::failedWriteKeepsTheOldFile() {
  QFETCH(qint64, limit);
  QFETCH(int, syncError);
  QFETCH(bool, saved);

  QVERIFY(WriteFile(settingsFile(), Written(kOldPair)));
  QCOMPARE(SaveInChild(kNewPair,
                       [=] { return LimitFileSize(static_cast<rlim_t>(limit)) && FailSyncs(syncError); }),
           0);

  QCOMPARE(ReadFile(settingsFile()), Written(saved ? kNewPair : kOldPair));
  QCOMPARE(Entries(configFolder()), QStringList{kFileName});
  GameSettings::LoadSettings();
  QCOMPARE(Pair(GameSettings::EmptyPegRow(), GameSettings::EmptyPegColumn()), saved ? kNewPair : kOldPair);
}

// No temporary file can be made, so the file is written in place; whatever
// stops that write, the file holds the old pair or the new one.
void tst_SettingsSaveFailures::readOnlyFolderStillTakesTheChoice_data() {
  QTest::addColumn<QString>("fault");
  QTest::addColumn<int>("ending");
  QTest::addColumn<bool>("saved");

  QTest::newRow("no fault") << "none" << 0 << true;
  QTest::newRow("every write finds no room") << "no room" << 0 << false;
  QTest::newRow("every write over the quota") << "quota spent" << 0 << false;
  QTest::newRow("room for part of the text") << "size limit" << 0 << false;
  QTest::newRow("killed before the first write") << "kill at write 1" << kKilled << false;
  QTest::newRow("killed before the second write") << "kill at write 2" << kKilled << false;
  QTest::newRow("killed before the text is cut to length") << "kill at cut" << kKilled << true;
}

void tst_SettingsSaveFailures::readOnlyFolderStillTakesTheChoice() {
  QFETCH(QString, fault);
  QFETCH(int, ending);
  QFETCH(bool, saved);
  openToOthers();
  if (QTest::currentTestFailed()) {
    return;
  }
  QVERIFY(WriteFile(settingsFile(), Written(kOldPair)));
  QVERIFY(SetMode(settingsFile(), 0666));
  QVERIFY(SetMode(configFolder(), 0555));

  const QString folder = configFolder();
  const int ended = SaveInChild(
      kNewPair, [&folder, &fault] { return BecomeUnprivileged() && ClosedToNewFiles(folder) && Inject(fault); });
  QVERIFY2(ended != kChildCouldNotPrepare, "the saving process could still create files in the folder");
  QCOMPARE(ended, ending);

  GameSettings::LoadSettings();
  QCOMPARE(Pair(GameSettings::EmptyPegRow(), GameSettings::EmptyPegColumn()), saved ? kNewPair : kOldPair);
  QCOMPARE(NodeAt(settingsFile()), QStringLiteral("regular file"));
  QCOMPARE(Entries(configFolder()), QStringList{kFileName});
}

void tst_SettingsSaveFailures::onlyARegularFileIsReplaced_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<bool>("unprivileged");

  QTest::newRow("device") << "device" << false;
  QTest::newRow("named pipe") << "pipe" << false;
  // No temporary file can be made beside the pipe, and the pipe itself is
  // writable: the save must not fall back to writing into it.
  QTest::newRow("named pipe in a read-only folder") << "pipe" << true;
}

// Reached through a link in the settings file's place, as a player who points
// the settings somewhere else would make it.
void tst_SettingsSaveFailures::onlyARegularFileIsReplaced() {
  QFETCH(QString, kind);
  QFETCH(bool, unprivileged);

  const QString node = nodeFolder() + QStringLiteral("/node");
  const QByteArray nodeName = Encoded(node);
  if (kind == QLatin1String("device")) {
    // The kernel's null device, under a name of the test's own.
    const int made = ::mknod(nodeName.constData(), S_IFCHR | 0666, ::makedev(1, 3));
    if (made != 0 && errno == EPERM && ::geteuid() != 0) {
      QSKIP("Only root may make a device node.");
    }
    QCOMPARE(made, 0);
  } else {
    QCOMPARE(::mkfifo(nodeName.constData(), 0666), 0);
  }
  QVERIFY(SetMode(node, 0666));
  QVERIFY(QFile::link(node, settingsFile()));
  const QString before = NodeAt(node);

  std::function<bool()> prepare = [] { return true; };
  if (unprivileged) {
    openToOthers();
    if (QTest::currentTestFailed()) {
      return;
    }
    QVERIFY(SetMode(nodeFolder(), 0555));
    const QString folder = nodeFolder();
    prepare = [folder] { return BecomeUnprivileged() && ClosedToNewFiles(folder); };
  }

  // A reader that never waits: whatever opens the pipe to write neither
  // blocks nor goes unseen.
  const int reader = kind == QLatin1String("pipe") ? ::open(nodeName.constData(), O_RDONLY | O_NONBLOCK) : -1;
  QVERIFY(kind != QLatin1String("pipe") || reader >= 0);
  const int saved = SaveInChild(kNewPair, prepare);

  QByteArray sent(64, '\0');
  const ssize_t sentSize = reader >= 0 ? ::read(reader, sent.data(), static_cast<size_t>(sent.size())) : 0;
  if (reader >= 0) {
    ::close(reader);
  }
  QVERIFY2(saved != kChildCouldNotPrepare, "the saving process could still create files beside the node");
  QCOMPARE(saved, 0);
  QCOMPARE(NodeAt(node), before);
  QCOMPARE(QFile::symLinkTarget(settingsFile()), node);
  QCOMPARE(Entries(nodeFolder()), QStringList{QStringLiteral("node")});
  QVERIFY2(sentSize <= 0, qPrintable(QStringLiteral("the save wrote %1 into the pipe").arg(QString::fromLatin1(
                               sent.left(static_cast<qsizetype>(sentSize))))));
}

QTEST_GUILESS_MAIN(tst_SettingsSaveFailures)
#include "tst_settings_save_failures.moc"
