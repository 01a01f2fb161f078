#include "GameWindowTestMain.h"
#include "Player.h"

#include "BoardPictures.h"
#include "DesktopLabel.h"
#include "EndOfLine.h"
#include "ModalMessage.h"
#include "NilObjectException.h"

#include <QEvent>
#include <QFontMetrics>
#include <QTest>
#include <algorithm>

using namespace Player;

namespace {
const QString kInstructions =
    QStringLiteral("Click and drag pegs to jump over other pegs. Goal: Leave only one peg!");

QString Verdict(const char* first, const char* second) {
  return QString::fromUtf8(first) + EndOfLine() + QString::fromUtf8(second);
}

// Counts the canvas's paints, to tell a press that changes nothing from one that repaints.
class PaintCounter : public QObject {
public:
  explicit PaintCounter(QWidget* canvas) { canvas->installEventFilter(this); }
  int count = 0;

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    count += event->type() == QEvent::Paint ? 1 : 0;
    return false;
  }
};
// A main window whose label is gone by the time it opens, so that its opening
// step fails half-way. It leaves the shared menu bar to the real main window.
class WindowWithoutLabel : public winMain {
protected:
  void Layout() override {}
  void CreateControls() override {
    winMain::CreateControls();
    delete MessageLabel();
  }
};
}  // namespace

// The main window in play: opening, the layout of the board, picking, dragging
// and dropping pegs with real mouse events, the verdicts and what is painted.
class tst_winMain : public QObject {
  Q_OBJECT

private slots:
  void initTestCase();
  void cleanup();

  void opensWithInstructionsAndANewGame();
  void holesFollowTheLayoutTable_data();
  void holesFollowTheLayoutTable();
  void failedOpeningIsReportedAndTheWindowStillOpens();
  void storedHoleOffTheTriangleLeavesEveryPeg_data();
  void storedHoleOffTheTriangleLeavesEveryPeg();
  void labelFitsEveryText_data();
  void labelFitsEveryText();
  void labelFontIsTheLargestThatFits();

  void pressPicksThePegUnderThePoint_data();
  void pressPicksThePegUnderThePoint();
  void pressOnNoPegDoesNothingUntilReleased();
  void draggedPegCentreFollowsThePointer_data();
  void draggedPegCentreFollowsThePointer();
  void dropJumpsOrSnapsBack_data();
  void dropJumpsOrSnapsBack();
  void gameEndsWithItsVerdict_data();
  void gameEndsWithItsVerdict();

  void paintShowsBoardAndPegsWhereTheyAre();
  void draggedPegIsPaintedOnTop();
  void dragLeavesNoTrailOnScreen();
  void droppedPegLooksLikeTheOthersOnScreen();

private:
  // Every peg that the board says is there rests on its hole, and no other.
  void VerifyPegsFollowBoard();

  class winMain* mWindow = nullptr;
  QStringList mMessages;
};

void tst_winMain::initTestCase() {
  ModalMessage::SetHandler([this](const QString& text) { mMessages << text; });
  QFile::remove(GameSettings::GetPreferencesFile());
  mWindow = winMain();
  QVERIFY(QTest::qWaitForWindowExposed(mWindow));
}

void tst_winMain::cleanup() {
  QCOMPARE(mMessages, QStringList());
  NewGameWithEmptyHole(0, 0);
}

void tst_winMain::VerifyPegsFollowBoard() {
  const Board& board = *mWindow->GameBoard();
  QCOMPARE(mWindow->PegPieces().size(), size_t(15));
  for (int64_t row = 0; row < 5; ++row) {
    for (int64_t column = 0; column <= row; ++column) {
      const Peg* peg = mWindow->GetPegAt(row, column);
      QCOMPARE(peg->IsEmpty(), !board.IsOccupied(Position(row, column)));
      if (!peg->IsEmpty()) {
        QCOMPARE(peg->GetBounds(), mWindow->GetHoleAt(row, column)->GetBounds());
      }
    }
  }
}

void tst_winMain::opensWithInstructionsAndANewGame() {
  QCOMPARE(mWindow->windowTitle(), QStringLiteral("Orvane Peg"));
  QCOMPARE(mWindow->Content()->size(), QSize(600, 500));
  QCOMPARE(mWindow->minimumSize(), mWindow->maximumSize());
  QVERIFY(!(mWindow->windowFlags() & Qt::WindowMaximizeButtonHint));
  QVERIFY(mWindow->windowFlags() & Qt::WindowMinimizeButtonHint);
  QVERIFY(mWindow->windowFlags() & Qt::WindowCloseButtonHint);
  QCOMPARE(mWindow->WindowMenuBar(), DesktopApplication::Current()->MenuBar());
  QCOMPARE(mWindow->BackgroundPicture().cacheKey(), TableImage().cacheKey());
  QCOMPARE(mWindow->GameCanvas()->geometry(), QRect(20, 70, 560, 400));
  QCOMPARE(mWindow->GameCanvas()->focusPolicy(), Qt::NoFocus);
  QCOMPARE(mWindow->MessageLabel()->geometry(), QRect(20, 20, 560, 40));

  QCOMPARE(mWindow->MessageLabel()->text(), kInstructions);
  QCOMPARE(mWindow->CurrentMode(), winMain::PlayMode);
  QVERIFY(!mWindow->SelectedPeg());
  QCOMPARE(mWindow->Holes().size(), size_t(15));
  QCOMPARE(mWindow->PegPieces().size(), size_t(15));
  QVERIFY(mWindow->PegPieces()[0].IsEmpty());
  QCOMPARE(mWindow->PegPieces()[0].GetBounds(), QRectF(0, 0, 38, 38));
  for (size_t i = 1; i < mWindow->PegPieces().size(); ++i) {
    QCOMPARE(mWindow->PegPieces()[i].Image().cacheKey(), PegImage().cacheKey());
  }
  VerifyPegsFollowBoard();
}

void tst_winMain::holesFollowTheLayoutTable_data() {
  QTest::addColumn<int>("row");
  QTest::addColumn<int>("column");
  QTest::addColumn<QPointF>("topLeft");
  const QPointF corners[15] = {{261, 111}, {234, 166}, {288, 166}, {206, 221}, {261, 221},
                               {316, 221}, {179, 276}, {234, 276}, {288, 276}, {343, 276},
                               {151, 331}, {206, 331}, {261, 331}, {316, 331}, {371, 331}};
  int index = 0;
  for (int row = 0; row < 5; ++row) {
    for (int column = 0; column <= row; ++column) {
      QTest::addRow("%d (%d, %d)", index, row, column) << row << column << corners[index];
      ++index;
    }
  }
}

void tst_winMain::holesFollowTheLayoutTable() {
  QFETCH(int, row);
  QFETCH(int, column);
  QFETCH(QPointF, topLeft);
  const size_t index = static_cast<size_t>(winMain::GetPegIndex(row, column));
  QCOMPARE(mWindow->Holes()[index].GetBounds(), QRectF(topLeft, QSizeF(38, 38)));
  QCOMPARE(mWindow->GetHoleAt(row, column), &mWindow->Holes()[index]);
  QCOMPARE(mWindow->GetPeg(Position(row, column)), &mWindow->PegPieces()[index]);
}

void tst_winMain::failedOpeningIsReportedAndTheWindowStillOpens() {
  auto* window = new WindowWithoutLabel;
  window->Construct();
  const QString expected =
      QStringLiteral("Error in winMain.Opening: ") + QString::fromUtf8(NilObjectException().what());
  QCOMPARE(mMessages, QStringList{expected});
  mMessages.clear();
  QVERIFY(window->isVisible());
  // The steps before the failing one are done, the ones after it are not.
  QCOMPARE(window->BackgroundPicture().cacheKey(), TableImage().cacheKey());
  QVERIFY(!window->GameBoard());
  QVERIFY(window->PegPieces().empty());
  QTest::mousePress(window->GameCanvas(), Qt::LeftButton, {}, QPoint(280, 130));
  QTest::mouseRelease(window->GameCanvas(), Qt::LeftButton, {}, QPoint(280, 130));
  QVERIFY(!window->SelectedPeg());
  delete window;
}

void tst_winMain::storedHoleOffTheTriangleLeavesEveryPeg_data() {
  QTest::addColumn<int>("row");
  QTest::addColumn<int>("column");
  QTest::newRow("column past the row") << 2 << 3;
  QTest::newRow("row above the apex") << -1 << 0;
  QTest::newRow("row below the base") << 5 << 0;
}

void tst_winMain::storedHoleOffTheTriangleLeavesEveryPeg() {
  QFETCH(int, row);
  QFETCH(int, column);
  NewGameWithEmptyHole(row, column);
  QVERIFY(!mWindow->GetPegAt(row, column));
  QVERIFY(!mWindow->GetHoleAt(row, column));
  QCOMPARE(mWindow->GameBoard()->GetNumberOfPegs(), 15);
  for (const Peg& peg : mWindow->PegPieces()) {
    QVERIFY(!peg.IsEmpty());
  }
  VerifyPegsFollowBoard();
}

namespace {
// Every text the label ever shows, by name.
QList<std::pair<const char*, QString>> LabelTexts() {
  return {
      {"welcome", QStringLiteral("Welcome to Orvane Peg Solitaire!")},
      {"instructions", kInstructions},
      {"choosing", QStringLiteral("Click on the peg that you want to be removed from the board.")},
      {"won", Verdict("YOU ACTUALLY WON!", "You're a genius!")},
      {"2 left", Verdict("GAME OVER", "Oh... so close!")},
      {"3 left", Verdict("GAME OVER", "Keep trying and you might win.")},
      {"4 left", Verdict("GAME OVER", "Yeah, not too good.")},
      {"more left", Verdict("GAME OVER", "You need lots of practice!")},
  };
}

bool FitsTheLabel(const DesktopLabel& label, const QFont& font, const QString& text) {
  const QRect box = label.contentsRect();
  return box.contains(QFontMetrics(font).boundingRect(box, int(label.alignment()), text));
}
}  // namespace

void tst_winMain::labelFitsEveryText_data() {
  QTest::addColumn<QString>("text");
  for (const auto& [name, text] : LabelTexts()) {
    QTest::newRow(name) << text;
  }
}

void tst_winMain::labelFitsEveryText() {
  QFETCH(QString, text);
  const DesktopLabel* label = mWindow->MessageLabel();
  QVERIFY(label->font().bold());
  QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::white));
  QCOMPARE(label->alignment(), Qt::AlignCenter);
  const QRect box = label->contentsRect();
  const QRect needed = QFontMetrics(label->font()).boundingRect(box, int(label->alignment()), text);
  QVERIFY2(box.contains(needed), qPrintable(QStringLiteral("needs %1 x %2").arg(needed.width()).arg(needed.height())));
}

// The label's font is 14 pixels, or the largest size below it at which every
// text still fits, whatever fonts the system has.
void tst_winMain::labelFontIsTheLargestThatFits() {
  const DesktopLabel* label = mWindow->MessageLabel();
  const int size = label->font().pixelSize();
  QVERIFY2(size > 0 && size <= 14, qPrintable(QString::number(size)));
  if (size == 14) {
    return;
  }
  QFont larger = label->font();
  larger.setPixelSize(size + 1);
  const auto texts = LabelTexts();
  QVERIFY2(std::any_of(texts.begin(), texts.end(),
                       [&](const auto& named) { return !FitsTheLabel(*label, larger, named.second); }),
           qPrintable(QStringLiteral("every text fits at %1 pixels, yet the label has %2").arg(size + 1).arg(size)));
}

void tst_winMain::pressPicksThePegUnderThePoint_data() {
  QTest::addColumn<int>("emptyRow");
  QTest::addColumn<int>("emptyColumn");
  QTest::addColumn<QPoint>("press");
  QTest::addColumn<bool>("picked");
  QTest::addColumn<int>("row");
  QTest::addColumn<int>("column");
  // With (2, 1) empty the apex holds a peg whose square is (261, 111) to (299, 149), edges included.
  QTest::newRow("apex square's top-left") << 2 << 1 << QPoint(261, 111) << true << 0 << 0;
  QTest::newRow("apex square's bottom-right") << 2 << 1 << QPoint(299, 149) << true << 0 << 0;
  QTest::newRow("just right of the apex") << 2 << 1 << QPoint(300, 149) << false << 0 << 0;
  QTest::newRow("just below the apex") << 2 << 1 << QPoint(299, 150) << false << 0 << 0;
  QTest::newRow("base row's last peg") << 2 << 1 << QPoint(390, 350) << true << 4 << 4;
  QTest::newRow("the empty hole") << 2 << 1 << QPoint(280, 240) << false << 0 << 0;
  QTest::newRow("empty peg's square at the origin") << 0 << 0 << QPoint(10, 10) << false << 0 << 0;
  QTest::newRow("between holes") << 0 << 0 << QPoint(250, 160) << false << 0 << 0;
}

void tst_winMain::pressPicksThePegUnderThePoint() {
  QFETCH(int, emptyRow);
  QFETCH(int, emptyColumn);
  QFETCH(QPoint, press);
  QFETCH(bool, picked);
  QFETCH(int, row);
  QFETCH(int, column);
  NewGameWithEmptyHole(emptyRow, emptyColumn);
  QTest::mousePress(mWindow->GameCanvas(), Qt::LeftButton, {}, press);
  if (picked) {
    QCOMPARE(mWindow->SelectedPeg(), std::optional<Position>(Position(row, column)));
  } else {
    QVERIFY(!mWindow->SelectedPeg());
  }
  QTest::mouseRelease(mWindow->GameCanvas(), Qt::LeftButton, {}, press);
  QVERIFY(!mWindow->SelectedPeg());
  VerifyPegsFollowBoard();
}

void tst_winMain::pressOnNoPegDoesNothingUntilReleased() {
  // A full board has no jump: the first release after a press on a peg ends the game.
  NewGameWithEmptyHole(2, 3);
  const PaintCounter paints(mWindow->GameCanvas());
  Drag(*mWindow, QPoint(250, 160), HoleCentre(*mWindow, 0, 0));
  QCOMPARE(paints.count, 0);
  QCOMPARE(mWindow->MessageLabel()->text(), kInstructions);
  VerifyPegsFollowBoard();

  Drag(*mWindow, HoleCentre(*mWindow, 0, 0), QPoint(250, 160));
  QVERIFY(paints.count > 0);
  QCOMPARE(mWindow->MessageLabel()->text(), Verdict("GAME OVER", "You need lots of practice!"));
  VerifyPegsFollowBoard();
}

void tst_winMain::draggedPegCentreFollowsThePointer_data() {
  QTest::addColumn<QPoint>("pointer");
  QTest::addColumn<QRectF>("square");
  QTest::newRow("on the board") << QPoint(300, 200) << QRectF(281, 181, 38, 38);
  QTest::newRow("near the corner") << QPoint(5, 5) << QRectF(-14, -14, 38, 38);
  QTest::newRow("off the canvas") << QPoint(-100, 700) << QRectF(-119, 681, 38, 38);
}

void tst_winMain::draggedPegCentreFollowsThePointer() {
  QFETCH(QPoint, pointer);
  QFETCH(QRectF, square);
  DesktopCanvas* canvas = mWindow->GameCanvas();
  const PaintCounter paints(canvas);
  QTest::mousePress(canvas, Qt::LeftButton, {}, HoleCentre(*mWindow, 2, 0));
  QTest::mouseMove(canvas, pointer);
  QCOMPARE(paints.count, 1);
  QCOMPARE(mWindow->GetPeg(mWindow->SelectedPeg())->GetBounds(), square);
  // The hole the peg came from still answers a drop.
  QCOMPARE(mWindow->CheckBoardBounds(225, 240), std::optional<Position>(Position(2, 0)));

  QTest::mouseRelease(canvas, Qt::LeftButton, {}, pointer);
  QCOMPARE(mWindow->GetPegAt(2, 0)->GetBounds(), QRectF(206, 221, 38, 38));
  VerifyPegsFollowBoard();
}

void tst_winMain::dropJumpsOrSnapsBack_data() {
  QTest::addColumn<int>("row");
  QTest::addColumn<int>("column");
  QTest::addColumn<QPoint>("release");
  QTest::addColumn<bool>("jumped");
  // The apex starts empty; the release point is where the peg's top-left corner goes.
  QTest::newRow("own hole") << 2 << 0 << QPoint(225, 240) << false;
  QTest::newRow("occupied hole two away") << 2 << 0 << QPoint(335, 240) << false;
  QTest::newRow("empty hole next to it") << 1 << 0 << QPoint(280, 130) << false;
  QTest::newRow("empty hole off its lines") << 2 << 1 << QPoint(280, 130) << false;
  QTest::newRow("just past the apex hole") << 2 << 0 << QPoint(300, 150) << false;
  QTest::newRow("between holes") << 2 << 0 << QPoint(250, 160) << false;
  QTest::newRow("left of the canvas") << 2 << 0 << QPoint(-15, 130) << false;
  QTest::newRow("right of the canvas") << 2 << 0 << QPoint(590, 130) << false;
  QTest::newRow("apex hole's far corner") << 2 << 0 << QPoint(299, 149) << true;
  QTest::newRow("apex hole's centre") << 2 << 0 << QPoint(280, 130) << true;
}

void tst_winMain::dropJumpsOrSnapsBack() {
  QFETCH(int, row);
  QFETCH(int, column);
  QFETCH(QPoint, release);
  QFETCH(bool, jumped);
  const QRectF home = mWindow->GetHoleAt(row, column)->GetBounds();
  Drag(*mWindow, HoleCentre(*mWindow, row, column), release);

  QVERIFY(!mWindow->SelectedPeg());
  QCOMPARE(mWindow->MessageLabel()->text(), kInstructions);
  QCOMPARE(mWindow->GameBoard()->GetNumberOfPegs(), jumped ? 13 : 14);
  VerifyPegsFollowBoard();
  if (jumped) {
    QVERIFY(mWindow->GetPegAt(row, column)->IsEmpty());
    QVERIFY(mWindow->GetPegAt(1, 0)->IsEmpty());
    QCOMPARE(mWindow->GetPegAt(0, 0)->GetBounds(), QRectF(261, 111, 38, 38));
  } else {
    QCOMPARE(mWindow->GetPegAt(row, column)->GetBounds(), home);
    QVERIFY(mWindow->GetPegAt(0, 0)->IsEmpty());
  }
}

void tst_winMain::gameEndsWithItsVerdict_data() {
  QTest::addColumn<int>("pegsLeft");
  QTest::addColumn<QString>("verdict");
  QTest::newRow("won") << 1 << Verdict("YOU ACTUALLY WON!", "You're a genius!");
  QTest::newRow("2 left") << 2 << Verdict("GAME OVER", "Oh... so close!");
  QTest::newRow("3 left") << 3 << Verdict("GAME OVER", "Keep trying and you might win.");
  QTest::newRow("4 left") << 4 << Verdict("GAME OVER", "Yeah, not too good.");
}

void tst_winMain::gameEndsWithItsVerdict() {
  QFETCH(int, pegsLeft);
  QFETCH(QString, verdict);
  const std::optional<std::vector<Move>> game = FindGame(0, 0, pegsLeft);
  QVERIFY(game);
  QCOMPARE(game->size(), size_t(14 - pegsLeft));

  for (const Move& move : *game) {
    QCOMPARE(mWindow->MessageLabel()->text(), kInstructions);
    Jump(*mWindow, *mWindow->GameBoard(), move);
    VerifyPegsFollowBoard();
  }
  QCOMPARE(mWindow->GameBoard()->GetNumberOfPegs(), pegsLeft);
  QCOMPARE(mWindow->MessageLabel()->text(), verdict);
  QCOMPARE(mWindow->CurrentMode(), winMain::PlayMode);

  // Nothing is locked: a peg still moves and snaps back, and the verdict is set again.
  const Position last = game->back().StartPosition;
  const Position landed = mWindow->GameBoard()->GetEndPosition(game->back());
  mWindow->MessageLabel()->clear();
  Drag(*mWindow, HoleCentre(*mWindow, landed.Row(), landed.Column()), HoleCentre(*mWindow, last.Row(), last.Column()));
  QCOMPARE(mWindow->MessageLabel()->text(), verdict);
  VerifyPegsFollowBoard();
}

void tst_winMain::paintShowsBoardAndPegsWhereTheyAre() {
  const QImage screen = Screen(*mWindow);
  for (int64_t row = 0; row < 5; ++row) {
    for (int64_t column = 0; column <= row; ++column) {
      const QPoint corner = mWindow->GetHoleAt(row, column)->GetBounds().topLeft().toPoint();
      if (row == 0) {
        QCOMPARE(ColourAt(screen, corner + QPoint(19, 19)), TestPictures::Board());
      } else {
        QCOMPARE(ColourAt(screen, corner + QPoint(9, 19)), TestPictures::PegLeft());
        QCOMPARE(ColourAt(screen, corner + QPoint(29, 19)), TestPictures::PegRight());
      }
    }
  }
  // The 381 x 361 board picture: (560 - 381) / 2 = 89.5 and (400 - 361) / 2 + 20 = 39.5, truncated.
  QCOMPARE(ColourAt(screen, QPoint(89, 39)), TestPictures::Board());
  QCOMPARE(ColourAt(screen, QPoint(469, 399)), TestPictures::Board());
  QCOMPARE(ColourAt(screen, QPoint(88, 39)), TestPictures::Table());
  QCOMPARE(ColourAt(screen, QPoint(89, 38)), TestPictures::Table());
  QCOMPARE(ColourAt(screen, QPoint(470, 200)), TestPictures::Table());
}

void tst_winMain::draggedPegIsPaintedOnTop() {
  // Peg (1, 0) comes before peg (2, 1) in cell order; dragged so that its left
  // half covers that peg's right half, it must still be seen there.
  DesktopCanvas* canvas = mWindow->GameCanvas();
  QTest::mousePress(canvas, Qt::LeftButton, {}, HoleCentre(*mWindow, 1, 0));
  QTest::mouseMove(canvas, QPoint(299, 240));
  const QImage screen = Screen(*mWindow);
  QCOMPARE(ColourAt(screen, QPoint(270, 240)), TestPictures::PegLeft());
  QCOMPARE(ColourAt(screen, QPoint(289, 240)), TestPictures::PegLeft());
  QCOMPARE(ColourAt(screen, QPoint(310, 240)), TestPictures::PegRight());
  QCOMPARE(ColourAt(screen, HoleCentre(*mWindow, 1, 0)), TestPictures::Board());

  QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(299, 240));
  const QImage after = Screen(*mWindow);
  QCOMPARE(ColourAt(after, QPoint(289, 240)), TestPictures::PegRight());
  QCOMPARE(ColourAt(after, HoleCentre(*mWindow, 1, 0) - QPoint(10, 0)), TestPictures::PegLeft());
}

void tst_winMain::dragLeavesNoTrailOnScreen() {
  // A drag step repaints only the rectangle spanning the squares the peg left
  // and entered, so what the screen shows must still match a full repaint of
  // the canvas.
  DesktopCanvas* canvas = mWindow->GameCanvas();
  QTest::mousePress(canvas, Qt::LeftButton, {}, HoleCentre(*mWindow, 2, 0));
  for (int step = 0; step < 60; ++step) {
    QTest::mouseMove(canvas, QPoint(225 + step * 5, 240 - step * 3 + (step % 4) * 7));
  }
  QCOMPARE(ShownOnScreen(*mWindow), Screen(*mWindow).convertToFormat(QImage::Format_RGB32));
  QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(0, 0));
}

void tst_winMain::droppedPegLooksLikeTheOthersOnScreen() {
  // The last paint of a drop still has the peg picked; drawn twice in one
  // place, the translucent rim of its picture would come out darker.
  Drag(*mWindow, HoleCentre(*mWindow, 2, 0), HoleCentre(*mWindow, 0, 0));
  QVERIFY(!mWindow->GetPegAt(0, 0)->IsEmpty());
  const QImage shown = ShownOnScreen(*mWindow);
  const QPoint rim(19, 0);
  const QPoint landed = mWindow->GetHoleAt(0, 0)->GetBounds().topLeft().toPoint() + rim;
  const QPoint resting = mWindow->GetHoleAt(4, 2)->GetBounds().topLeft().toPoint() + rim;
  QCOMPARE(ColourAt(shown, landed), ColourAt(shown, resting));
  QVERIFY(ColourAt(shown, resting) != TestPictures::Board());
}

int main(int argc, char** argv) { return RunWithGameWindow<tst_winMain>(argc, argv); }
#include "tst_winmain.moc"
