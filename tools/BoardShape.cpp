#include "BoardShape.h"

#include <algorithm>
#include <cmath>

namespace {
double Dot(QPointF a, QPointF b) { return a.x() * b.x() + a.y() * b.y(); }
double Cross(QPointF a, QPointF b) { return a.x() * b.y() - a.y() * b.x(); }

QPointF Normalised(QPointF v) { return v / std::sqrt(Dot(v, v)); }

// Pushes every edge of the triangle outward by `distance`; the corners move
// along their bisectors so the edges stay parallel to the original ones.
std::array<QPointF, 3> Expanded(const std::array<QPointF, 3>& corners, double distance) {
  const double winding = Cross(corners[1] - corners[0], corners[2] - corners[0]) > 0.0 ? 1.0 : -1.0;
  const auto outwardNormal = [&](QPointF from, QPointF to) {
    const QPointF edge = Normalised(to - from);
    return QPointF(edge.y(), -edge.x()) * winding;
  };
  std::array<QPointF, 3> result;
  for (std::size_t i = 0; i < 3; ++i) {
    const QPointF& previous = corners[(i + 2) % 3];
    const QPointF& current = corners[i];
    const QPointF& next = corners[(i + 1) % 3];
    const QPointF n1 = outwardNormal(previous, current);
    const QPointF n2 = outwardNormal(current, next);
    result[i] = current + (n1 + n2) * (distance / (1.0 + Dot(n1, n2)));
  }
  return result;
}
}  // namespace

BoardShape::BoardShape(QPointF a, QPointF b, QPointF c, double margin, double cornerRadius)
    : mCorners(Expanded({a, b, c}, margin - cornerRadius)), mRadius(cornerRadius) {}

double BoardShape::Distance(QPointF p) const {
  const auto& [p0, p1, p2] = mCorners;
  const QPointF e0 = p1 - p0;
  const QPointF e1 = p2 - p1;
  const QPointF e2 = p0 - p2;
  const QPointF v0 = p - p0;
  const QPointF v1 = p - p1;
  const QPointF v2 = p - p2;
  const QPointF pq0 = v0 - e0 * std::clamp(Dot(v0, e0) / Dot(e0, e0), 0.0, 1.0);
  const QPointF pq1 = v1 - e1 * std::clamp(Dot(v1, e1) / Dot(e1, e1), 0.0, 1.0);
  const QPointF pq2 = v2 - e2 * std::clamp(Dot(v2, e2) / Dot(e2, e2), 0.0, 1.0);
  const double s = Cross(e0, e2) > 0.0 ? 1.0 : -1.0;
  const double nearest = std::min({Dot(pq0, pq0), Dot(pq1, pq1), Dot(pq2, pq2)});
  const double side = std::min({s * Cross(v0, e0), s * Cross(v1, e1), s * Cross(v2, e2)});
  const double distance = side > 0.0 ? -std::sqrt(nearest) : std::sqrt(nearest);
  return distance - mRadius;
}

QPointF BoardShape::Outward(QPointF p) const {
  constexpr double h = 0.25;
  const QPointF gradient(Distance(p + QPointF(h, 0)) - Distance(p - QPointF(h, 0)),
                         Distance(p + QPointF(0, h)) - Distance(p - QPointF(0, h)));
  const double length = std::sqrt(Dot(gradient, gradient));
  return length > 0.0 ? gradient / length : QPointF(0, -1);
}
