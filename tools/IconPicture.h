#pragma once

#include <QImage>

// The application icon: a triangle of red pegs on a pale board, lying on a
// walnut tile. Each size is drawn on its own rather than scaled from a large
// one, and the small sizes use fewer, bigger pegs so they stay readable.
class IconPicture {
public:
  static QImage Paint(int size);
};
