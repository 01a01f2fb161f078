#include "Peg.h"

#include "GameSettings.h"

#include <QPainter>
#include <utility>

namespace {
QRectF PegSquare(int64_t x, int64_t y) {
  const auto size = static_cast<qreal>(GameSettings::PegSize());
  return {static_cast<qreal>(x), static_cast<qreal>(y), size, size};
}
}  // namespace

Peg::Peg() : mTargetRect(PegSquare(0, 0)) {}

Peg::Peg(int64_t x, int64_t y, QPixmap image) : mImage(std::move(image)), mTargetRect(PegSquare(x, y)) {}

QPixmap Peg::Image() const { return mImage; }

void Peg::SetImage(QPixmap image) { mImage = std::move(image); }

QRectF Peg::TargetRect() const { return mTargetRect; }

void Peg::SetTargetRect(QRectF rect) { mTargetRect = rect; }

void Peg::Draw(QPainter& g) const {
  if (mImage.isNull()) {
    return;
  }
  // The source is given in the picture's own pixels, so a high-density
  // picture fills the same square as its plain twin.
  g.drawPixmap(mTargetRect, mImage, QRectF(mImage.rect()));
}

QRectF Peg::GetBounds() const { return mTargetRect; }

bool Peg::IsEmpty() const { return mImage.isNull(); }

void Peg::SetLocation(int64_t x, int64_t y) {
  mTargetRect = QRectF(static_cast<qreal>(x), static_cast<qreal>(y), mTargetRect.width(), mTargetRect.height());
}
