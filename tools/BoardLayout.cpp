#include "BoardLayout.h"

#include <cmath>

namespace {
constexpr int HoleSpacing = 55;
constexpr int TriangleDrop = 40;
constexpr int PictureDrop = 20;
}  // namespace

QPoint BoardLayout::CanvasOrigin() { return {20, 70}; }

std::vector<QPoint> BoardLayout::HoleCorners() {
  // Halving happens in doubles and truncates toward zero, so odd rows sit
  // symmetrically about the centre (-27.5 and 82.5 give -27 and 82).
  const int cx = static_cast<int>(std::trunc(CanvasWidth / 2.0));
  const int cy = static_cast<int>(std::trunc(CanvasHeight / 2.0 + TriangleDrop));
  std::vector<QPoint> corners;
  for (int row = 0; row < Rows; ++row) {
    for (int column = 0; column <= row; ++column) {
      const auto xo = static_cast<int>(std::trunc(column * HoleSpacing - (row * HoleSpacing) / 2.0));
      const auto yo = static_cast<int>(std::trunc(row * HoleSpacing - ((Rows - 1) * HoleSpacing) / 2.0));
      corners.emplace_back(static_cast<int>(std::trunc((xo + cx) - PegSize / 2.0)),
                           static_cast<int>(std::trunc((yo + cy) - PegSize / 2.0)));
    }
  }
  return corners;
}

std::vector<QPointF> BoardLayout::HoleCentres() {
  std::vector<QPointF> centres;
  for (const QPoint& corner : HoleCorners()) {
    centres.emplace_back(corner.x() + PegSize / 2.0, corner.y() + PegSize / 2.0);
  }
  return centres;
}

QPoint BoardLayout::BoardPictureOrigin(QSize pictureSize) {
  return {static_cast<int>(std::trunc((CanvasWidth - pictureSize.width()) / 2.0)),
          static_cast<int>(std::trunc((CanvasHeight - pictureSize.height()) / 2.0 + PictureDrop))};
}
