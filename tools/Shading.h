#pragma once

#include "Colour.h"

// The one light that every picture is lit by: high, from the upper left, as
// on most desktop artwork, so the peg, the board and the table agree.
class Shading {
public:
  // Light direction (towards the light) in picture space, y pointing down, z towards the viewer.
  static constexpr double LightX = -0.42;
  static constexpr double LightY = -0.58;
  static constexpr double LightZ = 0.70;

  static double SmoothStep(double edge0, double edge1, double x);
  // The warm near-black of every cast shadow, at the given opacity.
  static Colour Shadow(double alpha);
  // Brightness of a surface with normal (nx, ny, nz) relative to a flat one.
  static double Relief(double nx, double ny, double nz);
  // A polished ball seen from above, at (u, v) in the unit disc; fully
  // transparent outside it.
  static Colour Ball(double u, double v);
  // A drilled hole at offset (dx, dy) from its centre: a dark bore of
  // `coreRadius` inside a countersunk rim of `rimRadius`, cut into `wood`.
  // Returns `wood` unchanged outside the rim.
  static Colour Hole(double dx, double dy, double coreRadius, double rimRadius, const Colour& wood);
};
