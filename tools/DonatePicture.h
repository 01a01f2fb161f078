#pragma once

#include <QImage>
#include <QSize>

// The About window's donation button: a gold pill with a heart and a bold
// "Donate", in the spirit of the familiar payment buttons but with no
// payment service's artwork.
class DonatePicture {
public:
  // The size of the About window's image view, which stretches the picture to fit.
  static QSize LogicalSize();

  static QImage Paint(int scale);
};
