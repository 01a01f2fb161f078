#include "DesktopTextArea.h"

#include <QByteArray>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextDocument>
#include <QUrl>
#include <QVariant>

namespace {
// Tab and Shift+Tab as they move the focus between a window's controls; with
// Ctrl or Alt they are other keys.
bool IsFocusKey(const QKeyEvent& event) {
  return (event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab) &&
         !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

// The picture that a "data:" address carries in itself, or a null picture.
QImage PictureInAddress(const QUrl& address) {
  const QByteArray path = address.path(QUrl::FullyEncoded).toLatin1();
  const qsizetype comma = path.indexOf(',');
  if (comma < 0) {
    return {};
  }
  const QByteArray bytes = QByteArray::fromPercentEncoding(path.sliced(comma + 1));
  return QImage::fromData(path.first(comma).toLower().endsWith(";base64") ? QByteArray::fromBase64(bytes) : bytes);
}

// Stands for every picture the text may not read. Never null: a null picture
// would send Qt to read the file itself.
QImage NoPicture() {
  QImage picture(1, 1, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  return picture;
}
}  // namespace

DesktopTextArea::DesktopTextArea(QWidget* parent) : QTextEdit(parent) {}

void DesktopTextArea::insertFromMimeData(const QMimeData* source) {
  if (!source || source->formats().isEmpty()) {
    return;
  }
  QTextEdit::insertFromMimeData(source);
}

// Qt has already offered these keys to the window's focus chain; they reach
// the text only when no other control would take the focus.
void DesktopTextArea::keyPressEvent(QKeyEvent* event) {
  if (tabChangesFocus() && IsFocusKey(*event)) {
    event->accept();
    return;
  }
  QTextEdit::keyPressEvent(event);
}

// Whatever is answered here, the document takes as it is: only an empty
// answer sends it on to read the address as a file.
QVariant DesktopTextArea::loadResource(int type, const QUrl& name) {
  if (type != QTextDocument::ImageResource) {
    return QByteArray();
  }
  const QImage carried = name.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) == 0
                             ? PictureInAddress(name)
                             : QImage();
  return carried.isNull() ? NoPicture() : carried;
}
