#pragma once

#include "WoodGrain.h"

// The two woods of the game, shared by the pictures and the icon so they match.
class Woods {
public:
  // Dark, open-pored table top.
  static const WoodGrain::Species& Walnut();
  // Pale, fine-grained board.
  static const WoodGrain::Species& Maple();
};
