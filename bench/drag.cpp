// The cost of one drag step on the game's canvas (the peg follows the pointer
// and the canvas repaints at once) against the floor of one immediate repaint
// of a bare widget of the canvas's size that draws one board-sized picture.
// Both are measured in one run, in alternating blocks, on the offscreen platform.
#include "BoardPictures.h"
#include "DesktopApplication.h"
#include "DesktopCanvas.h"
#include "MainMenuBar.h"
#include "winMain.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

class FloorCanvas : public QWidget {
public:
  explicit FloorCanvas(QPixmap picture) : mPicture(std::move(picture)) { resize(560, 400); }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.drawPixmap(90, 40, mPicture);
  }

private:
  QPixmap mPicture;
};

double Median(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  return samples[samples.size() / 2];
}

template <class Step>
void Sample(std::vector<double>& samples, int count, Step step) {
  for (int i = 0; i < count; ++i) {
    const auto start = Clock::now();
    step(i);
    samples.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
}
}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  DesktopApplication application(argc, argv);
  application.SetMenuBar(MainMenuBar());
  class winMain* window = winMain();
  DesktopCanvas* canvas = window->GameCanvas();

  QPixmap boardSized(PegBoardImage().size());
  boardSized.fill(Qt::darkYellow);
  FloorCanvas floor(boardSized);
  floor.show();
  if (!QTest::qWaitForWindowExposed(window) || !QTest::qWaitForWindowExposed(&floor)) {
    std::fprintf(stderr, "the windows did not show\n");
    return 1;
  }

  // Pick up the peg of cell (2, 0) and keep the button down.
  const QPointF grip(225, 240);
  QTest::mousePress(canvas, Qt::LeftButton, {}, grip.toPoint());

  std::vector<double> drag, repaint;
  const int blocks = 40, perBlock = 250;
  for (int block = 0; block < blocks; ++block) {
    Sample(drag, perBlock, [&](int i) {
      const QPointF at(100 + (i * 7) % 360, 60 + (i * 5) % 300);
      QMouseEvent move(QEvent::MouseMove, at, canvas->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, {});
      QCoreApplication::sendEvent(canvas, &move);
    });
    Sample(repaint, perBlock, [&](int) { floor.repaint(); });
  }
  QTest::mouseRelease(canvas, Qt::LeftButton, {}, grip.toPoint());

  const double dragMedian = Median(drag), floorMedian = Median(repaint);
  std::printf("drag step repaint on the offscreen platform vs one full repaint of a bare widget: %.1f us vs %.1f us, "
              "ratio %.2f (median of %zu each)\n",
              dragMedian, floorMedian, dragMedian / floorMedian, drag.size());
  delete window;
  return 0;
}
