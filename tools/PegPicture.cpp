#include "PegPicture.h"

#include "FieldRenderer.h"
#include "Shading.h"

#include <cmath>

namespace {
constexpr double Centre = PegPicture::Size / 2.0;
// A 31-pixel ball in the game's 38-pixel square: it just covers the board's
// 30-pixel bore and leaves the countersink showing around it.
constexpr double BallRadius = 31.0;
}  // namespace

QImage PegPicture::Paint(int scale) {
  const auto field = [](double x, double y) {
    const double dx = x - Centre;
    const double dy = y - Centre;
    const Colour ball = Shading::Ball(dx / BallRadius, dy / BallRadius);

    // A soft cast shadow falls away from the light; a tight dark ring is
    // where the ball touches the rim of its hole.
    const double castX = dx - 2.0;
    const double castY = dy - 3.0;
    const double castEdge = std::sqrt(castX * castX + castY * castY) - BallRadius;
    const double cast = 0.55 * (1.0 - Shading::SmoothStep(-3.5, 4.0, castEdge));
    const double contactEdge = std::sqrt(dx * dx + dy * dy) - BallRadius;
    const double contact = 0.5 * (1.0 - Shading::SmoothStep(-0.5, 2.5, contactEdge));
    const double shadow = 1.0 - (1.0 - cast) * (1.0 - contact);
    return ball.Over(Shading::Shadow(shadow));
  };
  return FieldRenderer::Render({Size, Size}, scale, 4, field);
}
