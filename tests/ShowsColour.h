#pragma once

#include <QColor>
#include <QImage>

// Whether any pixel of the picture is exactly the colour: the tests paint
// what they look for in a colour nothing else on the screen has.
inline bool ShowsColour(const QImage& picture, const QColor& colour) {
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      if (picture.pixelColor(x, y) == colour) {
        return true;
      }
    }
  }
  return false;
}
