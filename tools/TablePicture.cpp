#include "TablePicture.h"

#include "FieldRenderer.h"
#include "Noise.h"
#include "Shading.h"
#include "WoodGrain.h"
#include "Woods.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {
constexpr double PlankWidth = 100.0;
constexpr int PlankCount = 5;
constexpr double SeamEase = 3.0;

struct Plank {
  WoodGrain grain;
  double joint;  // x of the butt joint where two boards meet end to end
};

// Brightness across a plank edge: the eased top edge catches the light, the
// lower one turns away from it, and the gap between planks is nearly black.
double EdgeShade(double fromTop, double fromBottom) {
  double shade = 1.0;
  if (fromTop < SeamEase) {
    shade *= 1.0 + 0.18 * (1.0 - fromTop / SeamEase);
  }
  if (fromBottom < SeamEase) {
    shade *= 1.0 - 0.35 * (1.0 - fromBottom / SeamEase);
  }
  if (std::min(fromTop, fromBottom) < 0.6) {
    shade *= 0.25;
  }
  return shade;
}
}  // namespace

QSize TablePicture::LogicalSize() { return {600, 500}; }

QImage TablePicture::Paint(int scale) {
  const Noise layout(7);
  std::vector<Plank> planks;
  for (int i = 0; i < PlankCount * 2; ++i) {
    planks.push_back({WoodGrain(Woods::Walnut(), 1000u + static_cast<std::uint32_t>(i), PlankWidth),
                      80.0 + layout.Random(i, 1) * 440.0});
  }
  const double width = LogicalSize().width();
  const double height = LogicalSize().height();

  const auto field = [&](double x, double y) {
    const int row = std::clamp(static_cast<int>(y / PlankWidth), 0, PlankCount - 1);
    const double top = row * PlankWidth;
    const Plank& first = planks[static_cast<std::size_t>(row) * 2];
    // Right of the joint lies another board, with grain and tone of its own.
    const bool pastJoint = x >= first.joint;
    const Plank& plank = pastJoint ? planks[static_cast<std::size_t>(row) * 2 + 1] : first;
    Colour wood = plank.grain.At(x + row * 173.0, y - top);

    double shade = EdgeShade(y - top, top + PlankWidth - y);
    const double fromJoint = std::abs(x - first.joint);
    if (fromJoint < SeamEase) {
      shade *= fromJoint < 0.6 ? 0.3 : 1.0 - 0.22 * (1.0 - fromJoint / SeamEase);
    }

    // The room's light pools over the board and falls off towards the corners.
    const double ex = (x - width * 0.5) / (width * 0.62);
    const double ey = (y - height * 0.55) / (height * 0.62);
    shade *= 1.08 - 0.42 * Shading::SmoothStep(0.25, 1.25, std::sqrt(ex * ex + ey * ey));
    return wood.Shaded(shade);
  };
  // The table covers the whole window, so it needs no alpha channel.
  return FieldRenderer::Render(LogicalSize(), scale, 2, field).convertToFormat(QImage::Format_RGB32);
}
