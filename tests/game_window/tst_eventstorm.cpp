#include "GameWindowTestMain.h"
#include "Player.h"

#include "DesktopLabel.h"
#include "EndOfLine.h"
#include "ModalMessage.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTest>
#include <cmath>
#include <optional>
#include <random>
#include <vector>

namespace {
const QString kInstructions =
    QStringLiteral("Click and drag pegs to jump over other pegs. Goal: Leave only one peg!");
const QString kChoosingPrompt = QStringLiteral("Click on the peg that you want to be removed from the board.");

QString Verdict(int64_t pegsLeft) {
  const auto lines = [](const char* first, const char* second) {
    return QString::fromUtf8(first) + EndOfLine() + QString::fromUtf8(second);
  };
  switch (pegsLeft) {
    case 1:
      return lines("YOU ACTUALLY WON!", "You're a genius!");
    case 2:
      return lines("GAME OVER", "Oh... so close!");
    case 3:
      return lines("GAME OVER", "Keep trying and you might win.");
    case 4:
      return lines("GAME OVER", "Yeah, not too good.");
    default:
      return lines("GAME OVER", "You need lots of practice!");
  }
}

// The canvas sees whole pixels, truncated toward zero.
int64_t Pixel(qreal coordinate) { return static_cast<int64_t>(std::trunc(coordinate)); }

// What a run has been through, so that a storm that never jumped, never ended
// a game, never chose a hole, never lost a release or never moved the focus
// during a drag cannot pass for a thorough one.
struct Tally {
  int events = 0;
  int jumps = 0;
  int verdicts = 0;
  int choices = 0;
  int commands = 0;
  int lostReleases = 0;
  int focusMoves = 0;
};

// The game as it stood before an event.
struct Before {
  Board board;
  int64_t mode;
  std::optional<Position> selected;
};
}  // namespace

// Long seeded runs of mouse events on the canvas, sensible and senseless,
// with new games and changes of the empty hole thrown in, after each of which
// the window must have picked the peg it should, and after each release or
// lost release still show exactly the board's game.
class tst_EventStorm : public QObject {
  Q_OBJECT

private slots:
  void initTestCase();
  void init();

  void windowFollowsTheBoardThroughAStorm_data();
  void windowFollowsTheBoardThroughAStorm();

private:
  int Uniform(int low, int high);
  qreal Between(qreal low, qreal high);
  QPointF PointIn(const QRectF& square);
  QPointF NearEdge(const QRectF& square);
  QRectF SquareOf(const Position& cell) const;
  QPointF RandomPoint();

  void Gesture();
  void Jump();
  void Drag();
  void DoubleClick();
  void TwoPresses();
  void LoseRelease();
  void FocusElsewhere();
  void OtherButton();
  void Stray();
  void Wander(int most);

  void Press(Qt::MouseButton button, QPointF point);
  void Release(Qt::MouseButton button, QPointF point);
  void MoveTo(QPointF point);
  void Send(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons, QPointF point);
  void MaybeChooseCommand();
  void GiveFocusTo(QWidget* window);

  std::optional<Position> HoleUnder(int64_t x, int64_t y) const;
  // The peg a press there picks: every peg rests on its hole when a press comes.
  std::optional<Position> PegUnder(int64_t x, int64_t y) const;
  // What the event does to the press the canvas holds and the peg it picked.
  void Follow(const Before& before, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons,
              QPointF point);
  void VerifyRelease(const Before& before, QPointF point);
  // The pegs with pictures are the board's pegs (all 15 while choosing), at
  // rest on their holes but for the picked one, under the text for the game's state.
  void VerifyWindowShowsGame();

  class winMain* mWindow = nullptr;
  DesktopCanvas* mCanvas = nullptr;
  QAction* mNewGame = nullptr;
  QAction* mChangeEmptyPeg = nullptr;
  QWidget mElsewhere;
  QStringList mMessages;
  std::mt19937 mRandom;
  Qt::MouseButtons mHeld;
  // The left press that the canvas holds, and the peg it picked.
  bool mPressHeld = false;
  std::optional<Position> mPicked;
  Tally mTally;
};

void tst_EventStorm::initTestCase() {
  ModalMessage::SetHandler([this](const QString& text) { mMessages << text; });
  QFile::remove(GameSettings::GetPreferencesFile());
  mWindow = winMain();
  QVERIFY(QTest::qWaitForWindowExposed(mWindow));
  mCanvas = mWindow->GameCanvas();
  mNewGame = MainMenuBar()->findChild<QAction*>(QStringLiteral("FileNewGame"));
  mChangeEmptyPeg = MainMenuBar()->findChild<QAction*>(QStringLiteral("FileChangeEmptyPeg"));
  QVERIFY(mNewGame && mChangeEmptyPeg);
  mElsewhere.setWindowTitle(QStringLiteral("Another window"));
  mElsewhere.resize(200, 100);
}

// Each seed starts from the same game, with no press left over from the last.
void tst_EventStorm::init() {
  QMouseEvent letGo(QEvent::MouseButtonRelease, QPointF(-1000, -1000), mCanvas->mapToGlobal(QPointF(-1000, -1000)),
                    Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(mCanvas, &letGo);
  Player::NewGameWithEmptyHole(0, 0);
  mHeld = Qt::NoButton;
  mPressHeld = false;
  mPicked.reset();
  mTally = Tally();
  mMessages.clear();
}

void tst_EventStorm::windowFollowsTheBoardThroughAStorm_data() {
  QTest::addColumn<uint>("seed");
  QTest::addColumn<int>("events");
  for (const uint seed : {1u, 77u, 4242u, 987654321u}) {
    QTest::addRow("seed %u", seed) << seed << 10000;
  }
}

void tst_EventStorm::windowFollowsTheBoardThroughAStorm() {
  QFETCH(uint, seed);
  QFETCH(int, events);
  mRandom.seed(seed);
  while (mTally.events < events && !QTest::currentTestFailed()) {
    Gesture();
  }
  if (QTest::currentTestFailed()) {
    qWarning("failed at event %d of seed %u", mTally.events, seed);
    return;
  }
  QVERIFY(mTally.jumps > 0);
  QVERIFY(mTally.verdicts > 0);
  QVERIFY(mTally.choices > 0);
  QVERIFY(mTally.commands > 0);
  QVERIFY(mTally.lostReleases > 0);
  QVERIFY(mTally.focusMoves > 0);
}

// --- Where the mouse goes -----------------------------------------------------

int tst_EventStorm::Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(mRandom); }

// Whole pixels half the time, so that square edges are hit exactly.
qreal tst_EventStorm::Between(qreal low, qreal high) {
  if (Uniform(0, 1) == 0) {
    return Uniform(static_cast<int>(std::ceil(low)), static_cast<int>(std::floor(high)));
  }
  return std::uniform_real_distribution<qreal>(low, high)(mRandom);
}

QPointF tst_EventStorm::PointIn(const QRectF& square) {
  return {Between(square.left(), square.right()), Between(square.top(), square.bottom())};
}

// On a square's edge, or just inside or outside it where truncating and
// rounding a fractional pixel would disagree.
QPointF tst_EventStorm::NearEdge(const QRectF& square) {
  const auto near = [this](qreal low, qreal high) {
    const qreal choices[] = {low - 1, low - 0.3, low, high, high + 0.7, high + 1};
    return choices[Uniform(0, 5)];
  };
  const QPointF inside = PointIn(square);
  switch (Uniform(0, 2)) {
    case 0:
      return {near(square.left(), square.right()), inside.y()};
    case 1:
      return {inside.x(), near(square.top(), square.bottom())};
    default:
      return {near(square.left(), square.right()), near(square.top(), square.bottom())};
  }
}

QRectF tst_EventStorm::SquareOf(const Position& cell) const {
  return mWindow->GetHoleAt(cell.Row(), cell.Column())->GetBounds();
}

QPointF tst_EventStorm::RandomPoint() {
  const int kind = Uniform(0, 99);
  const QRectF hole = mWindow->Holes()[static_cast<size_t>(Uniform(0, 14))].GetBounds();
  if (kind < 45) {
    return PointIn(hole);
  }
  if (kind < 55) {
    return NearEdge(hole);
  }
  const QRectF canvas = mCanvas->rect();
  if (kind < 80) {
    return PointIn(canvas);
  }
  if (kind < 92) {
    return PointIn(canvas.adjusted(-80, -80, 80, 80));
  }
  return {Between(-1e6, 1e6), Between(-1e6, 1e6)};
}

// --- What the player does -----------------------------------------------------

void tst_EventStorm::Gesture() {
  const int kind = Uniform(0, 99);
  if (kind < 30) {
    Jump();
  } else if (kind < 60) {
    Drag();
  } else if (kind < 68) {
    DoubleClick();
  } else if (kind < 76) {
    TwoPresses();
  } else if (kind < 82) {
    OtherButton();
  } else if (kind < 88) {
    LoseRelease();
  } else if (kind < 90) {
    FocusElsewhere();
  } else {
    Stray();
  }
}

// A legal jump, let go anywhere over the landing hole or close to its edge.
void tst_EventStorm::Jump() {
  const Board& board = *mWindow->GameBoard();
  const std::vector<Move> moves = board.PossibleMoves();
  if (mWindow->CurrentMode() != winMain::PlayMode || moves.empty()) {
    Drag();
    return;
  }
  const Move& move = moves[static_cast<size_t>(Uniform(0, static_cast<int>(moves.size()) - 1))];
  const QRectF landing = SquareOf(board.GetEndPosition(move));
  Press(Qt::LeftButton, PointIn(SquareOf(move.StartPosition)));
  Wander(3);
  const QPointF drop = Uniform(0, 3) == 0 ? NearEdge(landing) : PointIn(landing);
  MoveTo(drop);
  Release(Qt::LeftButton, drop);
}

void tst_EventStorm::Drag() {
  Press(Qt::LeftButton, RandomPoint());
  Wander(5);
  Release(Qt::LeftButton, RandomPoint());
}

// Qt's own order: press, release, double click, release.
void tst_EventStorm::DoubleClick() {
  const QPointF point = RandomPoint();
  Press(Qt::LeftButton, point);
  Release(Qt::LeftButton, point);
  mHeld |= Qt::LeftButton;
  Send(QEvent::MouseButtonDblClick, Qt::LeftButton, mHeld, point);
  Wander(2);
  Release(Qt::LeftButton, RandomPoint());
}

void tst_EventStorm::TwoPresses() {
  Press(Qt::LeftButton, RandomPoint());
  Wander(2);
  Press(Qt::LeftButton, RandomPoint());
  Wander(2);
  Release(Qt::LeftButton, RandomPoint());
}

// The release goes to a menu or another window that took the mouse: the canvas
// never sees it, and the gesture after this one is all it learns of it.
void tst_EventStorm::LoseRelease() {
  Press(Qt::LeftButton, RandomPoint());
  Wander(3);
  mHeld &= ~Qt::MouseButtons(Qt::LeftButton);
}

// Another window takes the input focus during a drag, and may give it back
// before the release. The window that got the press keeps the pointer all the
// same, so the drag goes on and its release still comes to the canvas.
void tst_EventStorm::FocusElsewhere() {
  Press(Qt::LeftButton, RandomPoint());
  Wander(2);
  GiveFocusTo(&mElsewhere);
  Wander(2);
  if (Uniform(0, 1) == 0) {
    GiveFocusTo(mWindow);
    Wander(2);
  }
  Release(Qt::LeftButton, RandomPoint());
}

// The right or middle button alone, during a drag, or outlasting it.
void tst_EventStorm::OtherButton() {
  const Qt::MouseButton other = Uniform(0, 1) == 0 ? Qt::RightButton : Qt::MiddleButton;
  switch (Uniform(0, 2)) {
    case 0:
      Press(other, RandomPoint());
      Wander(2);
      Release(other, RandomPoint());
      break;
    case 1:
      Press(Qt::LeftButton, RandomPoint());
      Wander(2);
      Press(other, RandomPoint());
      Wander(2);
      Release(other, RandomPoint());
      Wander(2);
      Release(Qt::LeftButton, RandomPoint());
      break;
    default:
      Press(Qt::LeftButton, RandomPoint());
      Press(other, RandomPoint());
      Release(Qt::LeftButton, RandomPoint());
      Wander(2);
      Release(other, RandomPoint());
      break;
  }
}

// One event that follows nothing: a release without a press, a move that
// claims the left button, a move with no button, a right double click.
void tst_EventStorm::Stray() {
  const QPointF point = RandomPoint();
  switch (Uniform(0, 3)) {
    case 0:
      Release(Uniform(0, 1) == 0 ? Qt::LeftButton : Qt::RightButton, point);
      break;
    case 1:
      Send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, point);
      break;
    case 2:
      Send(QEvent::MouseMove, Qt::NoButton, Qt::NoButton, point);
      break;
    default:
      Send(QEvent::MouseButtonDblClick, Qt::RightButton, Qt::RightButton, point);
      Release(Qt::RightButton, point);
      break;
  }
}

void tst_EventStorm::Wander(int most) {
  for (int steps = Uniform(0, most); steps > 0; --steps) {
    MoveTo(RandomPoint());
  }
}

void tst_EventStorm::Press(Qt::MouseButton button, QPointF point) {
  mHeld |= button;
  Send(QEvent::MouseButtonPress, button, mHeld, point);
}

void tst_EventStorm::Release(Qt::MouseButton button, QPointF point) {
  mHeld &= ~Qt::MouseButtons(button);
  Send(QEvent::MouseButtonRelease, button, mHeld, point);
}

void tst_EventStorm::MoveTo(QPointF point) { Send(QEvent::MouseMove, Qt::NoButton, mHeld, point); }

void tst_EventStorm::Send(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons, QPointF point) {
  if (QTest::currentTestFailed()) {
    return;
  }
  MaybeChooseCommand();
  const Before before{*mWindow->GameBoard(), mWindow->CurrentMode(), mPicked};
  QMouseEvent event(type, point, mCanvas->mapToGlobal(point), button, buttons, Qt::NoModifier);
  QCoreApplication::sendEvent(mCanvas, &event);
  ++mTally.events;
  Follow(before, type, button, buttons, point);
}

// Now and then, in the middle of a drag too, a new game or a new empty hole.
void tst_EventStorm::MaybeChooseCommand() {
  if (Uniform(0, 199) != 0) {
    return;
  }
  (Uniform(0, 1) == 0 ? mNewGame : mChangeEmptyPeg)->trigger();
  // The new game drops the picked peg; the press stays held, to no effect.
  mPicked.reset();
  ++mTally.commands;
  VerifyWindowShowsGame();
}

void tst_EventStorm::GiveFocusTo(QWidget* window) {
  if (QTest::currentTestFailed()) {
    return;
  }
  window->show();
  window->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(window));
  ++mTally.focusMoves;
}

// --- What must hold -----------------------------------------------------------

std::optional<Position> tst_EventStorm::HoleUnder(int64_t x, int64_t y) const {
  for (int64_t row = 0; row < 5; ++row) {
    for (int64_t column = 0; column <= row; ++column) {
      if (SquareOf(Position(row, column)).contains(QPointF(static_cast<qreal>(x), static_cast<qreal>(y)))) {
        return Position(row, column);
      }
    }
  }
  return std::nullopt;
}

std::optional<Position> tst_EventStorm::PegUnder(int64_t x, int64_t y) const {
  const std::optional<Position> hole = HoleUnder(x, y);
  if (hole && (mWindow->CurrentMode() == winMain::ChoosingMode || mWindow->GameBoard()->IsOccupied(*hole))) {
    return hole;
  }
  return std::nullopt;
}

// Only the left button counts. A press always picks afresh; one that comes
// while another is held, like a move without the button, tells the canvas
// that the held press lost its release, and its peg goes home untried.
void tst_EventStorm::Follow(const Before& before, QEvent::Type type, Qt::MouseButton button,
                            Qt::MouseButtons buttons, QPointF point) {
  const bool press = (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) &&
                     button == Qt::LeftButton;
  const bool moveWithoutButton = type == QEvent::MouseMove && !(buttons & Qt::LeftButton);
  const bool lost = mPressHeld && (press || moveWithoutButton);
  const bool released = mPressHeld && type == QEvent::MouseButtonRelease && button == Qt::LeftButton;
  mTally.lostReleases += lost ? 1 : 0;
  if (released) {
    VerifyRelease(before, point);
  } else {
    QCOMPARE(mWindow->CurrentMode(), before.mode);
    QCOMPARE(Player::Detail::Occupancy(*mWindow->GameBoard()), Player::Detail::Occupancy(before.board));
  }
  if (lost || released) {
    mPressHeld = false;
    mPicked.reset();
  }
  if (press) {
    mPressHeld = true;
    mPicked = PegUnder(Pixel(point.x()), Pixel(point.y()));
  }
  QCOMPARE(mWindow->SelectedPeg().has_value(), mPicked.has_value());
  QVERIFY(mWindow->SelectedPeg() == mPicked);
  if (lost || type == QEvent::MouseButtonRelease) {
    VerifyWindowShowsGame();
  }
}

// Only a left release of a press on a peg changes the game: while choosing it
// starts a game without that peg; in play it makes the jump, if any, that
// lands in the hole under the release point.
void tst_EventStorm::VerifyRelease(const Before& before, QPointF point) {
  const bool dropped = before.selected.has_value();
  if (dropped && before.mode == winMain::ChoosingMode) {
    QCOMPARE(GameSettings::EmptyPegRow(), before.selected->Row());
    QCOMPARE(GameSettings::EmptyPegColumn(), before.selected->Column());
    QCOMPARE(mWindow->CurrentMode(), winMain::PlayMode);
    QCOMPARE(Player::Detail::Occupancy(*mWindow->GameBoard()), Player::Detail::Occupancy(Board(*before.selected)));
    ++mTally.choices;
  } else {
    Board expected = before.board;
    if (dropped) {
      const std::optional<Position> target = HoleUnder(Pixel(point.x()), Pixel(point.y()));
      if (target && expected.MakeMove(*before.selected, *target)) {
        ++mTally.jumps;
        mTally.verdicts += expected.NumberOfPossibleMovesLeft() == 0 ? 1 : 0;
      }
    }
    QCOMPARE(mWindow->CurrentMode(), before.mode);
    QCOMPARE(Player::Detail::Occupancy(*mWindow->GameBoard()), Player::Detail::Occupancy(expected));
  }
}

void tst_EventStorm::VerifyWindowShowsGame() {
  QCOMPARE(mMessages, QStringList());
  const Board& board = *mWindow->GameBoard();
  const bool choosing = mWindow->CurrentMode() == winMain::ChoosingMode;
  QCOMPARE(mWindow->PegPieces().size(), size_t(15));
  for (int64_t row = 0; row < 5; ++row) {
    for (int64_t column = 0; column <= row; ++column) {
      const Peg* peg = mWindow->GetPegAt(row, column);
      QCOMPARE(!peg->IsEmpty(), choosing || board.IsOccupied(Position(row, column)));
      if (!peg->IsEmpty() && mWindow->SelectedPeg() != Position(row, column)) {
        QCOMPARE(peg->GetBounds(), SquareOf(Position(row, column)));
      }
    }
  }
  const QString text = mWindow->MessageLabel()->text();
  if (choosing) {
    QCOMPARE(text, kChoosingPrompt);
  } else if (board.NumberOfPossibleMovesLeft() > 0) {
    QCOMPARE(text, kInstructions);
  } else {
    QCOMPARE(text, Verdict(board.GetNumberOfPegs()));
  }
}

int main(int argc, char** argv) { return RunWithGameWindow<tst_EventStorm>(argc, argv); }
#include "tst_eventstorm.moc"
