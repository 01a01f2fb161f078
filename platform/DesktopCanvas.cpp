#include "DesktopCanvas.h"

#include "UnhandledErrors.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

namespace {
// Canvas pixels as whole numbers, truncated toward zero.
int64_t Pixel(qreal coordinate) { return static_cast<int64_t>(std::trunc(coordinate)); }
}  // namespace

DesktopCanvas::DesktopCanvas(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void DesktopCanvas::paintEvent(QPaintEvent* event) {
  if (!mPaint) {
    return;
  }
  QPainter g(this);
  const QRegion region = event->region();
  const QList<QRect> areas(region.begin(), region.end());
  RunGuarded([&] { mPaint(*this, g, areas); });
}

void DesktopCanvas::mousePressEvent(QMouseEvent* event) {
  // One press at a time: other buttons pressed during a drag are ignored.
  if (event->button() != Qt::LeftButton || mPressButton != Qt::NoButton || !mMouseDown) {
    return;
  }
  bool taken = false;
  RunGuarded([&] { taken = mMouseDown(*this, Pixel(event->position().x()), Pixel(event->position().y())); });
  if (taken) {
    mPressButton = event->button();
  }
}

// Qt reports the second press of a quick double click as a double click; to the
// game it is just another press.
void DesktopCanvas::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void DesktopCanvas::mouseMoveEvent(QMouseEvent* event) {
  if (mPressButton == Qt::NoButton || !(event->buttons() & mPressButton) || !mMouseDrag) {
    return;
  }
  RunGuarded([&] { mMouseDrag(*this, Pixel(event->position().x()), Pixel(event->position().y())); });
}

void DesktopCanvas::mouseReleaseEvent(QMouseEvent* event) {
  if (mPressButton == Qt::NoButton || event->button() != mPressButton) {
    return;
  }
  mPressButton = Qt::NoButton;
  if (mMouseUp) {
    RunGuarded([&] { mMouseUp(*this, Pixel(event->position().x()), Pixel(event->position().y())); });
  }
}
