#include "Woods.h"

const WoodGrain::Species& Woods::Walnut() {
  static const WoodGrain::Species walnut{
      Colour::FromHex(0x7C4C2C), Colour::FromHex(0x472814), 6.0, 0.7, 0.12, 0.10,
  };
  return walnut;
}

const WoodGrain::Species& Woods::Maple() {
  static const WoodGrain::Species maple{
      Colour::FromHex(0xD9A566), Colour::FromHex(0xA96D3A), 7.0, 0.5, 0.03, 0.07,
  };
  return maple;
}
