#include "IcoFile.h"

#include "PaletteQuantizer.h"

#include <QBuffer>
#include <QImageWriter>
#include <QSaveFile>

namespace {
void Append16(QByteArray& bytes, int value) {
  bytes.append(static_cast<char>(value & 0xFF));
  bytes.append(static_cast<char>((value >> 8) & 0xFF));
}

void Append32(QByteArray& bytes, qint64 value) {
  Append16(bytes, static_cast<int>(value & 0xFFFF));
  Append16(bytes, static_cast<int>((value >> 16) & 0xFFFF));
}

int MaskStride(int width) { return (width + 31) / 32 * 4; }

// The bitmap header of an icon image: its height counts the colour rows and
// the mask rows together.
QByteArray BitmapHeader(int size, int bitCount, int colourBytes, int paletteEntries) {
  QByteArray header;
  Append32(header, 40);
  Append32(header, size);
  Append32(header, size * 2);
  Append16(header, 1);
  Append16(header, bitCount);
  Append32(header, 0);
  Append32(header, colourBytes + MaskStride(size) * size);
  Append32(header, 0);
  Append32(header, 0);
  Append32(header, paletteEntries);
  Append32(header, 0);
  return header;
}

// Set bits mark transparent pixels; rows run bottom-up like the colour rows.
QByteArray TransparencyMask(const QImage& image, int alphaThreshold) {
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  const int stride = MaskStride(argb.width());
  QByteArray mask(stride * argb.height(), '\0');
  for (int y = 0; y < argb.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(argb.height() - 1 - y));
    for (int x = 0; x < argb.width(); ++x) {
      if (qAlpha(line[x]) < alphaThreshold) {
        mask[y * stride + x / 8] = static_cast<char>(mask[y * stride + x / 8] | (0x80 >> (x % 8)));
      }
    }
  }
  return mask;
}
}  // namespace

void IcoFile::AddIndexed(const QImage& image) {
  const PaletteQuantizer quantizer(image);
  const QImage indexed = quantizer.Indexed();
  const int size = image.width();
  const int stride = (size + 3) / 4 * 4;
  QByteArray data = BitmapHeader(size, 8, stride * size, static_cast<int>(quantizer.Palette().size()));
  for (QRgb colour : quantizer.Palette()) {
    data.append(static_cast<char>(qBlue(colour)));
    data.append(static_cast<char>(qGreen(colour)));
    data.append(static_cast<char>(qRed(colour)));
    data.append('\0');
  }
  for (int y = size - 1; y >= 0; --y) {
    QByteArray row(reinterpret_cast<const char*>(indexed.constScanLine(y)), size);
    row.resize(stride, '\0');
    data.append(row);
  }
  data.append(TransparencyMask(image, 128));
  mEntries.push_back({size, 8, data});
}

void IcoFile::AddTrueColour(const QImage& image) {
  const int size = image.width();
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  QByteArray data;
  if (size >= 256) {
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.setQuality(0);
    writer.write(argb);
  } else {
    data = BitmapHeader(size, 32, size * size * 4, 0);
    for (int y = size - 1; y >= 0; --y) {
      const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
      for (int x = 0; x < size; ++x) {
        data.append(static_cast<char>(qBlue(line[x])));
        data.append(static_cast<char>(qGreen(line[x])));
        data.append(static_cast<char>(qRed(line[x])));
        data.append(static_cast<char>(qAlpha(line[x])));
      }
    }
    data.append(TransparencyMask(argb, 1));
  }
  mEntries.push_back({size, 32, data});
}

QByteArray IcoFile::ToBytes() const {
  constexpr int directorySize = 6;
  constexpr int entrySize = 16;
  QByteArray bytes;
  Append16(bytes, 0);
  Append16(bytes, 1);
  Append16(bytes, static_cast<int>(mEntries.size()));
  qint64 offset = directorySize + entrySize * static_cast<qint64>(mEntries.size());
  for (const Entry& entry : mEntries) {
    // A byte holds sizes up to 255; 0 stands for 256.
    bytes.append(static_cast<char>(entry.size >= 256 ? 0 : entry.size));
    bytes.append(static_cast<char>(entry.size >= 256 ? 0 : entry.size));
    bytes.append('\0');
    bytes.append('\0');
    Append16(bytes, 1);
    Append16(bytes, entry.bitCount);
    Append32(bytes, entry.data.size());
    Append32(bytes, offset);
    offset += entry.data.size();
  }
  for (const Entry& entry : mEntries) {
    bytes.append(entry.data);
  }
  return bytes;
}

bool IcoFile::Save(const QString& path) const {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    return false;
  }
  file.write(ToBytes());
  return file.commit();
}
