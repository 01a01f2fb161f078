#include "DesktopApplication.h"
#include "DesktopCanvas.h"
#include "MainMenuBar.h"
#include "PictureFolder.h"
#include "winMain.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The dark pixels of a painted hole near a point of the canvas, in logical
// pixels: their number and their centroid. Only the hole's own cell is looked
// at, half the distance to the next hole each way.
struct DarkSpot {
  double area = 0;
  QPointF centre;
};

DarkSpot DarkSpotAround(const QImage& image, QPointF point) {
  constexpr double kHalfCell = 27;
  constexpr double kDark = 0.3;
  const double density = image.devicePixelRatio();
  const QRect cell = QRectF(point * density - QPointF(kHalfCell, kHalfCell) * density,
                            QSizeF(2 * kHalfCell, 2 * kHalfCell) * density)
                         .toRect()
                         .intersected(image.rect());
  QPointF sum;
  int count = 0;
  for (int y = cell.top(); y <= cell.bottom(); ++y) {
    for (int x = cell.left(); x <= cell.right(); ++x) {
      if (image.pixelColor(x, y).lightnessF() < kDark) {
        sum += QPointF(x + 0.5, y + 0.5);
        ++count;
      }
    }
  }
  if (count == 0) {
    return {};
  }
  return {count / (density * density), sum / count / density};
}
}  // namespace

// The holes the player sees are painted into the board picture; the holes a
// dropped peg lands in are the main window's hole rectangles. The two must
// agree: the game is drawn with the real board picture and no pegs, and a
// painted hole must lie centred under every hole rectangle.
class tst_BoardHoles : public QObject {
  Q_OBJECT

private slots:
  void paintedHolesLieUnderTheHoles();
};

void tst_BoardHoles::paintedHolesLieUnderTheHoles() {
  class winMain* window = winMain();
  const QImage canvas = window->GameCanvas()->grab().toImage();
  QCOMPARE(canvas.devicePixelRatio(), qApp->devicePixelRatio());
  QCOMPARE(window->Holes().size(), size_t(15));
  // A painted hole is dark to about 16 pixels from its centre. Its walls are
  // lit from the top left, so its dark part sits a little up and left of its
  // centre; a picture laid out apart from the game is off by more.
  constexpr double kLeastArea = 600;
  constexpr double kMostOffCentre = 3.5;
  for (const Hole& hole : window->Holes()) {
    const QPointF centre = hole.GetBounds().center();
    const DarkSpot spot = DarkSpotAround(canvas, centre);
    const QString found = QStringLiteral("hole centred at %1,%2: dark area %3 centred at %4,%5")
                              .arg(centre.x())
                              .arg(centre.y())
                              .arg(spot.area)
                              .arg(spot.centre.x())
                              .arg(spot.centre.y());
    QVERIFY2(spot.area >= kLeastArea, qPrintable(found));
    QVERIFY2(qAbs(spot.centre.x() - centre.x()) <= kMostOffCentre, qPrintable(found));
    QVERIFY2(qAbs(spot.centre.y() - centre.y()) <= kMostOffCentre, qPrintable(found));
  }
}

// The real board picture, in both resolutions, alone in a folder: without a
// peg picture no peg is drawn over the holes.
int main(int argc, char** argv) {
  DesktopApplication application(argc, argv);
  application.SetMenuBar(MainMenuBar());
  QTemporaryDir folder;
  const QDir pictures(PictureFolder::Path());
  for (const QString& name : {QStringLiteral("PegBoardImage.png"), QStringLiteral("PegBoardImage@2x.png")}) {
    if (!folder.isValid() || !QFile::copy(pictures.filePath(name), QDir(folder.path()).filePath(name))) {
      qCritical("the board picture %s is not in %s", qPrintable(name), qPrintable(pictures.path()));
      return 1;
    }
  }
  PictureFolder::SetPath(folder.path());
  int result = 0;
  {
    tst_BoardHoles test;
    result = QTest::qExec(&test, argc, argv);
  }
  DesktopApplication::DeleteWindowsLeftBehind();
  return result;
}

#include "tst_boardholes.moc"
