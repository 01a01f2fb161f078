// Linked only into the test twin of the game, never into orvane-peg. Once the
// event loop runs the main window is open. When ORVANE_CHOOSE_HOLE names a
// cell ("row,column"), the driver first chooses it as the hole that starts
// empty, with File, "Change Empty Peg" and a click on its peg. Then it leaves
// the game the way ORVANE_EXIT_BY names, as the player would: "FileQuit" chooses File,
// "E&xit"; "CloseButton" closes the main window from its title bar. Message
// boxes are printed instead of shown, so that none can wait for a click. At the
// end it reports a main window or menu bar that main() left undeleted, which
// the leak checker cannot see while static guarded pointers still name them.
#include "App.h"
#include "DesktopCanvas.h"
#include "DesktopWindow.h"
#include "ModalMessage.h"
#include "WindowRegistry.h"
#include "winMain.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <cstdio>

namespace {
void Print(const QString& line) {
  std::printf("%s\n", qPrintable(line));
  std::fflush(stdout);
}

QPointer<QWidget>& MainWindow() {
  static QPointer<QWidget> window;
  return window;
}

QPointer<QWidget>& MenuBar() {
  static QPointer<QWidget> bar;
  return bar;
}

void Fail(const QString& why) {
  Print(QStringLiteral("driver: ") + why);
  App()->Quit(3);
}

void Click(QWidget* widget, QPointF point) {
  for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent event(type, point, widget->mapToGlobal(point), Qt::LeftButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
  }
}

bool ChooseHole(class winMain* window, QMenuBar* bar) {
  const QList<QByteArray> cell = qgetenv("ORVANE_CHOOSE_HOLE").split(',');
  QAction* item = bar ? bar->findChild<QAction*>(QStringLiteral("FileChangeEmptyPeg")) : nullptr;
  const Hole* hole = window && cell.size() == 2 ? window->GetHoleAt(cell[0].toLongLong(), cell[1].toLongLong()) : nullptr;
  if (!item || !hole) {
    return false;
  }
  item->trigger();
  Click(window->GameCanvas(), hole->GetBounds().center());
  return true;
}

void LeaveTheGame() {
  DesktopWindow* window = WindowRegistry::Find(QStringLiteral("winMain.winMain"));
  QMenuBar* bar = App()->MenuBar();
  MainWindow() = window;
  MenuBar() = bar;
  if (qEnvironmentVariableIsSet("ORVANE_CHOOSE_HOLE") && !ChooseHole(qobject_cast<class winMain*>(window), bar)) {
    return Fail(QStringLiteral("no such hole to choose"));
  }
  const QByteArray way = qgetenv("ORVANE_EXIT_BY");
  if (way == "FileQuit") {
    QAction* item = bar ? bar->findChild<QAction*>(QStringLiteral("FileQuit")) : nullptr;
    if (!item) {
      return Fail(QStringLiteral("no FileQuit item"));
    }
    item->trigger();
  } else if (way == "CloseButton") {
    if (!window || !window->windowHandle() || !window->isVisible()) {
      return Fail(QStringLiteral("no main window open"));
    }
    // The path of the window manager's close request, not a direct QWidget::close().
    window->windowHandle()->close();
  } else {
    Fail(QStringLiteral("unknown way out: ") + QString::fromLocal8Bit(way));
  }
}

// Runs as the application object goes, after main() has done its cleaning up.
void CheckNothingLeftBehind() {
  if (MainWindow()) {
    Print(QStringLiteral("driver: the main window was left undeleted"));
  }
  if (MenuBar()) {
    Print(QStringLiteral("driver: the menu bar was left undeleted"));
  }
}

void InstallDriver() {
  ModalMessage::SetHandler([](const QString& text) { Print(QStringLiteral("message: ") + text); });
  qAddPostRoutine(CheckNothingLeftBehind);
  QTimer::singleShot(0, LeaveTheGame);
}
}  // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallDriver)
