#pragma once

#include <QList>
#include <QRect>
#include <QWidget>
#include <cstdint>
#include <functional>

// A transparent drawing surface whose paint and mouse events go to bound handlers.
// Drag and release events follow only a press that the MouseDown handler took,
// and only for the button that made it. A taken press whose release can no
// longer reach the canvas ends with MouseCancel instead of MouseUp: a menu or
// popup opened and took the mouse, a modal window came to block this one, the
// canvas was hidden (its window minimised, say), a move came without the
// button, or a new press came. The input focus going to another window is no
// such loss: the window that got the press keeps the pointer until its release.
class DesktopCanvas : public QWidget {
  Q_OBJECT
public:
  using PaintHandler = std::function<void(DesktopCanvas& canvas, QPainter& g, const QList<QRect>& areas)>;
  using MouseDownHandler = std::function<bool(DesktopCanvas& canvas, int64_t x, int64_t y)>;
  using MouseHandler = std::function<void(DesktopCanvas& canvas, int64_t x, int64_t y)>;
  using MouseCancelHandler = std::function<void(DesktopCanvas& canvas)>;

  explicit DesktopCanvas(QWidget* parent = nullptr);

  void BindPaint(PaintHandler handler) { mPaint = std::move(handler); }
  void BindMouseDown(MouseDownHandler handler) { mMouseDown = std::move(handler); }
  void BindMouseDrag(MouseHandler handler) { mMouseDrag = std::move(handler); }
  void BindMouseUp(MouseHandler handler) { mMouseUp = std::move(handler); }
  void BindMouseCancel(MouseCancelHandler handler) { mMouseCancel = std::move(handler); }

  // Repaints at once, not at the next turn of the event loop.
  void Refresh() { repaint(); }
  // Repaints at once only the area that changed; the paint handler still draws
  // the whole scene, and the painter keeps it to that area.
  void Refresh(const QRect& area) { repaint(area); }

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool event(QEvent* event) override;

private:
  void CancelPress();

  PaintHandler mPaint;
  MouseDownHandler mMouseDown;
  MouseHandler mMouseDrag;
  MouseHandler mMouseUp;
  MouseCancelHandler mMouseCancel;
  Qt::MouseButton mPressButton = Qt::NoButton;  // the button of the taken press, if any
};
