#include "Hole.h"
#include "Peg.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTest>

Q_DECLARE_METATYPE(Peg)

class tst_Sprites : public QObject {
  Q_OBJECT

private slots:
  void pegIsEmptyWithoutPicture_data();
  void pegIsEmptyWithoutPicture();
  void movedSpriteKeepsRectangleFetchedBefore();
  void pegDrawsWholePictureScaledIntoItsSquare();
  void emptyPegDrawsNothing();
};

void tst_Sprites::pegIsEmptyWithoutPicture_data() {
  QTest::addColumn<Peg>("peg");
  QTest::addColumn<bool>("empty");
  QTest::addColumn<QRectF>("bounds");
  QPixmap picture(4, 4);
  picture.fill(Qt::red);
  QTest::newRow("no arguments") << Peg() << true << QRectF(0, 0, 38, 38);
  QTest::newRow("with a picture") << Peg(261, 111, picture) << false << QRectF(261, 111, 38, 38);
  QTest::newRow("null picture") << Peg(10, 20, QPixmap()) << true << QRectF(10, 20, 38, 38);
}

void tst_Sprites::pegIsEmptyWithoutPicture() {
  QFETCH(Peg, peg);
  QFETCH(bool, empty);
  QFETCH(QRectF, bounds);
  QCOMPARE(peg.IsEmpty(), empty);
  QCOMPARE(peg.GetBounds(), bounds);
}

void tst_Sprites::movedSpriteKeepsRectangleFetchedBefore() {
  Peg peg(261, 111, QPixmap(2, 2));
  Hole hole(234, 166);
  const QRectF pegBefore = peg.GetBounds();
  const QRectF holeBefore = hole.GetBounds();

  peg.SetLocation(-119, 681);
  hole.SetLocation(5, 7);

  QCOMPARE(pegBefore, QRectF(261, 111, 38, 38));
  QCOMPARE(holeBefore, QRectF(234, 166, 38, 38));
  QCOMPARE(peg.GetBounds(), QRectF(-119, 681, 38, 38));
  QCOMPARE(hole.GetBounds(), QRectF(5, 7, 38, 38));
}

void tst_Sprites::pegDrawsWholePictureScaledIntoItsSquare() {
  // A picture twice the square's size with a distinct corner: scaled whole, the
  // corner fills the square's first quarter and nothing spills outside it.
  QImage picture(76, 76, QImage::Format_RGB32);
  picture.fill(Qt::green);
  QPainter(&picture).fillRect(0, 0, 38, 38, Qt::red);
  QImage canvas(100, 100, QImage::Format_RGB32);
  canvas.fill(Qt::white);
  {
    QPainter g(&canvas);
    Peg(10, 20, QPixmap::fromImage(picture)).Draw(g);
  }
  QCOMPARE(canvas.pixelColor(10, 20), QColor(Qt::red));
  QCOMPARE(canvas.pixelColor(28, 38), QColor(Qt::red));
  QCOMPARE(canvas.pixelColor(30, 40), QColor(Qt::green));
  QCOMPARE(canvas.pixelColor(47, 57), QColor(Qt::green));
  QCOMPARE(canvas.pixelColor(48, 58), QColor(Qt::white));
  QCOMPARE(canvas.pixelColor(9, 19), QColor(Qt::white));
}

void tst_Sprites::emptyPegDrawsNothing() {
  QImage canvas(50, 50, QImage::Format_RGB32);
  canvas.fill(Qt::white);
  const QImage before = canvas;
  {
    QPainter g(&canvas);
    Peg().Draw(g);
  }
  QCOMPARE(canvas, before);
}

QTEST_MAIN(tst_Sprites)
#include "tst_sprites.moc"
