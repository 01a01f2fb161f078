#include "PaletteQuantizer.h"

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

namespace {
constexpr int PaletteSize = 256;

using Box = std::vector<QRgb>;

int Channel(QRgb colour, int channel) {
  switch (channel) {
    case 0:
      return qRed(colour);
    case 1:
      return qGreen(colour);
    default:
      return qBlue(colour);
  }
}

// The channel with the widest spread in the box, and that spread.
std::pair<int, int> WidestChannel(const Box& box) {
  int best = 0;
  int bestRange = -1;
  for (int channel = 0; channel < 3; ++channel) {
    const auto [low, high] = std::minmax_element(box.begin(), box.end(), [channel](QRgb a, QRgb b) {
      return Channel(a, channel) < Channel(b, channel);
    });
    const int range = Channel(*high, channel) - Channel(*low, channel);
    if (range > bestRange) {
      best = channel;
      bestRange = range;
    }
  }
  return {best, bestRange};
}

QRgb Average(const Box& box) {
  std::array<long long, 3> sum{};
  for (QRgb colour : box) {
    for (int channel = 0; channel < 3; ++channel) {
      sum[static_cast<std::size_t>(channel)] += Channel(colour, channel);
    }
  }
  const auto n = static_cast<long long>(box.size());
  return qRgb(static_cast<int>((sum[0] + n / 2) / n), static_cast<int>((sum[1] + n / 2) / n),
              static_cast<int>((sum[2] + n / 2) / n));
}
}  // namespace

PaletteQuantizer::PaletteQuantizer(const QImage& image) : mImage(image.convertToFormat(QImage::Format_ARGB32)) {
  Box opaque;
  for (int y = 0; y < mImage.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(mImage.constScanLine(y));
    for (int x = 0; x < mImage.width(); ++x) {
      if (qAlpha(line[x]) >= 128) {
        opaque.push_back(line[x] | 0xFF000000u);
      }
    }
  }
  std::vector<Box> boxes;
  if (!opaque.empty()) {
    boxes.push_back(std::move(opaque));
  }
  // Split the box whose colours spread widest, weighted by how many pixels it
  // holds, until the palette is full or no box can be split.
  while (static_cast<int>(boxes.size()) < PaletteSize - 1) {
    std::size_t chosen = boxes.size();
    long long chosenScore = 0;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      const long long score = static_cast<long long>(WidestChannel(boxes[i]).second) * static_cast<long long>(boxes[i].size());
      if (boxes[i].size() > 1 && score > chosenScore) {
        chosen = i;
        chosenScore = score;
      }
    }
    if (chosen == boxes.size()) {
      break;
    }
    Box& box = boxes[chosen];
    const int channel = WidestChannel(box).first;
    std::sort(box.begin(), box.end(), [channel](QRgb a, QRgb b) { return Channel(a, channel) < Channel(b, channel); });
    const auto middle = box.begin() + static_cast<std::ptrdiff_t>(box.size() / 2);
    Box upper(middle, box.end());
    box.erase(middle, box.end());
    boxes.push_back(std::move(upper));
  }
  mPalette.append(qRgb(0, 0, 0));
  for (const Box& box : boxes) {
    mPalette.append(Average(box));
  }
  while (mPalette.size() < PaletteSize) {
    mPalette.append(qRgb(0, 0, 0));
  }
}

const QList<QRgb>& PaletteQuantizer::Palette() const { return mPalette; }

int PaletteQuantizer::Nearest(QRgb colour) const {
  int best = 1;
  int bestDistance = std::numeric_limits<int>::max();
  for (int i = 1; i < static_cast<int>(mPalette.size()); ++i) {
    const QRgb entry = mPalette[i];
    const int dr = qRed(entry) - qRed(colour);
    const int dg = qGreen(entry) - qGreen(colour);
    const int db = qBlue(entry) - qBlue(colour);
    const int distance = dr * dr * 3 + dg * dg * 4 + db * db * 2;
    if (distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

QImage PaletteQuantizer::Indexed() const {
  QImage indexed(mImage.size(), QImage::Format_Indexed8);
  indexed.setColorTable(mPalette);
  for (int y = 0; y < mImage.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(mImage.constScanLine(y));
    uchar* target = indexed.scanLine(y);
    for (int x = 0; x < mImage.width(); ++x) {
      target[x] = static_cast<uchar>(qAlpha(line[x]) >= 128 ? Nearest(line[x]) : 0);
    }
  }
  return indexed;
}
