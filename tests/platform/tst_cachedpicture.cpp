#include "CachedPicture.h"
#include "PictureFolder.h"
#include "PicturePreloader.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

class tst_CachedPicture : public QObject {
  Q_OBJECT

private slots:
  void missingFileIsTriedAgainUntilItLoadsThenKept();
  void preloadedPictureIsTheFileAndHandedOutOnce();
};

void tst_CachedPicture::missingFileIsTriedAgainUntilItLoadsThenKept() {
  QTemporaryDir folder;
  QVERIFY(folder.isValid());
  PictureFolder::SetPath(folder.path());
  const QString file = QDir(folder.path()).filePath(QStringLiteral("Peg.png"));
  CachedPicture cache(QStringLiteral("Peg.png"));

  QVERIFY(cache.Get().isNull());
  QVERIFY(cache.Get().isNull());

  QImage image(8, 6, QImage::Format_ARGB32);
  image.fill(Qt::red);
  QVERIFY(image.save(file));
  const QPixmap first = cache.Get();
  QCOMPARE(first.size(), QSize(8, 6));
  QCOMPARE(cache.Get().cacheKey(), first.cacheKey());

  // Kept for the run, even once the file is gone.
  QVERIFY(QFile::remove(file));
  QCOMPARE(cache.Get().cacheKey(), first.cacheKey());
  PictureFolder::SetPath(QString());
}

void tst_CachedPicture::preloadedPictureIsTheFileAndHandedOutOnce() {
  QTemporaryDir folder;
  QVERIFY(folder.isValid());
  PictureFolder::SetPath(folder.path());
  QImage image(5, 4, QImage::Format_ARGB32);
  image.fill(Qt::blue);
  image.setPixelColor(1, 2, Qt::yellow);
  const QString file = QDir(folder.path()).filePath(QStringLiteral("Board.png"));
  QVERIFY(image.save(file));

  PicturePreloader::Start({QStringLiteral("Board.png"), QStringLiteral("Missing.png")});
  const std::optional<QImage> decoded = PicturePreloader::Take(file);
  QVERIFY(decoded);
  QCOMPARE(decoded->convertToFormat(QImage::Format_ARGB32), image);
  QVERIFY(!PicturePreloader::Take(file));

  // A preload that found nothing does not stand in for the file: once the file
  // is there, the picture loads.
  const QString late = QDir(folder.path()).filePath(QStringLiteral("Missing.png"));
  QVERIFY(image.save(late));
  CachedPicture cache(QStringLiteral("Missing.png"));
  QCOMPARE(cache.Get().toImage().convertToFormat(QImage::Format_ARGB32), image);
  PictureFolder::SetPath(QString());
}

QTEST_MAIN(tst_CachedPicture)
#include "tst_cachedpicture.moc"
