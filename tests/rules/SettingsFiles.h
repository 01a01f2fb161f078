#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cstdint>
#include <utility>

// The settings tests' files: the text the game writes for a hole, whole files
// written and read back, and what stands at a path. Linux only, as the tests
// that use it.
namespace SettingsFiles {

inline QByteArray Written(std::pair<int64_t, int64_t> hole) {
  return "{\"EmptyPegRow\":" + QByteArray::number(static_cast<qint64>(hole.first)) +
         ",\"EmptyPegColumn\":" + QByteArray::number(static_cast<qint64>(hole.second)) + "}";
}

inline bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// What an entry is, without following a link: its kind and, for a device,
// which one.
inline QString NodeAt(const QString& path) {
  struct stat status {};
  if (::lstat(QFile::encodeName(path).constData(), &status) != 0) {
    return QStringLiteral("nothing");
  }
  switch (status.st_mode & S_IFMT) {
    case S_IFREG:
      return QStringLiteral("regular file");
    case S_IFCHR:
      return QStringLiteral("character device %1:%2").arg(major(status.st_rdev)).arg(minor(status.st_rdev));
    case S_IFIFO:
      return QStringLiteral("named pipe");
    case S_IFLNK:
      return QStringLiteral("link");
    default:
      return QStringLiteral("mode %1").arg(status.st_mode, 0, 8);
  }
}

}  // namespace SettingsFiles
