#include "DesktopWindow.h"

#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
constexpr int kFrameWidth = 4;

QString Describe(const QRect& window, const QRect& screen) {
  return QStringLiteral("window at %1,%2 size %3 x %4 on a screen area at %5,%6 size %7 x %8")
      .arg(window.x())
      .arg(window.y())
      .arg(window.width())
      .arg(window.height())
      .arg(screen.x())
      .arg(screen.y())
      .arg(screen.width())
      .arg(screen.height());
}

// A window of the main window's size: 600 x 500 under its menu bar.
class GameSizedWindow : public DesktopWindow {
protected:
  void Layout() override {
    SetWindowMenuBar(new QMenuBar);
    menuBar()->addMenu(QStringLiteral("&File"));
    SetContentSize(600, 500);
    SetResizable(false);
  }
};

// An application on an offscreen screen of the given place and size, at the
// given scale factor.
std::unique_ptr<QApplication> ApplicationOnScreen(const QTemporaryDir& folder, const QRect& screen, double scale) {
  const QString config = folder.filePath(QStringLiteral("screens.json"));
  QFile file(config);
  if (!file.open(QIODevice::WriteOnly)) {
    return nullptr;
  }
  file.write(QStringLiteral(R"({"screens": [{"name": "main", "x": %1, "y": %2, "width": %3, "height": %4}]})")
                 .arg(screen.x())
                 .arg(screen.y())
                 .arg(screen.width())
                 .arg(screen.height())
                 .toUtf8());
  file.close();
  qputenv("QT_SCALE_FACTOR", QByteArray::number(scale));
  // The application keeps argc and argv for its whole life.
  static QByteArray platform;
  static char program[] = "tst_windowplacement";
  static char option[] = "-platform";
  static char* argv[4] = {};
  // Qt takes the options it reads out of argv and argc.
  static int argc = 0;
  argc = 3;
  platform = "offscreen:configfile=" + QFile::encodeName(config);
  argv[0] = program;
  argv[1] = option;
  argv[2] = platform.data();
  return std::make_unique<QApplication>(argc, argv);
}
}  // namespace

// The window opens centred on the main screen where it fits. On a screen too
// small for it, its top-left corner stays on the screen, so that its title
// bar and its menus can still be reached.
class tst_WindowPlacement : public QObject {
  Q_OBJECT

private slots:
  void placement_data();
  void placement();
};

void tst_WindowPlacement::placement_data() {
  QTest::addColumn<QRect>("screen");
  QTest::addColumn<double>("scale");
  QTest::addColumn<QPoint>("topLeft");
  QTest::newRow("fits: centred") << QRect(0, 0, 1024, 768) << 1.0 << QPoint(-1, -1);
  QTest::newRow("fits on a second screen's place") << QRect(1920, 100, 1024, 768) << 1.0 << QPoint(-1, -1);
  QTest::newRow("320 x 240") << QRect(0, 0, 320, 240) << 1.0 << QPoint(0, 0);
  QTest::newRow("1280 x 1024 at three times") << QRect(0, 0, 1280, 1024) << 3.0 << QPoint(0, 0);
  QTest::newRow("wide enough, too low") << QRect(0, 0, 1600, 400) << 1.0 << QPoint(500, 0);
  QTest::newRow("high enough, too narrow") << QRect(0, 0, 500, 1000) << 1.0 << QPoint(0, -1);
  QTest::newRow("too small, away from the origin") << QRect(200, 100, 320, 240) << 1.0 << QPoint(200, 100);
}

// A coordinate of -1 in topLeft stands for "centred on that axis": within the
// width of a window frame, which is not known before the window is shown.
void tst_WindowPlacement::placement() {
  QFETCH(QRect, screen);
  QFETCH(double, scale);
  QFETCH(QPoint, topLeft);
  QTemporaryDir folder;
  QVERIFY(folder.isValid());
  const std::unique_ptr<QApplication> application = ApplicationOnScreen(folder, screen, scale);
  QVERIFY(application);
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  GameSizedWindow window;
  window.setAttribute(Qt::WA_DeleteOnClose, false);
  window.Construct();
  const QRect placed = window.frameGeometry();
  if (topLeft.x() == -1) {
    QVERIFY2(qAbs(placed.center().x() - area.center().x()) <= kFrameWidth, qPrintable(Describe(placed, area)));
  } else {
    QCOMPARE(placed.left(), topLeft.x());
  }
  if (topLeft.y() == -1) {
    QVERIFY2(qAbs(placed.center().y() - area.center().y()) <= kFrameWidth, qPrintable(Describe(placed, area)));
  } else {
    QCOMPARE(placed.top(), topLeft.y());
  }
}

QTEST_APPLESS_MAIN(tst_WindowPlacement)
#include "tst_windowplacement.moc"
