#pragma once

#include <QLabel>
#include <QPixmap>
#include <cstdint>
#include <functional>

// Shows one picture and can report a press on it.
class DesktopImageViewer : public QLabel {
  Q_OBJECT
public:
  using MouseDownHandler = std::function<bool(DesktopImageViewer& view, int64_t x, int64_t y)>;

  explicit DesktopImageViewer(QWidget* parent = nullptr);

  QPixmap Image() const { return mImage; }
  void SetImage(const QPixmap& image);

  void BindMouseDown(MouseDownHandler handler) { mMouseDown = std::move(handler); }

protected:
  void mousePressEvent(QMouseEvent* event) override;

private:
  QPixmap mImage;
  MouseDownHandler mMouseDown;
};
