#include "DesktopTextArea.h"

#include <QApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

// Tab in a text area that passes the focus on: where the window has another
// control to take it, the focus moves there; where Tab is a character of the
// text, it is typed.
class tst_DesktopTextArea : public QObject {
  Q_OBJECT

private slots:
  void tabKeys_data();
  void tabKeys();
};

void tst_DesktopTextArea::tabKeys_data() {
  QTest::addColumn<bool>("tabChangesFocus");
  QTest::addColumn<QString>("keys");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<bool>("focusMoved");

  QTest::newRow("Tab to the next control") << true << "Tab" << "" << true;
  QTest::newRow("Shift+Tab to the control before") << true << "Shift+Backtab" << "" << true;
  QTest::newRow("Tab as a character") << false << "Tab" << "\t" << false;
}

void tst_DesktopTextArea::tabKeys() {
  QFETCH(bool, tabChangesFocus);
  QFETCH(QString, keys);
  QFETCH(QString, typed);
  QFETCH(bool, focusMoved);

  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* text = new DesktopTextArea;
  auto* field = new QLineEdit;
  layout->addWidget(text);
  layout->addWidget(field);
  text->setTabChangesFocus(tabChangesFocus);
  window.show();
  QApplication::setActiveWindow(&window);
  QVERIFY(QTest::qWaitForWindowActive(&window));
  text->setFocus();
  QCOMPARE(QApplication::focusWidget(), text);

  const QKeySequence sequence(keys);
  for (int key = 0; key < sequence.count(); ++key) {
    QTest::keyClick(static_cast<QWidget*>(nullptr), sequence[key].key(), sequence[key].keyboardModifiers());
  }

  QCOMPARE(text->toPlainText(), typed);
  QCOMPARE(QApplication::focusWidget(), focusMoved ? static_cast<QWidget*>(field) : text);
}

QTEST_MAIN(tst_DesktopTextArea)
#include "tst_desktoptextarea.moc"
