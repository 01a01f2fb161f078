#include "FieldRenderer.h"

QImage FieldRenderer::Render(QSize logicalSize, int scale, int samplesPerAxis, const Field& field) {
  QImage image(logicalSize * scale, QImage::Format_ARGB32);
  const double step = 1.0 / (scale * samplesPerAxis);
  const double sampleCount = static_cast<double>(samplesPerAxis) * samplesPerAxis;
  for (int py = 0; py < image.height(); ++py) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(py));
    for (int px = 0; px < image.width(); ++px) {
      // Averaged premultiplied, so transparent samples lend no colour to an edge.
      double r = 0.0;
      double g = 0.0;
      double b = 0.0;
      double a = 0.0;
      for (int sy = 0; sy < samplesPerAxis; ++sy) {
        for (int sx = 0; sx < samplesPerAxis; ++sx) {
          const double x = static_cast<double>(px) / scale + (sx + 0.5) * step;
          const double y = static_cast<double>(py) / scale + (sy + 0.5) * step;
          const Colour c = field(x, y);
          r += c.r * c.a;
          g += c.g * c.a;
          b += c.b * c.a;
          a += c.a;
        }
      }
      Colour pixel = Colour::Transparent();
      if (a > 0.0) {
        pixel = {r / a, g / a, b / a, a / sampleCount};
      }
      line[px] = pixel.ToArgb();
    }
  }
  return image;
}
