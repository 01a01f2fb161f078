#pragma once

#include <QPixmap>
#include <QRectF>
#include <cstdint>

class QPainter;

// A peg on the canvas: a picture and the square it is drawn and hit-tested in.
// A peg without a picture is an empty peg, the placeholder of a hole that holds
// no peg: it is never drawn and never picked.
class Peg {
public:
  // An empty peg at (0, 0).
  Peg();
  // A null image gives an empty peg.
  Peg(int64_t x, int64_t y, QPixmap image);

  QPixmap Image() const;
  void SetImage(QPixmap image);
  QRectF TargetRect() const;
  void SetTargetRect(QRectF rect);

  // Draws the whole picture scaled into the peg's square; an empty peg draws nothing.
  void Draw(QPainter& g) const;
  // The rectangle as it is now; it does not follow later moves.
  QRectF GetBounds() const;
  bool IsEmpty() const;
  // Moves the square's top-left corner, keeping its size.
  void SetLocation(int64_t x, int64_t y);

private:
  QPixmap mImage;
  QRectF mTargetRect;
};
