#include "App.h"
#include "DesktopWindow.h"
#include "GameSettings.h"
#include "MainMenuBar.h"
#include "ModalMessage.h"
#include "Startup.h"
#include "WindowRegistry.h"
#include "winMain.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <optional>

namespace {
QStringList VisibleMenus(const QMenuBar* bar) {
  QStringList names;
  for (const QAction* menu : bar->actions()) {
    if (menu->isVisible()) {
      names << menu->objectName();
    }
  }
  return names;
}

// An icon as drawn at one size, in a form that compares pixel for pixel.
QImage Drawn(const QIcon& icon, int size) {
  return icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage IconFile(int size) {
  return QImage(QStringLiteral(ORVANE_ICON_FOLDER "/orvane-peg-%1.png").arg(size))
      .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// What the start-up left on screen, as seen from inside the running event loop.
struct FirstLook {
  bool windowOpen = false;
  QStringList appMenus;
  QStringList windowMenus;
  bool oneSharedBar = false;
  std::optional<Board> board;
  QImage windowIcon;
};
}  // namespace

class tst_App : public QObject {
  Q_OBJECT

private slots:
  void versionData();
  void accessorGivesTheApplication();
  void desktopKnowsTheProgramByItsIcon();
  void startUpLoadsSettingsHidesEditAndOpensTheGame();  // ends the application: keep it last
};

void tst_App::versionData() {
  class App* app = App();
  QCOMPARE(app->MajorVersion(), 2);
  QCOMPARE(app->MinorVersion(), 0);
  QCOMPARE(app->BugVersion(), 0);
  QCOMPARE(app->NonReleaseVersion(), 0);
  QCOMPARE(app->StageCode(), 0);
  QCOMPARE(app->LongVersion(), QStringLiteral("Orvane Software"));
  QCOMPARE(app->Version(), QStringLiteral("2.0.0.0"));
  QVERIFY(app->Description().isEmpty());
  QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral("2.0.0.0"));
  QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Orvane Peg"));
}

void tst_App::accessorGivesTheApplication() {
  QCOMPARE(static_cast<QCoreApplication*>(App()), QCoreApplication::instance());
  QCOMPARE(App()->MenuBar(), static_cast<QMenuBar*>(MainMenuBar()));
  QCOMPARE(EditMenu(), MainMenuBar()->findChild<QAction*>(QStringLiteral("EditMenu")));
}

void tst_App::desktopKnowsTheProgramByItsIcon() {
  // The name of the installed desktop entry, to which the desktop matches the windows.
  QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("orvane-peg"));
  const QIcon icon = QApplication::windowIcon();
  QVERIFY(!icon.isNull());
  for (const int size : {16, 32, 48, 64}) {
    QCOMPARE(Drawn(icon, size), IconFile(size));
  }
}

void tst_App::startUpLoadsSettingsHidesEditAndOpensTheGame() {
  // Stored by an earlier run; only the opening step's load can bring it in.
  const QString settings = GameSettings::GetPreferencesFile();
  QDir().mkpath(QFileInfo(settings).absolutePath());
  QFile file(settings);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(R"({"EmptyPegRow":3,"EmptyPegColumn":1})");
  file.close();
  QCOMPARE(GameSettings::EmptyPegRow(), 0);

  QStringList messages;
  ModalMessage::SetHandler([&](const QString& text) { messages << text; });
  class App* app = App();
  FirstLook seen;
  QTimer::singleShot(0, app, [&] {
    DesktopWindow* window = WindowRegistry::Find(QStringLiteral("winMain.winMain"));
    seen.windowOpen = window && window->isVisible();
    if (!seen.windowOpen) {
      app->Quit(5);
      return;
    }
    seen.appMenus = VisibleMenus(app->MenuBar());
    seen.windowMenus = VisibleMenus(window->WindowMenuBar());
    seen.oneSharedBar = window->WindowMenuBar() == app->MenuBar();
    seen.board = static_cast<class winMain*>(window)->GameBoard();
    seen.windowIcon = Drawn(window->windowHandle()->icon(), 32);
    window->windowHandle()->close();
  });

  QCOMPARE(RunApplication(*app), 0);

  QCOMPARE(messages, QStringList());
  QVERIFY(seen.windowOpen);
  const QStringList fileAndHelp{QStringLiteral("FileMenu"), QStringLiteral("HelpMenu")};
  QCOMPARE(seen.appMenus, fileAndHelp);
  QCOMPARE(seen.windowMenus, fileAndHelp);
  QVERIFY(seen.oneSharedBar);
  QVERIFY(seen.board);
  QVERIFY(!seen.board->IsOccupied(Position(3, 1)));
  QVERIFY(seen.board->IsOccupied(Position(0, 0)));
  QCOMPARE(seen.board->GetNumberOfPegs(), 14);
  QCOMPARE(seen.windowIcon, IconFile(32));
}

int main(int argc, char** argv) {
  const std::unique_ptr<class App> app = NewAppInstance(argc, argv);
  tst_App test;
  return QTest::qExec(&test, argc, argv);
}
#include "tst_app.moc"
