#include "Noise.h"

#include <array>
#include <cmath>
#include <numbers>

Noise::Noise(std::uint32_t seed) : mSeed(seed) {}

std::uint32_t Noise::Hash(std::int64_t x, std::int64_t y) const {
  auto h = static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ULL;
  h ^= static_cast<std::uint64_t>(y) * 0xC2B2AE3D27D4EB4FULL;
  h ^= static_cast<std::uint64_t>(mSeed) * 0x165667B19E3779F9ULL;
  h ^= h >> 31;
  h *= 0xBF58476D1CE4E5B9ULL;
  h ^= h >> 27;
  h *= 0x94D049BB133111EBULL;
  h ^= h >> 33;
  return static_cast<std::uint32_t>(h);
}

double Noise::Random(std::int64_t x, std::int64_t y) const { return Hash(x, y) / 4294967296.0; }

double Noise::Gradient(std::int64_t ix, std::int64_t iy, double dx, double dy) const {
  // Sixteen fixed directions: cheaper than trigonometry per lattice point, and
  // free of the last-bit differences between maths libraries.
  static const std::array<std::array<double, 2>, 16> directions = [] {
    std::array<std::array<double, 2>, 16> table{};
    for (std::size_t i = 0; i < table.size(); ++i) {
      const double angle = (static_cast<double>(i) + 0.5) * 2.0 * std::numbers::pi / 16.0;
      table[i] = {std::cos(angle), std::sin(angle)};
    }
    return table;
  }();
  const auto& direction = directions[Hash(ix, iy) >> 28];
  return direction[0] * dx + direction[1] * dy;
}

double Noise::Smooth(double x, double y) const {
  const double fx = std::floor(x);
  const double fy = std::floor(y);
  const auto ix = static_cast<std::int64_t>(fx);
  const auto iy = static_cast<std::int64_t>(fy);
  const double dx = x - fx;
  const double dy = y - fy;
  // Quintic easing keeps the second derivative continuous, so no lattice grid shows in the grain.
  const auto ease = [](double t) { return t * t * t * (t * (t * 6.0 - 15.0) + 10.0); };
  const double u = ease(dx);
  const double v = ease(dy);
  const double n00 = Gradient(ix, iy, dx, dy);
  const double n10 = Gradient(ix + 1, iy, dx - 1.0, dy);
  const double n01 = Gradient(ix, iy + 1, dx, dy - 1.0);
  const double n11 = Gradient(ix + 1, iy + 1, dx - 1.0, dy - 1.0);
  const double top = n00 + (n10 - n00) * u;
  const double bottom = n01 + (n11 - n01) * u;
  return (top + (bottom - top) * v) * 1.41421356;
}

double Noise::Fractal(double x, double y, int octaves) const {
  double sum = 0.0;
  double amplitude = 1.0;
  double norm = 0.0;
  for (int octave = 0; octave < octaves; ++octave) {
    sum += Smooth(x, y) * amplitude;
    norm += amplitude;
    x = x * 2.0 + 17.3;
    y = y * 2.0 + 5.1;
    amplitude *= 0.5;
  }
  return sum / norm;
}
