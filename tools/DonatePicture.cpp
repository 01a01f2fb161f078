#include "DonatePicture.h"

#include <QFont>
#include <QFontDatabase>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {
const QColor DarkBlue(0x0E, 0x2A, 0x66);
const QRectF Pill(9.0, 17.0, 172.0, 66.0);

QFont LabelFont() {
  // Loaded from the file so the picture never depends on which fonts
  // fontconfig would pick; DejaVu comes with every Debian desktop.
  static const int id = QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"));
  const QStringList families = QFontDatabase::applicationFontFamilies(id);
  QFont font(families.isEmpty() ? QStringLiteral("DejaVu Sans") : families.front());
  font.setBold(true);
  font.setPixelSize(25);
  return font;
}

QPainterPath Heart(QPointF centre, double size) {
  // Two lobes and a point, drawn as cubic curves in a unit box.
  const auto at = [&](double x, double y) { return centre + QPointF(x * size, y * size); };
  QPainterPath heart;
  heart.moveTo(at(0.0, 0.42));
  heart.cubicTo(at(-0.18, 0.25), at(-0.52, 0.05), at(-0.52, -0.17));
  heart.cubicTo(at(-0.52, -0.38), at(-0.32, -0.48), at(-0.2, -0.48));
  heart.cubicTo(at(-0.08, -0.48), at(0.0, -0.38), at(0.0, -0.28));
  heart.cubicTo(at(0.0, -0.38), at(0.08, -0.48), at(0.2, -0.48));
  heart.cubicTo(at(0.32, -0.48), at(0.52, -0.38), at(0.52, -0.17));
  heart.cubicTo(at(0.52, 0.05), at(0.18, 0.25), at(0.0, 0.42));
  heart.closeSubpath();
  return heart;
}

void PaintShadow(QPainter& painter) {
  // Stacked translucent pills make a soft shadow without a blur filter.
  painter.setPen(Qt::NoPen);
  for (int i = 6; i >= 1; --i) {
    const QRectF spread = Pill.adjusted(-i * 0.7, -i * 0.7 + 3.0, i * 0.7, i * 0.7 + 3.0);
    painter.setBrush(QColor(40, 24, 0, 14));
    painter.drawRoundedRect(spread, spread.height() / 2.0, spread.height() / 2.0);
  }
}

void PaintPill(QPainter& painter) {
  const double radius = Pill.height() / 2.0;
  QLinearGradient gold(Pill.topLeft(), Pill.bottomLeft());
  gold.setColorAt(0.0, QColor(0xFF, 0xE0, 0x7A));
  gold.setColorAt(0.5, QColor(0xFF, 0xC4, 0x39));
  gold.setColorAt(1.0, QColor(0xF0, 0x9E, 0x1A));
  painter.setPen(QPen(QColor(0xB8, 0x7A, 0x0C), 1.5));
  painter.setBrush(gold);
  painter.drawRoundedRect(Pill, radius, radius);

  // Gloss on the upper half, as on a moulded plastic button.
  const QRectF gloss = Pill.adjusted(6.0, 3.0, -6.0, -Pill.height() * 0.5);
  QLinearGradient shine(gloss.topLeft(), gloss.bottomLeft());
  shine.setColorAt(0.0, QColor(255, 255, 255, 150));
  shine.setColorAt(1.0, QColor(255, 255, 255, 10));
  painter.setPen(Qt::NoPen);
  painter.setBrush(shine);
  painter.drawRoundedRect(gloss, gloss.height() / 2.0, gloss.height() / 2.0);
}

void PaintLabel(QPainter& painter) {
  const QFont font = LabelFont();
  const QString text = QStringLiteral("Donate");
  QPainterPath label;
  label.addText(0.0, 0.0, font, text);
  const QRectF bounds = label.boundingRect();
  constexpr double heartSize = 23.0;
  constexpr double gap = 7.0;
  const double totalWidth = heartSize + gap + bounds.width();
  const double left = Pill.center().x() - totalWidth / 2.0;
  const double baseline = Pill.center().y() - bounds.center().y();
  label.translate(left + heartSize + gap - bounds.left(), baseline);

  const QPainterPath heart = Heart(QPointF(left + heartSize / 2.0, Pill.center().y() + 1.0), heartSize);
  painter.setPen(Qt::NoPen);
  // A pale edge below each shape reads as letters pressed into the gold.
  painter.setBrush(QColor(255, 246, 210, 170));
  painter.drawPath(label.translated(0.0, 1.2));
  painter.drawPath(heart.translated(0.0, 1.2));
  painter.setBrush(DarkBlue);
  painter.drawPath(label);
  QLinearGradient red(heart.boundingRect().topLeft(), heart.boundingRect().bottomLeft());
  red.setColorAt(0.0, QColor(0xF0, 0x3A, 0x2E));
  red.setColorAt(1.0, QColor(0xB0, 0x12, 0x12));
  painter.setBrush(red);
  painter.drawPath(heart);
}
}  // namespace

QSize DonatePicture::LogicalSize() { return {190, 105}; }

QImage DonatePicture::Paint(int scale) {
  QImage image(LogicalSize() * scale, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(scale, scale);
  PaintShadow(painter);
  PaintPill(painter);
  PaintLabel(painter);
  painter.end();
  return image.convertToFormat(QImage::Format_ARGB32);
}
