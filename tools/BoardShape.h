#pragma once

#include <QPointF>

#include <array>

// A triangle with rounded corners, as signed distance (negative inside), so
// bevels, grooves and shadows can all be measured from the same edge.
class BoardShape {
public:
  // The outline runs `margin` outside the triangle a, b, c; its corners are
  // arcs of radius `cornerRadius` (at most `margin`).
  BoardShape(QPointF a, QPointF b, QPointF c, double margin, double cornerRadius);

  double Distance(QPointF p) const;
  // Unit vector pointing away from the shape at p.
  QPointF Outward(QPointF p) const;

private:
  std::array<QPointF, 3> mCorners;
  double mRadius;
};
