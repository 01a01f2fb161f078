#include "DesktopImageViewer.h"

#include "UnhandledErrors.h"

#include <QMouseEvent>

DesktopImageViewer::DesktopImageViewer(QWidget* parent) : QLabel(parent) { setAlignment(Qt::AlignCenter); }

void DesktopImageViewer::SetImage(const QPixmap& image) {
  mImage = image;
  setPixmap(image);
}

void DesktopImageViewer::mousePressEvent(QMouseEvent* event) {
  bool taken = false;
  if (mMouseDown) {
    RunGuarded([&] { taken = mMouseDown(*this, event->position().x(), event->position().y()); });
  }
  if (!taken) {
    QLabel::mousePressEvent(event);
  }
}
