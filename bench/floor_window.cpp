// The floor the game is measured against: a bare Qt Widgets window of the
// game's size, in one of two modes.
//   floor_window         a File/Help menu bar and one label; the floor of
//                        start-up and memory (bench/startup.sh).
//   floor_window --drag  one widget and no children; while the left button is
//                        held, a peg-sized picture follows the pointer with one
//                        immediate repaint per motion event of the area it left
//                        and entered, as the game's canvas does; the floor of a
//                        drag's CPU time per motion event (bench/drag.sh).
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>
#include <QWidget>

namespace {
constexpr int kPegSize = 38;  // the game's peg square

// A plain widget that draws one small picture and moves it under the pointer.
class PictureUnderPointer : public QWidget {
public:
  explicit PictureUnderPointer(const QSize& size) : mPicture(kPegSize, kPegSize) {
    setWindowTitle(QStringLiteral("Floor Window"));
    setFixedSize(size);
    // A shaded disc with soft edges, so it is blended over the background as the game's peg is.
    mPicture.fill(Qt::transparent);
    QPainter painter(&mPicture);
    painter.setRenderHint(QPainter::Antialiasing);
    QRadialGradient shade(QPointF(kPegSize * 0.4, kPegSize * 0.4), kPegSize * 0.6);
    shade.setColorAt(0, QColor(250, 225, 170));
    shade.setColorAt(1, QColor(120, 70, 20));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shade);
    painter.drawEllipse(QRectF(1, 1, kPegSize - 2, kPegSize - 2));
    mPlace = QRect(QPoint(), mPicture.size());
    mPlace.moveCenter(rect().center());
  }

protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).drawPixmap(mPlace.topLeft(), mPicture); }

  void mouseMoveEvent(QMouseEvent* event) override {
    if (!(event->buttons() & Qt::LeftButton)) {
      return;
    }
    const QRect left = mPlace;
    const QPoint pointer = event->position().toPoint();
    mPlace.moveTopLeft(pointer - QPoint(kPegSize / 2, kPegSize / 2));
    repaint(left.united(mPlace));
  }

private:
  QPixmap mPicture;
  QRect mPlace;
};

// The game's window: 600 x 500 of board under a menu bar with its menus.
QSize GameWindowSize() {
  QMenuBar menuBar;
  menuBar.addMenu(QStringLiteral("&File"));
  menuBar.addMenu(QStringLiteral("&Help"));
  return {600, 500 + menuBar.sizeHint().height()};
}
}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (QCoreApplication::arguments().contains(QStringLiteral("--drag"))) {
    PictureUnderPointer window(GameWindowSize());
    window.show();
    return application.exec();
  }
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Floor Window"));
  window.menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("E&xit"), &application,
                                                                 &QApplication::quit);
  window.menuBar()->addMenu(QStringLiteral("&Help"))->addAction(QStringLiteral("About"));
  auto* label = new QLabel(QStringLiteral("Welcome"), &window);
  label->setAlignment(Qt::AlignCenter);
  window.setCentralWidget(label);
  label->setFixedSize(600, 500);
  window.show();
  return application.exec();
}
