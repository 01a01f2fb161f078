#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Solid-colour stand-ins for the game's three pictures in a folder of their
// own, so that what is painted where can be told by its colour. The peg is
// red on its left half and green on its right, so that of two overlapping
// pegs the one on top can be told apart.
class TestPictures {
public:
  static QRgb PegLeft() { return qRgb(200, 0, 0); }
  static QRgb PegRight() { return qRgb(0, 160, 0); }
  static QRgb Board() { return qRgb(0, 0, 200); }
  static QRgb Table() { return qRgb(230, 200, 0); }

  // The board picture's size leaves an odd margin on the 560 x 400 canvas, so
  // its place shows whether the halving is truncated.
  static QSize BoardSize() { return {381, 361}; }

  // Writes every picture but the one named.
  explicit TestPictures(const QString& leaveOut = QString()) {
    Save(QStringLiteral("PegImage.png"), PegPicture(), leaveOut);
    Save(QStringLiteral("TableImage.png"), Solid(QSize(600, 500), Table()), leaveOut);
    Save(QStringLiteral("PegBoardImage.png"), Solid(BoardSize(), Board()), leaveOut);
  }

  QString Path() const { return mFolder.path(); }

private:
  static QImage Solid(QSize size, QRgb colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
  }

  // Twice the drawn size, as the real peg picture is, with a half-transparent
  // rim like the real peg's shadow, so that a peg drawn twice in one place shows.
  static QImage PegPicture() {
    QImage image(QSize(76, 76), QImage::Format_ARGB32);
    image.fill(PegRight());
    QPainter painter(&image);
    painter.fillRect(0, 0, 38, 76, QColor(PegLeft()));
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const QColor rim(0, 0, 0, 128);
    painter.fillRect(0, 0, 76, 4, rim);
    painter.fillRect(0, 72, 76, 4, rim);
    painter.fillRect(0, 0, 4, 76, rim);
    painter.fillRect(72, 0, 4, 76, rim);
    return image;
  }

  void Save(const QString& name, const QImage& image, const QString& leaveOut) {
    if (name != leaveOut) {
      image.save(mFolder.filePath(name));
    }
  }

  QTemporaryDir mFolder;
};
