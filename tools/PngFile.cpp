#include "PngFile.h"

#include <QSaveFile>
#include <png.h>

#include <vector>

namespace {
void AppendToBytes(png_structp png, png_bytep data, png_size_t length) {
  static_cast<QByteArray*>(png_get_io_ptr(png))
      ->append(reinterpret_cast<const char*>(data), static_cast<qsizetype>(length));
}

void NothingToFlush(png_structp /*png*/) {}

// libpng reports failure by jumping back here, so nothing in this function
// may need destroying.
bool Encode(png_structp png, png_infop info, const QImage& pixels, png_bytepp rows, QByteArray* bytes) {
  if (setjmp(png_jmpbuf(png))) {
    return false;
  }
  png_set_write_fn(png, bytes, AppendToBytes, NothingToFlush);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE | PNG_FILTER_SUB);
  png_set_compression_level(png, 9);
  const int colourType = pixels.hasAlphaChannel() ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB;
  png_set_IHDR(png, info, static_cast<png_uint_32>(pixels.width()), static_cast<png_uint_32>(pixels.height()), 8,
               colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
  // The resolution Qt's writer records, so the pictures read back as before.
  png_set_pHYs(png, info, static_cast<png_uint_32>(pixels.dotsPerMeterX()),
               static_cast<png_uint_32>(pixels.dotsPerMeterY()), PNG_RESOLUTION_METER);
  png_set_rows(png, info, rows);
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  return true;
}
}  // namespace

QByteArray PngFile::ToBytes(const QImage& image) {
  // Un-premultiplied as Qt's writer does, then only reordered into bytes.
  const bool alpha = image.hasAlphaChannel();
  const QImage pixels = image.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32)
                            .convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
  std::vector<png_bytep> rows;
  for (int y = 0; y < pixels.height(); ++y) {
    rows.push_back(const_cast<png_bytep>(pixels.constScanLine(y)));
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  QByteArray bytes;
  const bool written = info && Encode(png, info, pixels, rows.data(), &bytes);
  png_destroy_write_struct(&png, &info);
  return written ? bytes : QByteArray();
}

bool PngFile::Save(const QImage& image, const QString& path) {
  const QByteArray bytes = ToBytes(image);
  QSaveFile file(path);
  return !bytes.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}
