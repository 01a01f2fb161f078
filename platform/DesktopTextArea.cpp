#include "DesktopTextArea.h"

#include <QMimeData>

DesktopTextArea::DesktopTextArea(QWidget* parent) : QTextEdit(parent) {}

void DesktopTextArea::insertFromMimeData(const QMimeData* source) {
  if (!source || source->formats().isEmpty()) {
    return;
  }
  QTextEdit::insertFromMimeData(source);
}
