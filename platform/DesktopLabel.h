#pragma once

#include <QLabel>
#include <cstdint>
#include <functional>

// A label that can report a press on it.
class DesktopLabel : public QLabel {
  Q_OBJECT
public:
  using MouseDownHandler = std::function<bool(DesktopLabel& label, int64_t x, int64_t y)>;

  explicit DesktopLabel(QWidget* parent = nullptr);

  void BindMouseDown(MouseDownHandler handler) { mMouseDown = std::move(handler); }

protected:
  void mousePressEvent(QMouseEvent* event) override;

private:
  MouseDownHandler mMouseDown;
};
