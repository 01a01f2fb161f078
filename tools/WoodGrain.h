#pragma once

#include "Colour.h"
#include "Noise.h"

#include <cstdint>

// The face of one flat-sawn piece of wood, grain running along x. The growth
// rings are cut by a plane that slowly dives through the log, which draws the
// long arches ("cathedrals") of real planks; fibres, pores and a slow change of
// tone sit on top.
class WoodGrain {
public:
  struct Species {
    Colour earlyWood;      // the light, soft part of a growth ring
    Colour lateWood;       // the dense, dark band at the end of a ring
    double ringSpacing;    // average ring width in pixels
    double ringContrast;   // 0 = no rings, 1 = full late-wood colour
    double poreStrength;   // darkening by open pores (oak, walnut), 0 for maple
    double fibreStrength;  // fine streaks along the grain
  };

  // `pieceHeight` is the width of the plank across the grain; the log's heart
  // is placed relative to it.
  WoodGrain(const Species& species, std::uint32_t seed, double pieceHeight);

  Colour At(double x, double y) const;

private:
  Species mSpecies;
  Noise mNoise;
  double mHeartY;
  double mDepth;
  double mDive;
  double mTone;
};
