#pragma once

#include <QImage>

// The peg: a polished ball seen from above, resting in its hole, with its
// shadow inside the square so a seated peg looks sunk into the board.
class PegPicture {
public:
  // Twice the 38-pixel peg square, so the picture stays sharp when scaled down.
  static constexpr int Size = 76;

  static QImage Paint(int scale);
};
