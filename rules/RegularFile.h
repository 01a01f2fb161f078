#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Reads files that something else may have swapped for a pipe or a device.
// Asking first whether the path is a regular file and opening it afterwards
// leaves a gap in which a FIFO put in its place blocks the open for good; so
// the file is opened without waiting, and the open file itself is asked.
class RegularFile {
public:
  RegularFile() = delete;

  // The whole content of the regular file at path (a link is followed), or
  // nothing when it is missing, unreadable, anything but a regular file, or
  // larger than maxSize bytes. Never waits for a writer.
  static std::optional<QByteArray> Read(const QString& path, qint64 maxSize);
};
