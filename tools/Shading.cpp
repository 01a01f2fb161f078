#include "Shading.h"

#include <algorithm>
#include <cmath>

namespace {
struct Vector {
  double x;
  double y;
  double z;
};

double Dot(const Vector& a, const Vector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Vector Normalised(const Vector& v) {
  const double length = std::sqrt(Dot(v, v));
  return {v.x / length, v.y / length, v.z / length};
}

const Vector Light = Normalised({Shading::LightX, Shading::LightY, Shading::LightZ});
}  // namespace

double Shading::SmoothStep(double edge0, double edge1, double x) {
  const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
  return t * t * (3.0 - 2.0 * t);
}

Colour Shading::Shadow(double alpha) { return Colour::FromHex(0x140A04, alpha); }

double Shading::Relief(double nx, double ny, double nz) {
  const Vector normal = Normalised({nx, ny, nz});
  return std::max(0.0, Dot(normal, Light)) / Light.z;
}

Colour Shading::Ball(double u, double v) {
  const double r2 = u * u + v * v;
  if (r2 >= 1.0) {
    return Colour::Transparent();
  }
  const Vector normal{u, v, std::sqrt(1.0 - r2)};
  const double diffuse = std::max(0.0, Dot(normal, Light));

  // Deep lacquered red: dark in its own shadow, never black.
  const Colour body = Colour::FromHex(0xA3140F);
  Colour colour = body.Shaded(0.22 + 0.95 * diffuse);

  // Light entering the lacquer glows out of the side facing away from it.
  const double glowDistance = (u - 0.38) * (u - 0.38) + (v - 0.48) * (v - 0.48);
  const double glow = std::exp(-glowDistance / 0.10) * 0.42;
  const Colour ember = Colour::FromHex(0xFF5A2A);
  colour = colour.Mixed(ember, glow * (1.0 - diffuse * 0.5));

  // Near the rim the ball mirrors its surroundings: the board below, the room above.
  const double fresnel = std::pow(1.0 - normal.z, 3.0);
  const Colour room = Colour::FromHex(0xFFF1DC);
  const Colour board = Colour::FromHex(0x8A5A2E);
  const Colour surroundings = board.Mixed(room, std::clamp(0.5 - v * 0.6 - u * 0.2, 0.0, 1.0));
  colour = colour.Mixed(surroundings, fresnel * 0.45);

  const Vector halfway = Normalised({Light.x, Light.y, Light.z + 1.0});
  const double facing = std::max(0.0, Dot(normal, halfway));
  const double specular = std::pow(facing, 90.0) * 1.1 + std::pow(facing, 14.0) * 0.22;
  colour = colour.Mixed(Colour::FromHex(0xFFFFFF), std::clamp(specular, 0.0, 1.0));
  return colour;
}

Colour Shading::Hole(double dx, double dy, double coreRadius, double rimRadius, const Colour& wood) {
  const double distance = std::sqrt(dx * dx + dy * dy);
  if (distance >= rimRadius) {
    return wood;
  }
  if (distance >= coreRadius) {
    // The countersink slopes down into the bore and shows darker end grain.
    constexpr double slope = 0.75;
    const double ux = dx / distance;
    const double uy = dy / distance;
    return wood.Shaded(0.86 * Relief(-ux * std::sin(slope), -uy * std::sin(slope), std::cos(slope)));
  }
  const double radial = distance / coreRadius;
  const double lightLength = std::sqrt(LightX * LightX + LightY * LightY);
  const double towardsLight = (dx * LightX + dy * LightY) / (coreRadius * lightLength);

  // The far wall of the bore catches the light; the near wall lies in the rim's shadow.
  const Colour bore = Colour::FromHex(0x1F130A);
  const double litWall = SmoothStep(0.45, 1.0, radial) * SmoothStep(0.05, 0.9, -towardsLight);
  Colour colour = bore.Mixed(wood.Shaded(0.62), litWall * 0.55);
  const double floorX = dx / coreRadius - 0.18;
  const double floorY = dy / coreRadius - 0.22;
  colour = colour.Mixed(wood.Shaded(0.34), std::exp(-(floorX * floorX + floorY * floorY) / 0.12) * 0.35);
  const double shadowedRim = SmoothStep(0.55, 1.0, radial) * SmoothStep(0.0, 0.8, towardsLight);
  return colour.Shaded(1.0 - 0.45 * shadowedRim);
}
