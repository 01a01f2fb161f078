#pragma once

#include <QRectF>
#include <cstdint>

// An invisible square on the canvas: where a dropped peg lands and where a peg
// snaps back to. The holes the player sees belong to the board picture.
class Hole {
public:
  Hole(int64_t x, int64_t y);

  QRectF TargetRect() const;
  void SetTargetRect(QRectF rect);

  // The rectangle as it is now; it does not follow later moves.
  QRectF GetBounds() const;
  // Moves the square's top-left corner, keeping its size.
  void SetLocation(int64_t x, int64_t y);

private:
  QRectF mTargetRect;
};
