#include "DesktopWindow.h"

#include <QStringList>
#include <QTest>

namespace {
// Writes down each construction step as it runs, with what the step could see.
class LoggingWindow : public DesktopWindow {
public:
  explicit LoggingWindow(bool visibleWhenBuilt) : mVisibleWhenBuilt(visibleWhenBuilt) {}

  QStringList log;

protected:
  void Layout() override {
    log << QStringLiteral("Layout");
    SetContentSize(200, 100);
    SetVisibleWhenBuilt(mVisibleWhenBuilt);
  }
  void CreateControls() override {
    log << QStringLiteral("CreateControls");
    AddControl(QStringLiteral("Label"), new QWidget);
  }
  void AddMenuHandlers() override { log << QStringLiteral("AddMenuHandlers"); }
  void Event_Opening() override {
    // Opening relies on the controls being there and the window not yet shown.
    log << QStringLiteral("Opening");
    if (FindControl<QWidget>(QStringLiteral("Label"))) {
      log << QStringLiteral("control found");
    }
    if (isVisible()) {
      log << QStringLiteral("already visible");
    }
  }

private:
  bool mVisibleWhenBuilt;
};
}  // namespace

class tst_DesktopWindow : public QObject {
  Q_OBJECT

private slots:
  void constructionRunsTheHooksInOrderThenShows_data();
  void constructionRunsTheHooksInOrderThenShows();
  void anchoredControlsFollowAResize_data();
  void anchoredControlsFollowAResize();
};

void tst_DesktopWindow::constructionRunsTheHooksInOrderThenShows_data() {
  QTest::addColumn<bool>("visibleWhenBuilt");
  QTest::newRow("visible when built") << true;
  QTest::newRow("hidden when built") << false;
}

void tst_DesktopWindow::constructionRunsTheHooksInOrderThenShows() {
  QFETCH(bool, visibleWhenBuilt);
  LoggingWindow window(visibleWhenBuilt);
  window.setAttribute(Qt::WA_DeleteOnClose, false);
  QVERIFY(window.log.isEmpty());

  window.Construct();

  const QStringList expected{QStringLiteral("Layout"), QStringLiteral("CreateControls"),
                             QStringLiteral("AddMenuHandlers"), QStringLiteral("Opening"),
                             QStringLiteral("control found")};
  QCOMPARE(window.log, expected);
  QCOMPARE(window.isVisible(), visibleWhenBuilt);
}

void tst_DesktopWindow::anchoredControlsFollowAResize_data() {
  QTest::addColumn<int>("edges");
  QTest::addColumn<QRect>("expected");  // after the content grows by 100 x 50 from 200 x 100

  const QRect start(40, 20, 60, 30);  // 100 from the right edge, 50 from the bottom
  QTest::newRow("all edges: grows") << int(Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge)
                                    << QRect(40, 20, 160, 80);
  QTest::newRow("right and bottom: moves") << int(Qt::RightEdge | Qt::BottomEdge) << start.translated(100, 50);
  QTest::newRow("left and right: widens only") << int(Qt::LeftEdge | Qt::RightEdge) << QRect(40, 20, 160, 30);
  QTest::newRow("left and top: stays") << int(Qt::LeftEdge | Qt::TopEdge) << start;
  QTest::newRow("no edge: stays") << 0 << start;
}

void tst_DesktopWindow::anchoredControlsFollowAResize() {
  QFETCH(int, edges);
  QFETCH(QRect, expected);

  DesktopWindow window;
  window.setAttribute(Qt::WA_DeleteOnClose, false);
  window.SetContentSize(200, 100);
  window.SetResizable(true);
  auto* control = new QWidget;
  control->setGeometry(40, 20, 60, 30);
  window.AddControl(QStringLiteral("Control"), control);
  window.Anchor(control, Qt::Edges(edges));
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QCOMPARE(window.Content()->size(), QSize(200, 100));

  window.resize(window.size() + QSize(100, 50));

  QCOMPARE(window.Content()->size(), QSize(300, 150));
  QCOMPARE(control->geometry(), expected);
}

QTEST_MAIN(tst_DesktopWindow)
#include "tst_desktopwindow.moc"
