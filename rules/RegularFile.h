#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

class QFileDevice;

// Reads and rewrites files that something else may have swapped for a pipe
// or a device. Asking first whether the path is a regular file and opening it
// afterwards leaves a gap in which a FIFO put in its place blocks the open for
// good; so the file is opened without waiting, and the open file itself is
// asked.
class RegularFile {
public:
  RegularFile() = delete;

  // The whole content of the regular file at path (a link is followed), or
  // nothing when it is missing, unreadable, anything but a regular file, or
  // larger than maxSize bytes. Never waits for a writer.
  static std::optional<QByteArray> Read(const QString& path, qint64 maxSize);

  // Rewrites the existing regular file at path (a link is followed) with
  // text, in place, for a reader that ignores trailing filler bytes: however
  // the rewrite is stopped, by a failing write or a kill, the file holds its
  // old content or text, each followed by some filler. It is first lengthened
  // with filler past both (the step that meets a full disk or a file-size
  // limit), then text padded with filler is written over it from the start,
  // synced, and only then is the file cut to text's length. Old content longer
  // than maxSize is nothing a reader takes, and is dropped first. False when
  // the file is missing, not writable or not a regular file (a pipe or a
  // device is never written), or a step before the cut fails.
  static bool Rewrite(const QString& path, const QByteArray& text, char filler, qint64 maxSize);

  // Whether what was written to the open file has reached the disk. A file
  // system that cannot sync at all counts as synced: the text is as safe
  // there as it will ever be.
  static bool SyncToDisk(QFileDevice& file);
};
