#pragma once

#include <cstdint>

// Seeded, platform-independent gradient noise. The pictures are committed, so
// regenerating them anywhere must give the same pixels: no std distributions,
// whose output differs between standard libraries.
class Noise {
public:
  explicit Noise(std::uint32_t seed);

  // A number in [0, 1) fixed by the seed and the lattice point.
  double Random(std::int64_t x, std::int64_t y) const;
  // Smooth noise, roughly in [-1, 1], with features one unit apart.
  double Smooth(double x, double y) const;
  // Octaves of Smooth, each twice as fine and half as strong.
  double Fractal(double x, double y, int octaves) const;

private:
  std::uint32_t Hash(std::int64_t x, std::int64_t y) const;
  double Gradient(std::int64_t ix, std::int64_t iy, double dx, double dy) const;

  std::uint32_t mSeed;
};
