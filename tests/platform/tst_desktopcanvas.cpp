#include "DesktopCanvas.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QStringList>
#include <QTest>

namespace {
// A shown canvas whose handlers write down each event they get.
class Fixture {
public:
  explicit Fixture(bool takePress) {
    canvas.resize(200, 200);
    canvas.BindMouseDown([this, takePress](DesktopCanvas&, int64_t x, int64_t y) {
      Write("down", x, y);
      return takePress;
    });
    canvas.BindMouseDrag([this](DesktopCanvas&, int64_t x, int64_t y) { Write("drag", x, y); });
    canvas.BindMouseUp([this](DesktopCanvas&, int64_t x, int64_t y) { Write("up", x, y); });
    canvas.BindMouseCancel([this](DesktopCanvas&) { log << QStringLiteral("cancel"); });
    canvas.show();
  }

  // Sends a mouse event at a fractional point, as a high-density screen reports it.
  void Send(QEvent::Type type, QPointF point, Qt::MouseButtons held) {
    QMouseEvent event(type, point, canvas.mapToGlobal(point), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      held, Qt::NoModifier, QPointingDevice::primaryPointingDevice());
    QApplication::sendEvent(&canvas, &event);
  }

  DesktopCanvas canvas;
  QStringList log;

private:
  void Write(const char* what, int64_t x, int64_t y) { log << QStringLiteral("%1 %2 %3").arg(what).arg(x).arg(y); }
};

// The ways a held press can lose its release.
enum class Loss { SecondPress, MoveWithoutButton, CanvasHidden, PopupMenu, ModalWindow };
}  // namespace

Q_DECLARE_METATYPE(Loss)

class tst_DesktopCanvas : public QObject {
  Q_OBJECT

private slots:
  void dragAndReleaseFollowOnlyATakenPress_data();
  void dragAndReleaseFollowOnlyATakenPress();
  void rightButtonIsIgnored();
  void doubleClickIsAPress();
  void coordinatesAreTruncatedTowardZero_data();
  void coordinatesAreTruncatedTowardZero();
  void lostReleaseCancelsThePress_data();
  void lostReleaseCancelsThePress();
  void nothingToCancelWithoutATakenPress();
  void focusElsewhereKeepsThePress();
};

void tst_DesktopCanvas::dragAndReleaseFollowOnlyATakenPress_data() {
  QTest::addColumn<bool>("takePress");
  QTest::addColumn<QStringList>("expected");
  QTest::newRow("taken") << true << QStringList{"down 10 20", "drag 30 40", "up 70 80"};
  QTest::newRow("not taken") << false << QStringList{"down 10 20"};
}

void tst_DesktopCanvas::dragAndReleaseFollowOnlyATakenPress() {
  QFETCH(bool, takePress);
  QFETCH(QStringList, expected);
  Fixture f(takePress);
  // The button is down, but it went down somewhere else: no drag.
  f.Send(QEvent::MouseMove, QPointF(5, 5), Qt::LeftButton);
  QCOMPARE(f.log, QStringList());

  QTest::mousePress(&f.canvas, Qt::LeftButton, {}, QPoint(10, 20));
  QTest::mouseMove(&f.canvas, QPoint(30, 40));
  QTest::mouseRelease(&f.canvas, Qt::LeftButton, {}, QPoint(70, 80));
  // After the release a move is no longer a drag.
  f.Send(QEvent::MouseMove, QPointF(90, 90), Qt::NoButton);

  QCOMPARE(f.log, expected);
}

void tst_DesktopCanvas::rightButtonIsIgnored() {
  Fixture f(true);
  QTest::mousePress(&f.canvas, Qt::RightButton, {}, QPoint(10, 20));
  QTest::mouseRelease(&f.canvas, Qt::RightButton, {}, QPoint(10, 20));
  QCOMPARE(f.log, QStringList());

  // Nor does a right button pressed during a left drag end it or start another.
  QTest::mousePress(&f.canvas, Qt::LeftButton, {}, QPoint(1, 2));
  QTest::mousePress(&f.canvas, Qt::RightButton, {}, QPoint(3, 4));
  QTest::mouseRelease(&f.canvas, Qt::RightButton, {}, QPoint(5, 6));
  QTest::mouseRelease(&f.canvas, Qt::LeftButton, {}, QPoint(7, 8));
  QCOMPARE(f.log, (QStringList{"down 1 2", "up 7 8"}));
}

void tst_DesktopCanvas::doubleClickIsAPress() {
  Fixture f(true);
  QTest::mousePress(&f.canvas, Qt::LeftButton, {}, QPoint(10, 20));
  QTest::mouseRelease(&f.canvas, Qt::LeftButton, {}, QPoint(10, 20));
  QTest::mouseDClick(&f.canvas, Qt::LeftButton, {}, QPoint(11, 21));
  QTest::mouseMove(&f.canvas, QPoint(15, 25));
  QTest::mouseRelease(&f.canvas, Qt::LeftButton, {}, QPoint(15, 25));
  QCOMPARE(f.log, (QStringList{"down 10 20", "up 10 20", "down 11 21", "drag 15 25", "up 15 25"}));
}

void tst_DesktopCanvas::coordinatesAreTruncatedTowardZero_data() {
  QTest::addColumn<QPointF>("point");
  QTest::addColumn<QString>("expected");
  QTest::newRow("fractions") << QPointF(10.7, 20.2) << QStringLiteral("10 20");
  QTest::newRow("just below zero") << QPointF(-0.5, -0.9) << QStringLiteral("0 0");
  QTest::newRow("negative") << QPointF(-3.6, 5.99) << QStringLiteral("-3 5");
}

void tst_DesktopCanvas::coordinatesAreTruncatedTowardZero() {
  QFETCH(QPointF, point);
  QFETCH(QString, expected);
  Fixture f(true);
  f.Send(QEvent::MouseButtonPress, point, Qt::LeftButton);
  f.Send(QEvent::MouseMove, point, Qt::LeftButton);
  f.Send(QEvent::MouseButtonRelease, point, Qt::NoButton);
  QCOMPARE(f.log, (QStringList{"down " + expected, "drag " + expected, "up " + expected}));
}

void tst_DesktopCanvas::lostReleaseCancelsThePress_data() {
  QTest::addColumn<Loss>("loss");
  QTest::addColumn<QStringList>("expected");
  const QStringList held{"down 10 20", "drag 30 40", "cancel"};
  QTest::newRow("a second press") << Loss::SecondPress << held + QStringList{"down 50 60", "drag 70 80", "up 70 80"};
  QTest::newRow("a move without the button") << Loss::MoveWithoutButton << held;
  QTest::newRow("the canvas hidden") << Loss::CanvasHidden << held;
  QTest::newRow("a popup menu") << Loss::PopupMenu << held;
  QTest::newRow("a modal window opened") << Loss::ModalWindow << held;
}

// The press ends once, at the loss; a release that comes after all is no
// longer its release.
void tst_DesktopCanvas::lostReleaseCancelsThePress() {
  QFETCH(Loss, loss);
  QFETCH(QStringList, expected);
  Fixture f(true);
  QVERIFY(QTest::qWaitForWindowActive(&f.canvas));
  QMenu menu;
  menu.addAction(QStringLiteral("Nothing"));
  QWidget other;

  QTest::mousePress(&f.canvas, Qt::LeftButton, {}, QPoint(10, 20));
  QTest::mouseMove(&f.canvas, QPoint(30, 40));
  switch (loss) {
    case Loss::SecondPress:
      QTest::mousePress(&f.canvas, Qt::LeftButton, {}, QPoint(50, 60));
      break;
    case Loss::MoveWithoutButton:
      f.Send(QEvent::MouseMove, QPointF(50, 60), Qt::NoButton);
      break;
    case Loss::CanvasHidden:
      f.canvas.hide();
      break;
    case Loss::PopupMenu:
      menu.popup(f.canvas.mapToGlobal(QPoint(50, 60)));
      QCOMPARE(QApplication::activePopupWidget(), &menu);
      // The windowing system gives the open menu the input focus a moment later.
      QVERIFY(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == menu.windowHandle(); }));
      break;
    case Loss::ModalWindow:
      // Qt keeps every mouse event from a window that a modal one blocks.
      other.setWindowModality(Qt::ApplicationModal);
      other.show();
      QCOMPARE(QGuiApplication::modalWindow(), other.windowHandle());
      break;
  }
  // Anything the canvas still gets of the gesture.
  f.Send(QEvent::MouseMove, QPointF(70, 80), Qt::LeftButton);
  f.Send(QEvent::MouseButtonRelease, QPointF(70, 80), Qt::NoButton);
  menu.close();

  QCOMPARE(f.log, expected);
}

void tst_DesktopCanvas::nothingToCancelWithoutATakenPress() {
  Fixture f(false);
  QVERIFY(QTest::qWaitForWindowActive(&f.canvas));
  QTest::mousePress(&f.canvas, Qt::LeftButton, {}, QPoint(10, 20));
  f.Send(QEvent::MouseMove, QPointF(50, 60), Qt::NoButton);
  QTest::mousePress(&f.canvas, Qt::LeftButton, {}, QPoint(30, 40));
  f.canvas.hide();
  QCOMPARE(f.log, (QStringList{"down 10 20", "down 30 40"}));
}

// The window that got the press keeps the pointer until its release, whichever
// window has the keyboard: the drag goes on and the release is the press's own.
void tst_DesktopCanvas::focusElsewhereKeepsThePress() {
  Fixture f(true);
  QVERIFY(QTest::qWaitForWindowActive(&f.canvas));
  QWidget other;

  QTest::mousePress(&f.canvas, Qt::LeftButton, {}, QPoint(10, 20));
  QTest::mouseMove(&f.canvas, QPoint(30, 40));
  other.show();
  other.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&other));
  QTest::mouseMove(&f.canvas, QPoint(50, 60));
  QTest::mouseRelease(&f.canvas, Qt::LeftButton, {}, QPoint(70, 80));

  QCOMPARE(f.log, (QStringList{"down 10 20", "drag 30 40", "drag 50 60", "up 70 80"}));
}

QTEST_MAIN(tst_DesktopCanvas)
#include "tst_desktopcanvas.moc"
