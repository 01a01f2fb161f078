#include "RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {
constexpr qint64 kChunk = 64 * 1024;

#ifdef Q_OS_UNIX
// A descriptor of the file at path, open for reading, only once it is known
// to be a regular file of at most maxSize bytes; -1 otherwise.
int OpenRegular(const QString& path, qint64 maxSize) {
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    return -1;
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size > maxSize) {
    ::close(fd);
    return -1;
  }
  return fd;
}
#endif
}  // namespace

std::optional<QByteArray> RegularFile::Read(const QString& path, qint64 maxSize) {
  QFile file;
#ifdef Q_OS_UNIX
  const int fd = OpenRegular(path, maxSize);
  if (fd < 0 || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    if (fd >= 0) {
      ::close(fd);
    }
    return std::nullopt;
  }
#else
  // No file system path here leads to a pipe or a device.
  const QFileInfo info(path);
  file.setFileName(path);
  if (!info.isFile() || info.size() > maxSize || !file.open(QIODevice::ReadOnly)) {
    return std::nullopt;
  }
#endif
  // Read to the end, which may lie further than the size seen at the open if
  // the file grows meanwhile, but never more than one byte past the limit.
  QByteArray content;
  for (qint64 wanted = std::min(file.size(), maxSize) + 1; content.size() <= maxSize; wanted = kChunk) {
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
