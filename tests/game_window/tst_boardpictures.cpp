#include "BoardPictures.h"
#include "PictureFolder.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace {
void WritePicture(const QDir& folder, const QString& name) {
  QImage image(8, 6, QImage::Format_RGB32);
  image.fill(Qt::blue);
  QVERIFY(image.save(folder.filePath(name)));
}
}  // namespace

// The accessors keep a picture once it loaded, for the rest of the run, so the
// steps below build on each other in one order.
class tst_BoardPictures : public QObject {
  Q_OBJECT

private slots:
  void initTestCase();
  void missingPictureIsTriedAgainUntilItLoads();
  void loadedPictureIsTheOneSharedPictureForTheRun();

private:
  QTemporaryDir mFolder;
};

void tst_BoardPictures::initTestCase() {
  QVERIFY(mFolder.isValid());
  PictureFolder::SetPath(mFolder.path());
}

void tst_BoardPictures::missingPictureIsTriedAgainUntilItLoads() {
  QVERIFY(PegImage().isNull());
  QVERIFY(PegImage().isNull());
  WritePicture(mFolder.path(), QStringLiteral("PegImage.png"));
  QCOMPARE(PegImage().size(), QSize(8, 6));
  // Each picture has its own cache: the peg loading does not fill the others.
  QVERIFY(TableImage().isNull());
  QVERIFY(PegBoardImage().isNull());
}

void tst_BoardPictures::loadedPictureIsTheOneSharedPictureForTheRun() {
  WritePicture(mFolder.path(), QStringLiteral("TableImage.png"));
  WritePicture(mFolder.path(), QStringLiteral("PegBoardImage.png"));
  const qint64 peg = PegImage().cacheKey();
  const qint64 table = TableImage().cacheKey();
  const qint64 board = PegBoardImage().cacheKey();
  QVERIFY(!TableImage().isNull());
  QVERIFY(!PegBoardImage().isNull());

  // Gone from the folder, still there: the files are not opened again.
  for (const QString& name : QDir(mFolder.path()).entryList(QDir::Files)) {
    QVERIFY(QFile::remove(QDir(mFolder.path()).filePath(name)));
  }
  QCOMPARE(PegImage().cacheKey(), peg);
  QCOMPARE(TableImage().cacheKey(), table);
  QCOMPARE(PegBoardImage().cacheKey(), board);
  QVERIFY(peg != table && table != board);
}

QTEST_MAIN(tst_BoardPictures)
#include "tst_boardpictures.moc"
