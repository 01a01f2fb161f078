#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdint>
#include <utility>

// The settings tests' files: the text the game writes for a hole, and whole
// files written and read back.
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

}  // namespace SettingsFiles
