#include "DesktopLabel.h"

#include "UnhandledErrors.h"

#include <QMouseEvent>

DesktopLabel::DesktopLabel(QWidget* parent) : QLabel(parent) {}

void DesktopLabel::mousePressEvent(QMouseEvent* event) {
  bool taken = false;
  if (mMouseDown) {
    RunGuarded([&] { taken = mMouseDown(*this, event->position().x(), event->position().y()); });
  }
  if (!taken) {
    QLabel::mousePressEvent(event);
  }
}
