#pragma once

#include <QRgb>

// A colour with straight (not premultiplied) alpha, components in [0, 1].
// The pictures are shaded per sample, which needs arithmetic QColor lacks.
struct Colour {
  double r = 0.0;
  double g = 0.0;
  double b = 0.0;
  double a = 1.0;

  static Colour FromHex(QRgb rgb, double alpha = 1.0);
  static Colour Transparent();

  // Brightness change that keeps the hue; factors above 1 lighten.
  Colour Shaded(double factor) const;
  Colour WithAlpha(double alpha) const;
  Colour Mixed(const Colour& other, double t) const;
  // This colour painted over `below`.
  Colour Over(const Colour& below) const;
  QRgb ToArgb() const;
};
