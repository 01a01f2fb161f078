#pragma once

#include <QImage>

// The main window as the game will show it at the start of a game: table,
// board and 14 pegs with the apex empty, composed the way the game draws them.
// Used to judge the pictures together, not shipped.
class PreviewPicture {
public:
  static QImage Paint(int scale);
};
