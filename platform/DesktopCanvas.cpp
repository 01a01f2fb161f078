#include "DesktopCanvas.h"

#include "UnhandledErrors.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>
#include <cmath>

namespace {
// Canvas pixels as whole numbers, truncated toward zero.
int64_t Pixel(qreal coordinate) { return static_cast<int64_t>(std::trunc(coordinate)); }
}  // namespace

DesktopCanvas::DesktopCanvas(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_OpaquePaintEvent, false);
  // Moves without a button come in too: one during a taken press tells that
  // its release was lost.
  setMouseTracking(true);
  // A menu or popup that opens takes every mouse event, the release too, without
  // telling the widget that had the mouse; it does take the input focus as it
  // opens. Any other change of focus leaves the release to the canvas: the
  // window that got the press keeps the pointer until the button is let go.
  connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this] {
    if (QApplication::activePopupWidget()) {
      CancelPress();
    }
  });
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
  // Other buttons pressed during a drag are ignored. A second press of the
  // same button means its release went somewhere else.
  if (event->button() != Qt::LeftButton || !mMouseDown) {
    return;
  }
  CancelPress();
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
  if (mPressButton == Qt::NoButton) {
    return;
  }
  // The button was let go where the canvas could not see it.
  if (!(event->buttons() & mPressButton)) {
    CancelPress();
    return;
  }
  if (mMouseDrag) {
    RunGuarded([&] { mMouseDrag(*this, Pixel(event->position().x()), Pixel(event->position().y())); });
  }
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

void DesktopCanvas::hideEvent(QHideEvent* /*event*/) { CancelPress(); }

// A modal window now blocks this one, and Qt drops the mouse events that still
// come to it, the release among them.
bool DesktopCanvas::event(QEvent* event) {
  if (event->type() == QEvent::WindowBlocked) {
    CancelPress();
  }
  return QWidget::event(event);
}

void DesktopCanvas::CancelPress() {
  if (mPressButton == Qt::NoButton) {
    return;
  }
  mPressButton = Qt::NoButton;
  if (mMouseCancel) {
    RunGuarded([&] { mMouseCancel(*this); });
  }
}
