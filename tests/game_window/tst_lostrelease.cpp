#include "GameWindowTestMain.h"
#include "Player.h"

#include "DesktopLabel.h"
#include "ModalMessage.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QWindow>

using namespace Player;

namespace {
const QString kInstructions =
    QStringLiteral("Click and drag pegs to jump over other pegs. Goal: Leave only one peg!");
const QString kChoosingPrompt = QStringLiteral("Click on the peg that you want to be removed from the board.");

// Off the board, but still on the canvas.
const QPoint kOffTheBoard(30, 30);
const QPoint kNoPegThere(520, 30);

// The ways a held press loses its release to the canvas.
enum class Loss { FileMenu, PopupMenu, ModalWindow, Minimised, Hidden, MoveWithoutButton, PressOnNoPeg };

// A main window of its own that leaves the shared menu bar to the real one.
class SecondWindow : public winMain {
protected:
  void Layout() override {}
};
}  // namespace

Q_DECLARE_METATYPE(Loss)

// A peg picked and dragged off the board whose release never reaches the
// canvas goes back to its hole, and the next press is a press like any other.
// The mouse goes through the window, as the windowing system's events do, so
// Qt itself decides which widget gets each of them.
class tst_LostRelease : public QObject {
  Q_OBJECT

private slots:
  void initTestCase();
  void init();
  void cleanup();

  void lostReleaseSendsThePegHome_data();
  void lostReleaseSendsThePegHome();
  void lostReleaseWhileChoosingStoresNothing_data();
  void lostReleaseWhileChoosingStoresNothing();
  void newPressWhileHeldPicksItsOwnPeg();
  void focusElsewhereKeepsTheDrag_data();
  void focusElsewhereKeepsTheDrag();
  void windowDeletedWhileAPegIsHeld();

private:
  QPoint InWindow(QPoint canvasPoint) const;
  void Press(QPoint canvasPoint);
  void MoveTo(QPoint canvasPoint);
  void Release(QPoint canvasPoint);
  // The release happens over some other window, which gets it instead.
  void ReleaseElsewhere();
  void ShowAgain();

  void PickAndDragOffTheBoard(int64_t row, int64_t column);
  void LosePress(Loss loss);
  // Every peg that the board says is there rests on its hole, and no other.
  void VerifyPegsAtRest(const Board& board);

  class winMain* mWindow = nullptr;
  QWidget mElsewhere;
  QStringList mMessages;
};

void tst_LostRelease::initTestCase() {
  ModalMessage::SetHandler([this](const QString& text) { mMessages << text; });
  QFile::remove(GameSettings::GetPreferencesFile());
  mWindow = winMain();
  QVERIFY(QTest::qWaitForWindowExposed(mWindow));
  mElsewhere.setWindowTitle(QStringLiteral("Another window"));
  mElsewhere.resize(200, 100);
}

// Each case starts from the same game, with no press held over from the last.
void tst_LostRelease::init() {
  QMouseEvent letGo(QEvent::MouseButtonRelease, kNoPegThere, mWindow->GameCanvas()->mapToGlobal(kNoPegThere),
                    Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(mWindow->GameCanvas(), &letGo);
  NewGameWithEmptyHole(0, 0);
}

void tst_LostRelease::cleanup() {
  QCOMPARE(mMessages, QStringList());
  QCOMPARE(QApplication::activePopupWidget(), nullptr);
  mElsewhere.hide();
  if (!mWindow->isActiveWindow()) {
    ShowAgain();
  }
}

QPoint tst_LostRelease::InWindow(QPoint canvasPoint) const {
  return mWindow->GameCanvas()->mapTo(mWindow, canvasPoint);
}

void tst_LostRelease::Press(QPoint canvasPoint) {
  QTest::mousePress(mWindow->windowHandle(), Qt::LeftButton, {}, InWindow(canvasPoint));
}

void tst_LostRelease::MoveTo(QPoint canvasPoint) { QTest::mouseMove(mWindow->windowHandle(), InWindow(canvasPoint)); }

void tst_LostRelease::Release(QPoint canvasPoint) {
  QTest::mouseRelease(mWindow->windowHandle(), Qt::LeftButton, {}, InWindow(canvasPoint));
}

void tst_LostRelease::ReleaseElsewhere() { QTest::mouseRelease(&mElsewhere, Qt::LeftButton); }

void tst_LostRelease::ShowAgain() {
  mWindow->showNormal();
  mWindow->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(mWindow));
  // Qt draws a window shown again at the next turn of the event loop.
  QCoreApplication::processEvents();
}

void tst_LostRelease::PickAndDragOffTheBoard(int64_t row, int64_t column) {
  Press(HoleCentre(*mWindow, row, column));
  MoveTo(kOffTheBoard + QPoint(40, 40));
  MoveTo(kOffTheBoard);
  QVERIFY(mWindow->SelectedPeg());
  QCOMPARE(mWindow->GetPegAt(row, column)->GetBounds().center().toPoint(), kOffTheBoard);
}

void tst_LostRelease::LosePress(Loss loss) {
  switch (loss) {
    case Loss::FileMenu: {
      QTest::keyClick(mWindow, Qt::Key_F, Qt::AltModifier);
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      QVERIFY(menu);
      QCOMPARE(menu->menuAction()->objectName(), QStringLiteral("FileMenu"));
      // The open menu has the mouse now: Qt hands it the release, not the canvas.
      Release(kOffTheBoard);
      QTest::keyClick(menu, Qt::Key_Escape);
      break;
    }
    case Loss::PopupMenu: {
      QMenu menu(mWindow);
      menu.addAction(QStringLiteral("Nothing"));
      menu.popup(mWindow->GameCanvas()->mapToGlobal(kOffTheBoard + QPoint(100, 100)));
      QCOMPARE(QApplication::activePopupWidget(), &menu);
      Release(kOffTheBoard);
      QTest::keyClick(&menu, Qt::Key_Escape);
      break;
    }
    case Loss::ModalWindow: {
      // A window of the program's own that blocks the game, as a message box
      // does. The release still comes to the game window, which holds the
      // pointer, but Qt keeps the mouse events of a blocked window to itself.
      QWidget modal;
      modal.setWindowModality(Qt::ApplicationModal);
      modal.show();
      QCOMPARE(QGuiApplication::modalWindow(), modal.windowHandle());
      Release(kOffTheBoard);
      modal.hide();
      ShowAgain();
      break;
    }
    case Loss::Minimised:
      mWindow->showMinimized();
      // The windowing system's word that the window is minimised comes later.
      QCoreApplication::processEvents();
      ReleaseElsewhere();
      ShowAgain();
      break;
    case Loss::Hidden:
      mWindow->hide();
      ReleaseElsewhere();
      ShowAgain();
      break;
    case Loss::MoveWithoutButton: {
      ReleaseElsewhere();
      // The pointer comes back over the canvas with no button held.
      const QPoint back = kOffTheBoard + QPoint(5, 5);
      QMouseEvent move(QEvent::MouseMove, back, mWindow->GameCanvas()->mapToGlobal(back), Qt::NoButton, Qt::NoButton,
                       Qt::NoModifier);
      QApplication::sendEvent(mWindow->GameCanvas(), &move);
      break;
    }
    case Loss::PressOnNoPeg:
      Press(kNoPegThere);
      QVERIFY(!mWindow->SelectedPeg());
      Release(kNoPegThere);
      break;
  }
}

void tst_LostRelease::VerifyPegsAtRest(const Board& board) {
  const bool choosing = mWindow->CurrentMode() == winMain::ChoosingMode;
  for (int64_t row = 0; row < 5; ++row) {
    for (int64_t column = 0; column <= row; ++column) {
      const Peg* peg = mWindow->GetPegAt(row, column);
      QCOMPARE(!peg->IsEmpty(), choosing || board.IsOccupied(Position(row, column)));
      if (!peg->IsEmpty()) {
        QCOMPARE(peg->GetBounds(), mWindow->GetHoleAt(row, column)->GetBounds());
      }
    }
  }
}

void tst_LostRelease::lostReleaseSendsThePegHome_data() {
  QTest::addColumn<Loss>("loss");
  QTest::newRow("File menu opened with Alt+F") << Loss::FileMenu;
  QTest::newRow("a popup menu") << Loss::PopupMenu;
  QTest::newRow("a modal window opened") << Loss::ModalWindow;
  QTest::newRow("window minimised") << Loss::Minimised;
  QTest::newRow("window hidden") << Loss::Hidden;
  QTest::newRow("a move without the button") << Loss::MoveWithoutButton;
  QTest::newRow("a new press on no peg") << Loss::PressOnNoPeg;
}

// No jump, no verdict, nothing stored: the peg is back where it was picked and
// the screen shows it there. Then (2, 2) jumps to the apex, and only that.
void tst_LostRelease::lostReleaseSendsThePegHome() {
  QFETCH(Loss, loss);
  const Board start(0, 0);
  const QByteArray settings = SettingsFileText();
  const QImage shownBefore = ShownOnScreen(*mWindow);

  PickAndDragOffTheBoard(2, 0);
  LosePress(loss);
  if (QTest::currentTestFailed()) {
    return;
  }

  QVERIFY(!mWindow->SelectedPeg());
  QCOMPARE(Detail::Occupancy(*mWindow->GameBoard()), Detail::Occupancy(start));
  VerifyPegsAtRest(start);
  QCOMPARE(mWindow->MessageLabel()->text(), kInstructions);
  QCOMPARE(SettingsFileText(), settings);
  QCOMPARE(ShownOnScreen(*mWindow), shownBefore);

  Press(HoleCentre(*mWindow, 2, 2));
  QVERIFY(mWindow->SelectedPeg() == Position(2, 2));
  MoveTo(HoleCentre(*mWindow, 1, 1));
  MoveTo(HoleCentre(*mWindow, 0, 0));
  Release(HoleCentre(*mWindow, 0, 0));

  Board expected = start;
  QVERIFY(expected.MakeMove(Position(2, 2), Position(0, 0)));
  QCOMPARE(Detail::Occupancy(*mWindow->GameBoard()), Detail::Occupancy(expected));
  VerifyPegsAtRest(expected);
  QVERIFY(!mWindow->SelectedPeg());
}

void tst_LostRelease::lostReleaseWhileChoosingStoresNothing_data() { lostReleaseSendsThePegHome_data(); }

// The lost release stores nothing and leaves the choice open; the next click
// stores its own peg.
void tst_LostRelease::lostReleaseWhileChoosingStoresNothing() {
  QFETCH(Loss, loss);
  Choose("FileChangeEmptyPeg");
  const QByteArray settings = SettingsFileText();
  QVERIFY(!settings.isEmpty());

  PickAndDragOffTheBoard(2, 0);
  LosePress(loss);
  if (QTest::currentTestFailed()) {
    return;
  }

  QVERIFY(!mWindow->SelectedPeg());
  QCOMPARE(SettingsFileText(), settings);
  QCOMPARE(GameSettings::EmptyPegRow(), int64_t(0));
  QCOMPARE(GameSettings::EmptyPegColumn(), int64_t(0));
  QCOMPARE(mWindow->CurrentMode(), winMain::ChoosingMode);
  QCOMPARE(mWindow->MessageLabel()->text(), kChoosingPrompt);
  VerifyPegsAtRest(Board(0, 0));

  Press(HoleCentre(*mWindow, 4, 4));
  Release(HoleCentre(*mWindow, 4, 4));

  QCOMPARE(GameSettings::EmptyPegRow(), int64_t(4));
  QCOMPARE(GameSettings::EmptyPegColumn(), int64_t(4));
  QCOMPARE(mWindow->CurrentMode(), winMain::PlayMode);
  VerifyPegsAtRest(Board(4, 4));
}

// The second press ends the first one's drag and picks its own peg, which is
// the one that jumps.
void tst_LostRelease::newPressWhileHeldPicksItsOwnPeg() {
  PickAndDragOffTheBoard(2, 0);
  Press(HoleCentre(*mWindow, 2, 2));
  QVERIFY(mWindow->SelectedPeg() == Position(2, 2));
  QCOMPARE(mWindow->GetPegAt(2, 0)->GetBounds(), mWindow->GetHoleAt(2, 0)->GetBounds());
  MoveTo(HoleCentre(*mWindow, 0, 0));
  Release(HoleCentre(*mWindow, 0, 0));

  Board expected(0, 0);
  QVERIFY(expected.MakeMove(Position(2, 2), Position(0, 0)));
  QCOMPARE(Detail::Occupancy(*mWindow->GameBoard()), Detail::Occupancy(expected));
  VerifyPegsAtRest(expected);
}

void tst_LostRelease::focusElsewhereKeepsTheDrag_data() {
  QTest::addColumn<bool>("choosing");
  QTest::newRow("playing") << false;
  QTest::newRow("choosing the empty hole") << true;
}

// Another window takes the input focus in the middle of the drag, as a program
// that opens one does. The game window keeps the pointer all the same: the
// peg goes on following it, and the release is the drag's own.
void tst_LostRelease::focusElsewhereKeepsTheDrag() {
  QFETCH(bool, choosing);
  if (choosing) {
    Choose("FileChangeEmptyPeg");
  }
  const QByteArray settings = SettingsFileText();

  Press(HoleCentre(*mWindow, 2, 0));
  MoveTo(HoleCentre(*mWindow, 1, 0));
  mElsewhere.show();
  mElsewhere.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&mElsewhere));
  QCOMPARE(QGuiApplication::focusWindow(), mElsewhere.windowHandle());
  MoveTo(HoleCentre(*mWindow, 0, 0));
  QVERIFY(mWindow->SelectedPeg() == Position(2, 0));
  QCOMPARE(mWindow->GetPegAt(2, 0)->GetBounds().center().toPoint(), HoleCentre(*mWindow, 0, 0));
  Release(HoleCentre(*mWindow, 0, 0));

  QVERIFY(!mWindow->SelectedPeg());
  QCOMPARE(mWindow->CurrentMode(), winMain::PlayMode);
  QCOMPARE(mWindow->MessageLabel()->text(), kInstructions);
  if (choosing) {
    // The picked peg's hole is stored and the new game starts without it.
    QCOMPARE(GameSettings::EmptyPegRow(), int64_t(2));
    QCOMPARE(GameSettings::EmptyPegColumn(), int64_t(0));
    QVERIFY(SettingsFileText() != settings);
    QCOMPARE(Detail::Occupancy(*mWindow->GameBoard()), Detail::Occupancy(Board(2, 0)));
    VerifyPegsAtRest(Board(2, 0));
  } else {
    Board expected(0, 0);
    QVERIFY(expected.MakeMove(Position(2, 0), Position(0, 0)));
    QCOMPARE(Detail::Occupancy(*mWindow->GameBoard()), Detail::Occupancy(expected));
    VerifyPegsAtRest(expected);
    QCOMPARE(SettingsFileText(), settings);
  }
}

// Deleting the window closes it, which hides the canvas in the middle of the
// drag; by then the game that would put the peg back is gone and must not be
// called. The sanitizer build reports such a call.
void tst_LostRelease::windowDeletedWhileAPegIsHeld() {
  auto* window = new SecondWindow;
  window->Construct();
  QVERIFY(QTest::qWaitForWindowExposed(window));
  QTest::mousePress(window->GameCanvas(), Qt::LeftButton, {}, HoleCentre(*window, 2, 0));
  QTest::mouseMove(window->GameCanvas(), kOffTheBoard);
  QVERIFY(window->SelectedPeg());
  delete window;
  ReleaseElsewhere();
}

int main(int argc, char** argv) { return RunWithGameWindow<tst_LostRelease>(argc, argv); }
#include "tst_lostrelease.moc"
