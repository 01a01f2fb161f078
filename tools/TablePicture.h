#pragma once

#include <QImage>
#include <QSize>

// The table top behind the board: dark walnut planks running across the
// window, dark enough for the white message text, a little darker at the
// window's edges so the eye rests on the board.
class TablePicture {
public:
  // The main window's content area; the game draws the table at natural size.
  static QSize LogicalSize();

  static QImage Paint(int scale);
};
