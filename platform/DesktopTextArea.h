#pragma once

#include <QTextEdit>

class QMimeData;

// A multi-line, scrolling text area the user can type into. A paste that
// carries nothing is dropped: on X11 a paste with nothing copied still arrives,
// as data without a single format, and Qt 6.4's text edit reads the first
// format of whatever it is handed without looking whether there is one.
class DesktopTextArea : public QTextEdit {
  Q_OBJECT
public:
  explicit DesktopTextArea(QWidget* parent = nullptr);

protected:
  // Every paste ends here: the paste keys, the middle-button paste of the
  // selection, a drop, and the paste slot itself.
  void insertFromMimeData(const QMimeData* source) override;
};
