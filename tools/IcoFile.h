#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <vector>

// A Windows .ico container, written by hand because Qt's icon plug-in cannot
// write palettised images. Images are stored in the order they are added.
class IcoFile {
public:
  // An 8-bit palettised bitmap with a 1-bit transparency mask.
  void AddIndexed(const QImage& image);
  // A 32-bit image with alpha: PNG-compressed at 256 pixels, as Windows
  // expects, a bitmap below that for older readers.
  void AddTrueColour(const QImage& image);

  QByteArray ToBytes() const;
  bool Save(const QString& path) const;

private:
  struct Entry {
    int size;
    int bitCount;
    QByteArray data;
  };

  std::vector<Entry> mEntries;
};
