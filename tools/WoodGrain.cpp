#include "WoodGrain.h"

#include "Shading.h"

#include <algorithm>
#include <cmath>

WoodGrain::WoodGrain(const Species& species, std::uint32_t seed, double pieceHeight)
    : mSpecies(species), mNoise(seed) {
  mHeartY = pieceHeight * (mNoise.Random(1, 0) * 3.0 - 1.0);
  mDepth = species.ringSpacing * (2.0 + mNoise.Random(2, 0) * 10.0);
  mDive = (mNoise.Random(3, 0) - 0.5) * 0.08;
  mTone = 0.94 + mNoise.Random(4, 0) * 0.12;
}

Colour WoodGrain::At(double x, double y) const {
  const double spacing = mSpecies.ringSpacing;
  // The rings wander slowly along the plank, as the tree's growth did.
  const double wander = mNoise.Fractal(x / 700.0, y / 140.0, 3) * spacing * 3.0 +
                        mNoise.Smooth(x / 80.0, y / 20.0) * spacing * 0.25;
  const double dy = y - mHeartY + wander;
  const double depth = mDepth + mDive * x + mNoise.Smooth(x / 500.0, 3.7) * spacing * 4.0;
  const double radius = std::sqrt(dy * dy + depth * depth);
  // Good and poor years: ring widths vary from ring to ring, not along a ring.
  const double ringPhase = radius / spacing + mNoise.Fractal(radius / (spacing * 4.0), 11.5, 2) * 0.6;
  const double f = ringPhase - std::floor(ringPhase);
  // Late wood darkens through the summer and ends sharply at the next spring.
  const double late = std::pow(Shading::SmoothStep(0.5, 0.95, f), 1.5) * (1.0 - Shading::SmoothStep(0.95, 1.0, f));
  Colour colour = mSpecies.earlyWood.Mixed(mSpecies.lateWood, late * mSpecies.ringContrast);

  // Long streaks of darker and lighter wood follow the grain.
  const double streak = mNoise.Fractal(x / 500.0 + 3.3, y / 9.0, 3);
  colour = colour.Mixed(mSpecies.lateWood, std::clamp(streak * 0.6, 0.0, 1.0) * 0.4);
  double shade = 1.0 + std::min(streak, 0.0) * 0.15;

  const double fibre = mNoise.Fractal(x / 60.0, y / 1.2, 2);
  shade *= 1.0 + fibre * mSpecies.fibreStrength;

  // Pores are short dark dashes, densest in the early wood.
  const double pore = mNoise.Smooth(x / 5.0, y / 0.9);
  shade -= Shading::SmoothStep(0.4, 0.7, pore) * mSpecies.poreStrength * (1.0 - 0.5 * late);

  shade *= mTone * (1.0 + mNoise.Fractal(x / 320.0 + 9.1, y / 220.0, 2) * 0.10);
  return colour.Shaded(shade);
}
