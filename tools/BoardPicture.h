#pragma once

#include <QImage>
#include <QSize>

// The triangular board: a pale slab with a rounded-over edge, an inlaid
// groove and 15 countersunk holes, casting its shadow on the table. The game
// draws it unscaled, centred on the canvas and 20 pixels low, and the painted
// holes sit exactly under the game's hole rectangles.
class BoardPicture {
public:
  // Even, so the game's centring of the picture never truncates half a pixel.
  // The picture reaches from 40 pixels below the canvas's top to its bottom.
  static constexpr int Width = 380;
  static constexpr int Height = 360;
  static_assert(Width % 2 == 0 && Height % 2 == 0);

  static QSize LogicalSize();

  static QImage Paint(int scale);
};
