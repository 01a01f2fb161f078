#include "IconPicture.h"

#include "BoardShape.h"
#include "FieldRenderer.h"
#include "Shading.h"
#include "WoodGrain.h"
#include "Woods.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
// Icon geometry in units of the icon's side.
constexpr double TileInset = 0.03;
constexpr double TileRadius = 0.2;
constexpr double TileBevel = 0.035;
constexpr double BoardBevel = 0.03;
// The board's rim around the outer holes, in hole spacings.
constexpr double BoardMargin = 0.55;
// The wood is drawn as if the icon were 256 pixels, whatever its size.
constexpr double GrainScale = 256.0;

struct Layout {
  int rows;
  double spacing;
  std::vector<QPointF> holes;
  // Like a game about to start, once the icon is big enough to show a hole.
  bool apexEmpty;
};

Layout LayoutFor(int size) {
  const int rows = size >= 48 ? 4 : 3;
  // The board spans the holes plus its margin on each side: 80 % of the icon.
  const double spacing = 0.8 / (rows - 1 + 2.0 * BoardMargin);
  const double apexY = 0.5 - (rows - 1) * spacing / 2.0 - 0.01;
  Layout layout{rows, spacing, {}, rows == 4};
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column <= row; ++column) {
      layout.holes.emplace_back(0.5 + (column - row / 2.0) * spacing, apexY + row * spacing);
    }
  }
  return layout;
}

// Signed distance to the tile's rounded square.
double TileDistance(double u, double v) {
  const double half = 0.5 - TileInset - TileRadius;
  const double qx = std::abs(u - 0.5) - half;
  const double qy = std::abs(v - 0.5) - half;
  const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
  return outside + std::min(std::max(qx, qy), 0.0) - TileRadius;
}

QPointF TileOutward(double u, double v) {
  constexpr double h = 0.001;
  const QPointF gradient(TileDistance(u + h, v) - TileDistance(u - h, v),
                         TileDistance(u, v + h) - TileDistance(u, v - h));
  const double length = std::hypot(gradient.x(), gradient.y());
  return length > 0.0 ? gradient / length : QPointF(0, -1);
}

// Brightness of an edge rounded over across `width`, at `inset` from the edge.
double Rounded(double inset, double width, QPointF outward) {
  if (inset >= width) {
    return 1.0;
  }
  const double tilt = (1.0 - inset / width) * 1.1;
  const double relief = Shading::Relief(outward.x() * std::sin(tilt), outward.y() * std::sin(tilt), std::cos(tilt));
  return 1.0 + (relief - 1.0) * 0.7;
}
}  // namespace

QImage IconPicture::Paint(int size) {
  const Layout layout = LayoutFor(size);
  const double margin = layout.spacing * BoardMargin;
  const auto bottomLeft = static_cast<std::size_t>(layout.rows * (layout.rows - 1) / 2);
  const BoardShape board(layout.holes.front(), layout.holes[bottomLeft], layout.holes.back(), margin, margin);
  // Pegs fill more of their spacing than in the game, so they still read at 16 pixels.
  const double ballRadius = layout.spacing * 0.38;
  const double coreRadius = layout.spacing * 0.35;
  const double rimRadius = layout.spacing * 0.44;
  const WoodGrain walnut(Woods::Walnut(), 31, GrainScale);
  const WoodGrain maple(Woods::Maple(), 32, GrainScale);

  const auto field = [&](double x, double y) {
    const double u = x / size;
    const double v = y / size;
    const double tile = TileDistance(u, v);
    if (tile >= 0.0) {
      return Colour::Transparent();
    }
    const QPointF p(u, v);
    const double edge = board.Distance(p);
    if (edge >= 0.0) {
      Colour wood = walnut.At(u * GrainScale * 1.4, v * GrainScale * 0.9);
      wood = wood.Shaded(Rounded(-tile, TileBevel, TileOutward(u, v)));
      const double cast = board.Distance(p - QPointF(0.01, 0.018));
      return Shading::Shadow(0.5 * (1.0 - Shading::SmoothStep(-0.025, 0.025, cast))).Over(wood);
    }

    Colour wood = maple.At(u * GrainScale, v * GrainScale).Shaded(Rounded(-edge, BoardBevel, board.Outward(p)));
    std::size_t nearest = 0;
    for (std::size_t i = 1; i < layout.holes.size(); ++i) {
      const QPointF a = p - layout.holes[i];
      const QPointF b = p - layout.holes[nearest];
      if (a.x() * a.x() + a.y() * a.y() < b.x() * b.x() + b.y() * b.y()) {
        nearest = i;
      }
    }
    const QPointF offset = p - layout.holes[nearest];
    wood = Shading::Hole(offset.x(), offset.y(), coreRadius, rimRadius, wood);
    if (nearest == 0 && layout.apexEmpty) {
      return wood;
    }
    const QPointF cast = offset - QPointF(0.06, 0.09) * ballRadius;
    const double castEdge = std::hypot(cast.x(), cast.y()) - ballRadius;
    const double shadow = 0.55 * (1.0 - Shading::SmoothStep(-0.1 * ballRadius, 0.15 * ballRadius, castEdge));
    const Colour ball = Shading::Ball(offset.x() / ballRadius, offset.y() / ballRadius);
    return ball.Over(Shading::Shadow(shadow).Over(wood));
  };
  return FieldRenderer::Render({size, size}, 1, size <= 64 ? 8 : 4, field);
}
