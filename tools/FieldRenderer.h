#pragma once

#include "Colour.h"

#include <QImage>
#include <QSize>

#include <functional>

// Turns a colour field over logical picture coordinates into pixels. The same
// field rendered at scale 2 gives the double-resolution picture, and several
// samples per pixel smooth the edges of holes, bevels and grain.
class FieldRenderer {
public:
  using Field = std::function<Colour(double x, double y)>;

  static QImage Render(QSize logicalSize, int scale, int samplesPerAxis, const Field& field);
};
