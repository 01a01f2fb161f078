#pragma once

#include <QPoint>
#include <QPointF>
#include <QSize>

#include <cstddef>
#include <vector>

// Where the game puts its holes and the board picture on the 560 x 400 canvas.
// The board picture's painted holes must fall exactly under the game's hole
// rectangles, so the generator lays them out the way the game does;
// tests/game_window/tst_boardholes.cpp holds the pictures to the game's holes.
class BoardLayout {
public:
  static constexpr int CanvasWidth = 560;
  static constexpr int CanvasHeight = 400;
  static constexpr int PegSize = 38;
  static constexpr int Rows = 5;
  // Index of the first hole of the bottom row; the apex is 0 and the last hole the bottom right.
  static constexpr std::size_t BottomLeftHole = Rows * (Rows - 1) / 2;

  // The canvas's top-left corner in the main window's content area.
  static QPoint CanvasOrigin();
  // Top-left corners of the 15 hole rectangles, row by row, apex first.
  static std::vector<QPoint> HoleCorners();
  static std::vector<QPointF> HoleCentres();
  // Where the game draws a board picture of this size, in canvas coordinates.
  static QPoint BoardPictureOrigin(QSize pictureSize);
};
