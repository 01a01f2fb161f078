#include "Colour.h"

#include <algorithm>
#include <cmath>

namespace {
int ToByte(double value) { return static_cast<int>(std::lround(std::clamp(value, 0.0, 1.0) * 255.0)); }
}  // namespace

Colour Colour::FromHex(QRgb rgb, double alpha) {
  return {qRed(rgb) / 255.0, qGreen(rgb) / 255.0, qBlue(rgb) / 255.0, alpha};
}

Colour Colour::Transparent() { return {0.0, 0.0, 0.0, 0.0}; }

Colour Colour::Shaded(double factor) const { return {r * factor, g * factor, b * factor, a}; }

Colour Colour::WithAlpha(double alpha) const { return {r, g, b, alpha}; }

Colour Colour::Mixed(const Colour& other, double t) const {
  return {r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t, a + (other.a - a) * t};
}

Colour Colour::Over(const Colour& below) const {
  const double outA = a + below.a * (1.0 - a);
  if (outA <= 0.0) {
    return Transparent();
  }
  const auto blend = [&](double top, double under) { return (top * a + under * below.a * (1.0 - a)) / outA; };
  return {blend(r, below.r), blend(g, below.g), blend(b, below.b), outA};
}

QRgb Colour::ToArgb() const { return qRgba(ToByte(r), ToByte(g), ToByte(b), ToByte(a)); }
