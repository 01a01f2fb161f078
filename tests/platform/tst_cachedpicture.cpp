#include "CachedPicture.h"
#include "PictureFolder.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

class tst_CachedPicture : public QObject {
  Q_OBJECT

private slots:
  void missingFileIsTriedAgainUntilItLoadsThenKept();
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

QTEST_MAIN(tst_CachedPicture)
#include "tst_cachedpicture.moc"
