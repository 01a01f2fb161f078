#include "BoardPicture.h"

#include "BoardLayout.h"
#include "BoardShape.h"
#include "FieldRenderer.h"
#include "Shading.h"
#include "WoodGrain.h"
#include "Woods.h"

#include <cmath>
#include <limits>

namespace {
constexpr double Margin = 36.0;
constexpr double CornerRadius = 26.0;
constexpr double EdgeRoundOver = 6.0;
constexpr double GrooveInset = 11.0;
constexpr double GrooveHalfWidth = 1.2;
constexpr double Thickness = 4.0;
constexpr double HoleCoreRadius = 15.0;
constexpr double HoleRimRadius = 18.5;
// Where on the slab of maple the board was cut from.
const QPointF GrainOffset(40.0, 10.0);

// Bevels and grooves keep their relief without washing out to white.
double Softened(double relief) { return 1.0 + (relief - 1.0) * 0.6; }

// Light and dark lines of a routed V groove running parallel to the edge.
double GrooveShade(double inset, QPointF outward) {
  const double across = (inset - GrooveInset) / GrooveHalfWidth;
  if (std::abs(across) >= 1.0) {
    return 1.0;
  }
  constexpr double wall = 0.7;
  // The outer wall faces the middle of the board, the inner wall the edge.
  const double sign = across < 0.0 ? -1.0 : 1.0;
  const double relief =
      Shading::Relief(sign * outward.x() * std::sin(wall), sign * outward.y() * std::sin(wall), std::cos(wall));
  return Softened(relief) * (0.85 + 0.15 * std::abs(across));
}
}  // namespace

QSize BoardPicture::LogicalSize() { return {Width, Height}; }

QImage BoardPicture::Paint(int scale) {
  const QPoint origin = BoardLayout::BoardPictureOrigin(LogicalSize());
  const std::vector<QPointF> holes = BoardLayout::HoleCentres();
  const BoardShape shape(holes.front(), holes[BoardLayout::BottomLeftHole], holes.back(), Margin, CornerRadius);
  const WoodGrain grain(Woods::Maple(), 20240611, Height);

  const auto field = [&](double x, double y) {
    const QPointF canvas(x + origin.x(), y + origin.y());
    const double edge = shape.Distance(canvas);
    if (edge < 0.0) {
      const double inset = -edge;
      Colour wood = grain.At(x + GrainOffset.x(), y + GrainOffset.y());
      // A broad sheen of the varnish, brightest towards the light.
      wood = wood.Shaded(1.0 + 0.07 * (1.0 - (x + y) / (Width + Height)));
      double shade = 1.0;
      if (inset < EdgeRoundOver) {
        const QPointF outward = shape.Outward(canvas);
        const double tilt = (1.0 - inset / EdgeRoundOver) * 1.2;
        shade = Softened(Shading::Relief(outward.x() * std::sin(tilt), outward.y() * std::sin(tilt), std::cos(tilt)));
      } else if (std::abs(inset - GrooveInset) < GrooveHalfWidth) {
        shade = GrooveShade(inset, shape.Outward(canvas));
      }
      wood = wood.Shaded(shade);

      double nearest = std::numeric_limits<double>::max();
      QPointF offset;
      for (const QPointF& hole : holes) {
        const QPointF d = canvas - hole;
        const double distance = d.x() * d.x() + d.y() * d.y();
        if (distance < nearest) {
          nearest = distance;
          offset = d;
        }
      }
      return Shading::Hole(offset.x(), offset.y(), HoleCoreRadius, HoleRimRadius, wood);
    }

    // The slab's front and side faces show below the top as a dark band.
    const double side = shape.Distance(canvas - QPointF(0.0, Thickness));
    if (side < 0.0) {
      const Colour endGrain = grain.At(x + GrainOffset.x(), y + GrainOffset.y()).Shaded(0.48);
      return endGrain.Shaded(1.0 + 0.25 * Shading::SmoothStep(-Thickness, 0.0, -edge));
    }

    const double cast = shape.Distance(canvas - QPointF(3.0, Thickness + 3.0));
    const double soft = 0.42 * (1.0 - Shading::SmoothStep(-7.0, 7.0, cast));
    const double contact = 0.45 * (1.0 - Shading::SmoothStep(0.0, 2.0, side));
    return Shading::Shadow(1.0 - (1.0 - soft) * (1.0 - contact));
  };
  // Double resolution needs fewer samples per pixel for the same smooth edges.
  return FieldRenderer::Render(LogicalSize(), scale, scale == 1 ? 4 : 3, field);
}
