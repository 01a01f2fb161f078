#include "Hole.h"

#include "GameSettings.h"

Hole::Hole(int64_t x, int64_t y)
    : mTargetRect(static_cast<qreal>(x), static_cast<qreal>(y), static_cast<qreal>(GameSettings::PegSize()),
                  static_cast<qreal>(GameSettings::PegSize())) {}

QRectF Hole::TargetRect() const { return mTargetRect; }

void Hole::SetTargetRect(QRectF rect) { mTargetRect = rect; }

QRectF Hole::GetBounds() const { return mTargetRect; }

void Hole::SetLocation(int64_t x, int64_t y) {
  mTargetRect = QRectF(static_cast<qreal>(x), static_cast<qreal>(y), mTargetRect.width(), mTargetRect.height());
}
