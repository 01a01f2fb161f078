#pragma once

#include <QTextEdit>

class QKeyEvent;
class QMimeData;
class QUrl;
class QVariant;

// A multi-line, scrolling text area the user can type and paste styled text
// into.
// - A paste that carries nothing is dropped: on X11 a paste with nothing
//   copied still arrives, as data without a single format, and Qt 6.4's text
//   edit reads the first format of whatever it is handed without looking
//   whether there is one.
// - While Tab changes the focus, Tab never types a tab character, not even
//   where the window has nowhere else to put the focus.
// - The text reads nothing from outside itself: pasted markup may name any
//   file (a pipe that never answers, a device without end), and the text edit
//   would read it on the spot to show it.
class DesktopTextArea : public QTextEdit {
  Q_OBJECT
public:
  explicit DesktopTextArea(QWidget* parent = nullptr);

protected:
  // Every paste ends here: the paste keys, the middle-button paste of the
  // selection, a drop, and the paste slot itself.
  void insertFromMimeData(const QMimeData* source) override;
  void keyPressEvent(QKeyEvent* event) override;
  QVariant loadResource(int type, const QUrl& name) override;
};
