#include "PngFile.h"

#include <QBuffer>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QTest>
#include <QtEndian>

namespace {
// Wood-like rows: a slow gradient with grain, for which libpng left to itself
// picks the Average and Paeth filters.
QImage Grain(QImage::Format format, bool translucent) {
  QImage image(61, 37, format);
  QRandomGenerator random(7);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const int grain = random.bounded(24);
      const int alpha = translucent ? (x * 7 + y * 3) % 256 : 255;
      image.setPixelColor(x, y, QColor(90 + x + grain, 60 + y + grain, 30 + grain, alpha));
    }
  }
  return image;
}

QImage AsQtWritesIt(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter(&buffer, "png").write(image);
  return QImage::fromData(bytes, "png");
}

// The filter byte that starts each row of the picture.
QList<int> RowFilters(const QByteArray& png) {
  QByteArray compressed;
  int width = 0;
  int height = 0;
  int bytesPerPixel = 0;
  for (qsizetype at = 8; at + 8 <= png.size();) {
    const auto length = qFromBigEndian<quint32>(png.constData() + at);
    const QByteArray type = png.mid(at + 4, 4);
    const QByteArray data = png.mid(at + 8, length);
    if (type == "IHDR") {
      width = static_cast<int>(qFromBigEndian<quint32>(data.constData()));
      height = static_cast<int>(qFromBigEndian<quint32>(data.constData() + 4));
      bytesPerPixel = data.at(9) == 6 ? 4 : 3;
    } else if (type == "IDAT") {
      compressed += data;
    }
    at += 12 + length;
  }
  const qsizetype stride = 1 + qsizetype(width) * bytesPerPixel;
  QByteArray sized(4, '\0');
  qToBigEndian<quint32>(static_cast<quint32>(stride * height), sized.data());
  const QByteArray rows = qUncompress(sized + compressed);
  QList<int> filters;
  for (qsizetype row = 0; row * stride < rows.size(); ++row) {
    filters << rows.at(row * stride);
  }
  return filters;
}
}  // namespace

class tst_PngFile : public QObject {
  Q_OBJECT

private slots:
  void readsBackAsQtsOwnWriterWould_data();
  void readsBackAsQtsOwnWriterWould();
  void everyRowIsFilteredWithNoneOrSub_data();
  void everyRowIsFilteredWithNoneOrSub();
};

void tst_PngFile::readsBackAsQtsOwnWriterWould_data() {
  QTest::addColumn<QImage>("image");
  QTest::newRow("opaque") << Grain(QImage::Format_RGB32, false);
  QTest::newRow("translucent, premultiplied") << Grain(QImage::Format_ARGB32_Premultiplied, true);
  QTest::newRow("translucent") << Grain(QImage::Format_ARGB32, true);
}

void tst_PngFile::readsBackAsQtsOwnWriterWould() {
  QFETCH(QImage, image);
  const QImage read = QImage::fromData(PngFile::ToBytes(image), "png");
  const QImage expected = AsQtWritesIt(image);
  QCOMPARE(read.format(), expected.format());
  QCOMPARE(read, expected);
  QCOMPARE(read.dotsPerMeterX(), expected.dotsPerMeterX());
  QCOMPARE(read.dotsPerMeterY(), expected.dotsPerMeterY());
}

void tst_PngFile::everyRowIsFilteredWithNoneOrSub_data() { readsBackAsQtsOwnWriterWould_data(); }

void tst_PngFile::everyRowIsFilteredWithNoneOrSub() {
  QFETCH(QImage, image);
  const QList<int> filters = RowFilters(PngFile::ToBytes(image));
  QCOMPARE(filters.size(), image.height());
  for (const int filter : filters) {
    QVERIFY2(filter == 0 || filter == 1, qPrintable(QStringLiteral("row filter %1").arg(filter)));
  }
}

QTEST_MAIN(tst_PngFile)
#include "tst_pngfile.moc"
