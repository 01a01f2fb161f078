#include "RegularFile.h"

#include <QFile>
#include <QFileDevice>
#include <algorithm>

#if defined(Q_OS_WIN)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <io.h>
#include <windows.h>
#elif defined(Q_OS_UNIX)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace {
constexpr qint64 kChunk = 64 * 1024;

// Opens the regular file at path into file, never creating it and never
// waiting: whatever is found in its place is turned down once it is open.
bool OpenRegular(QFile& file, const QString& path, QIODevice::OpenMode mode) {
#if defined(Q_OS_UNIX)
  // O_NONBLOCK: opening a FIFO would otherwise wait for the other end.
  const int access = mode.testFlag(QIODevice::WriteOnly) ? O_WRONLY : O_RDONLY;
  const int fd = ::open(QFile::encodeName(path).constData(), access | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    return false;
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) ||
      !file.open(fd, mode, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return false;
  }
  return true;
#else
  // Opened for reading as well, since a file opened only for writing is
  // emptied at the open.
  if (mode.testFlag(QIODevice::WriteOnly)) {
    mode |= QIODevice::ReadOnly;
  }
  file.setFileName(path);
  if (!file.open(mode | QIODevice::ExistingOnly)) {
    return false;
  }
#if defined(Q_OS_WIN)
  // A pipe or a device (a console, a serial port) opens like a file.
  if (::GetFileType(reinterpret_cast<HANDLE>(::_get_osfhandle(file.handle()))) != FILE_TYPE_DISK) {
    file.close();
    return false;
  }
#endif
  return true;
#endif
}

bool WriteAt(QFile& file, qint64 position, const QByteArray& bytes) {
  return file.seek(position) && file.write(bytes) == bytes.size();
}
}  // namespace

std::optional<QByteArray> RegularFile::Read(const QString& path, qint64 maxSize) {
  QFile file;
  if (!OpenRegular(file, path, QIODevice::ReadOnly) || file.size() > maxSize) {
    return std::nullopt;
  }
  // Read to the end, which may lie further than the size seen at the open if
  // the file grows meanwhile, but never more than one byte past the limit.
  QByteArray content;
  for (qint64 wanted = file.size() + 1; content.size() <= maxSize; wanted = kChunk) {
    const QByteArray chunk = file.read(std::min(wanted, maxSize + 1 - content.size()));
    if (chunk.isEmpty()) {
      break;
    }
    content += chunk;
  }
  if (content.size() > maxSize || file.error() != QFileDevice::NoError) {
    return std::nullopt;
  }
  return content;
}

bool RegularFile::Rewrite(const QString& path, const QByteArray& text, char filler, qint64 maxSize) {
  QFile file;
  if (!OpenRegular(file, path, QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    return false;
  }
  if (file.size() > maxSize && !file.resize(0)) {
    return false;
  }
  const qint64 kept = file.size();
  // At least one byte longer than the old content: the lengthening always
  // writes, so that no room or no right to a longer file shows before a byte
  // of the old content is touched.
  const qint64 length = std::max(kept + 1, qint64(text.size()));
  if (!WriteAt(file, kept, QByteArray(length - kept, filler)) ||
      !WriteAt(file, 0, text + QByteArray(length - text.size(), filler)) || !SyncToDisk(file)) {
    return false;
  }
  // The filler left by a failed cut reads as nothing.
  file.resize(text.size());
  return true;
}

bool RegularFile::SyncToDisk(QFileDevice& file) {
  if (!file.flush()) {
    return false;
  }
#if defined(Q_OS_WIN)
  return ::_commit(file.handle()) == 0;
#elif defined(Q_OS_UNIX)
  int synced = 0;
  do {
#if defined(Q_OS_LINUX)
    synced = ::fdatasync(file.handle());
#else
    synced = ::fsync(file.handle());
#endif
  } while (synced != 0 && errno == EINTR);
  return synced == 0 || errno == EINVAL;
#else
  return true;
#endif
}
