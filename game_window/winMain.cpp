#include "winMain.h"

#include "BoardPictures.h"
#include "DesktopApplication.h"
#include "DesktopCanvas.h"
#include "DesktopLabel.h"
#include "EndOfLine.h"
#include "GameSettings.h"
#include "InformationWindowNames.h"
#include "ModalMessage.h"
#include "NilObjectException.h"
#include "RequiredControl.h"
#include "ShowInFront.h"
#include "WindowRegistry.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QMenuBar>
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <exception>
#include <typeinfo>

namespace {
// Distance between neighbouring holes, across and down.
constexpr int64_t kHoleSpacing = 55;
// The triangle sits this far below the canvas centre, the board picture less.
constexpr double kTriangleDrop = 40;
constexpr double kBoardPictureDrop = 20;

const QString kWelcomeText = QStringLiteral("Welcome to Orvane Peg Solitaire!");
const QString kInstructionsText =
    QStringLiteral("Click and drag pegs to jump over other pegs. Goal: Leave only one peg!");
const QString kChoosingPrompt = QStringLiteral("Click on the peg that you want to be removed from the board.");

constexpr int kLabelFontPixels = 14;
// Below this the text would no longer read well; better cut off than unreadable.
constexpr int kSmallestLabelFontPixels = 9;

int64_t Trunc(double value) { return static_cast<int64_t>(std::trunc(value)); }

double Half(int64_t value) { return static_cast<double>(value) / 2; }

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

// Every text the label ever shows, so its font can be chosen to fit them all.
QStringList LabelTexts() {
  QStringList texts{kWelcomeText, kInstructionsText, kChoosingPrompt};
  for (int64_t pegsLeft = 1; pegsLeft <= 5; ++pegsLeft) {
    texts << Verdict(pegsLeft);
  }
  return texts;
}

// The system font in bold at 14 pixels, or smaller where the system font is so
// wide that the instructions would not fit on one line or a verdict's two
// lines would not fit the label's height.
QFont LabelFont(const QSize& box) {
  const QStringList texts = LabelTexts();
  QFont font = QApplication::font();
  font.setBold(true);
  for (int pixels = kLabelFontPixels; pixels >= kSmallestLabelFontPixels; --pixels) {
    font.setPixelSize(pixels);
    const QFontMetrics metrics(font);
    const bool allFit = std::all_of(texts.begin(), texts.end(), [&](const QString& text) {
      const QSize needed = metrics.boundingRect(QRect(QPoint(0, 0), box), Qt::AlignCenter, text).size();
      return needed.width() <= box.width() && needed.height() <= box.height();
    });
    if (allFit) {
      break;
    }
  }
  return font;
}

template <class Sprite>
Sprite* SpriteAt(std::vector<Sprite>& sprites, int64_t index) {
  return index >= 0 && static_cast<size_t>(index) < sprites.size() ? &sprites[static_cast<size_t>(index)] : nullptr;
}

template <class Sprite>
const Sprite* SpriteAt(const std::vector<Sprite>& sprites, int64_t index) {
  return index >= 0 && static_cast<size_t>(index) < sprites.size() ? &sprites[static_cast<size_t>(index)] : nullptr;
}

void QuitApplication() {
  DesktopApplication* application = DesktopApplication::Current();
  if (!application) {
    throw NilObjectException();
  }
  application->Quit(0);
}

// The About and licence windows belong to the application shell; they are
// reached by the names their classes register.
void ShowRegisteredWindow(const QString& registeredName) {
  ShowInFront(WindowRegistry::FindOrCreate(registeredName));
}
}  // namespace

class winMain* winMain() { return ImplicitInstance<class winMain>(winMain::RegisteredName); }

// The base class closes the window on its way out, which hides the canvas and
// would end a held press through this window's handler when the game is gone.
winMain::~winMain() {
  if (DesktopCanvas* canvas = FindControl<DesktopCanvas>(QStringLiteral("GameCanvas"))) {
    canvas->BindMouseCancel(nullptr);
  }
}

// --- The frame: window, controls, menu commands --------------------------------

void winMain::Layout() {
  SetBackgroundColor(Qt::white, false);
  // The application's own bar, so both show the same menus.
  if (DesktopApplication* application = DesktopApplication::Current()) {
    SetWindowMenuBar(application->MenuBar());
  }
  setWindowTitle(QStringLiteral("Orvane Peg"));
  SetTitleBarButtons(true, true, false);
  SetContentSize(600, 500);
  SetResizable(false);
  SetVisibleWhenBuilt(true);
}

void winMain::CreateControls() { CreateControls0(); }

void winMain::CreateControls0() {
  AddControl(QStringLiteral("GameCanvas"), new DesktopCanvas);
  DesktopCanvas* canvas = GameCanvas();
  canvas->setGeometry(20, 70, 560, 400);
  Anchor(canvas, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
  canvas->BindPaint(
      [this](DesktopCanvas& c, QPainter& g, const QList<QRect>& areas) { GameCanvas_Paint(c, g, areas); });
  canvas->BindMouseDown([this](DesktopCanvas& c, int64_t x, int64_t y) { return GameCanvas_MouseDown(c, x, y); });
  canvas->BindMouseDrag([this](DesktopCanvas& c, int64_t x, int64_t y) { GameCanvas_MouseDrag(c, x, y); });
  canvas->BindMouseUp([this](DesktopCanvas& c, int64_t x, int64_t y) { GameCanvas_MouseUp(c, x, y); });
  canvas->BindMouseCancel([this](DesktopCanvas& c) { GameCanvas_MouseCancel(c); });

  AddControl(QStringLiteral("MessageLabel"), new DesktopLabel);
  DesktopLabel* label = MessageLabel();
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, Qt::white);
  label->setPalette(palette);
  label->setGeometry(20, 20, 560, 40);
  Anchor(label, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignCenter);
  label->setFont(LabelFont(label->contentsRect().size()));
  label->setText(QStringLiteral("MessageLabel"));
}

DesktopCanvas* winMain::GameCanvas() const {
  return RequiredControl<DesktopCanvas>(*this, QStringLiteral("GameCanvas"));
}

DesktopLabel* winMain::MessageLabel() const {
  return RequiredControl<DesktopLabel>(*this, QStringLiteral("MessageLabel"));
}

void winMain::AddMenuHandlers() {
  AddMenuHandler(QStringLiteral("FileChangeEmptyPeg"), [this] { return FileChangeEmptyPeg_Action(); });
  AddMenuHandler(QStringLiteral("FileNewGame"), [this] { return FileNewGame_Action(); });
  AddMenuHandler(QStringLiteral("FileQuit"), [this] { return FileQuit_Action(); });
  AddMenuHandler(QStringLiteral("HelpAbout"), [this] { return HelpAbout_Action(); });
  AddMenuHandler(QStringLiteral("HelpLicenseAgreement"), [this] { return HelpLicenseAgreement_Action(); });
}

// Nothing to ask and nothing to save: the setting is saved when it is chosen.
void winMain::Event_Closing() { QuitApplication(); }

bool winMain::FileChangeEmptyPeg_Action() {
  ChangeEmptyPeg();
  return true;
}

bool winMain::FileNewGame_Action() {
  ResetGame();
  return true;
}

bool winMain::FileQuit_Action() {
  QuitApplication();
  return true;
}

bool winMain::HelpAbout_Action() {
  ShowRegisteredWindow(InformationWindowNames::About);
  return true;
}

bool winMain::HelpLicenseAgreement_Action() {
  ShowRegisteredWindow(InformationWindowNames::License);
  return true;
}

QAction* winMain::MenuItem(const char* name) const {
  QMenuBar* bar = WindowMenuBar();
  if (!bar) {
    throw NilObjectException();
  }
  return bar->findChild<QAction*>(QLatin1String(name));
}

QAction* winMain::HelpMenu() const { return MenuItem("HelpMenu"); }
QAction* winMain::HelpLicenseAgreement() const { return MenuItem("HelpLicenseAgreement"); }
QAction* winMain::HelpAbout() const { return MenuItem("HelpAbout"); }
QAction* winMain::EditMenu() const { return MenuItem("EditMenu"); }
QAction* winMain::EditSelectAll() const { return MenuItem("EditSelectAll"); }
QAction* winMain::EditSeparator2() const { return MenuItem("EditSeparator2"); }
QAction* winMain::EditClear() const { return MenuItem("EditClear"); }
QAction* winMain::EditPaste() const { return MenuItem("EditPaste"); }
QAction* winMain::EditCopy() const { return MenuItem("EditCopy"); }
QAction* winMain::EditCut() const { return MenuItem("EditCut"); }
QAction* winMain::EditSeparator1() const { return MenuItem("EditSeparator1"); }
QAction* winMain::EditUndo() const { return MenuItem("EditUndo"); }
QAction* winMain::FileMenu() const { return MenuItem("FileMenu"); }

QAction* winMain::FileQuit() const {
  QAction* item = MenuItem("FileQuit");
  if (item && item->menuRole() != QAction::QuitRole) {
    throw std::bad_cast();
  }
  return item;
}

QAction* winMain::UntitledSeparator() const { return MenuItem("UntitledSeparator"); }
QAction* winMain::FileChangeEmptyPeg() const { return MenuItem("FileChangeEmptyPeg"); }
QAction* winMain::FileNewGame() const { return MenuItem("FileNewGame"); }

// --- Opening, a new game, painting ----------------------------------------------

void winMain::Event_Opening() {
  try {
    LoadImages();
    if (!mTableImage.isNull()) {
      SetBackgroundPicture(mTableImage);
    }
    MessageLabel()->setText(kWelcomeText);
    MessageLabel()->setAlignment(Qt::AlignCenter);
    ResetGame();
  } catch (const std::exception& error) {
    // The window still opens; File, "New Game" can set up a game later.
    ModalMessage::Show(QStringLiteral("Error in winMain.Opening: ") + QString::fromUtf8(error.what()));
  }
}

void winMain::LoadImages() {
  mPegImage = PegImage();
  mTableImage = TableImage();
  mPegBoardImage = PegBoardImage();
}

void winMain::ResetGame() {
  const int64_t emptyRow = GameSettings::EmptyPegRow();
  const int64_t emptyColumn = GameSettings::EmptyPegColumn();
  mBoard.emplace(emptyRow, emptyColumn);
  ResetBoard();
  ResetPegs(true);
  mCurrentMode = PlayMode;
  MessageLabel()->setText(kInstructionsText);
  GameCanvas()->Refresh();
}

// Lays the triangle out from the canvas's size: each row centred across, the
// middle row 40 pixels below the middle. Odd rows' half spacing truncates
// toward zero on both sides, which keeps the layout symmetric.
void winMain::ResetBoard() {
  mHoles.clear();
  const DesktopCanvas* canvas = GameCanvas();
  const int64_t cx = Trunc(Half(canvas->width()));
  const int64_t cy = Trunc(Half(canvas->height()) + kTriangleDrop);
  const double halfPeg = Half(GameSettings::PegSize());
  for (int64_t row = 0; row < GameSettings::BoardSize(); ++row) {
    for (int64_t column = 0; column <= row; ++column) {
      const int64_t xo = Trunc(static_cast<double>(column * kHoleSpacing) - Half(row * kHoleSpacing));
      const int64_t yo =
          Trunc(static_cast<double>(row * kHoleSpacing) - Half((GameSettings::BoardSize() - 1) * kHoleSpacing));
      const int64_t left = Trunc(static_cast<double>(xo + cx) - halfPeg);
      const int64_t top = Trunc(static_cast<double>(yo + cy) - halfPeg);
      mHoles.emplace_back(left, top);
    }
  }
}

void winMain::ResetPegs(bool leaveEmpty) {
  mPegPieces.clear();
  mSelectedPeg.reset();
  mPegPieces.reserve(mHoles.size());
  for (const Hole& hole : mHoles) {
    const QRectF home = hole.GetBounds();
    mPegPieces.emplace_back(Trunc(home.left()), Trunc(home.top()), mPegImage);
  }
  if (leaveEmpty) {
    const int64_t emptyRow = GameSettings::EmptyPegRow();
    const int64_t emptyColumn = GameSettings::EmptyPegColumn();
    // A stored hole off the triangle leaves every peg in place.
    if (Peg* peg = SpriteAt(mPegPieces, GetPegIndex(emptyRow, emptyColumn))) {
      *peg = Peg();
    }
  }
}

int64_t winMain::GetPegIndex(int64_t row, int64_t column) { return Board::GetBoardIndex(row, column); }

Peg* winMain::GetPegAt(int64_t row, int64_t column) { return SpriteAt(mPegPieces, GetPegIndex(row, column)); }

const Peg* winMain::GetPegAt(int64_t row, int64_t column) const {
  return SpriteAt(mPegPieces, GetPegIndex(row, column));
}

const Hole* winMain::GetHoleAt(int64_t row, int64_t column) const {
  return SpriteAt(mHoles, GetPegIndex(row, column));
}

Peg* winMain::GetPeg(const std::optional<Position>& position) {
  return position ? GetPegAt(position->Row(), position->Column()) : nullptr;
}

const Peg* winMain::GetPeg(const std::optional<Position>& position) const {
  return position ? GetPegAt(position->Row(), position->Column()) : nullptr;
}

const Hole* winMain::GetHole(const std::optional<Position>& position) const {
  return position ? GetHoleAt(position->Row(), position->Column()) : nullptr;
}

// The board picture, then the pegs in cell order, then the picked peg once more
// so that it is seen above the others while it is dragged.
void winMain::GameCanvas_Paint(DesktopCanvas& canvas, QPainter& g, const QList<QRect>& areas) {
  if (!mPegBoardImage.isNull()) {
    const QSizeF picture = mPegBoardImage.deviceIndependentSize();
    const int64_t x = Trunc((canvas.width() - picture.width()) / 2);
    const int64_t y = Trunc((canvas.height() - picture.height()) / 2 + kBoardPictureDrop);
    g.drawPixmap(QPoint(static_cast<int>(x), static_cast<int>(y)), mPegBoardImage);
  }
  g.setRenderHint(QPainter::SmoothPixmapTransform);
  // A drag step repaints a small square; the painter would clip the other pegs
  // away, but only after the costly set-up of a smoothly scaled picture.
  const auto inAreas = [&areas](const Peg& peg) {
    const QRect square = peg.GetBounds().toAlignedRect();
    return std::any_of(areas.begin(), areas.end(), [&square](const QRect& area) { return area.intersects(square); });
  };
  // The picked peg is drawn last, above the others, and only then: drawn twice
  // in one place, its soft shadow would darken.
  const Peg* picked = GetPeg(mSelectedPeg);
  for (const Peg& peg : mPegPieces) {
    if (&peg != picked && inAreas(peg)) {
      peg.Draw(g);
    }
  }
  if (picked && inAreas(*picked)) {
    picked->Draw(g);
  }
}

// --- One move: press, drag, release ------------------------------------------

// Every press is taken, so that the drag and the release always follow; a press
// on no peg drops any earlier selection.
bool winMain::GameCanvas_MouseDown(DesktopCanvas& /*canvas*/, int64_t x, int64_t y) {
  mSelectedPeg = CheckPegBounds(x, y);
  return true;
}

std::optional<Position> winMain::CheckPegBounds(int64_t x, int64_t y) const {
  const QPointF point(static_cast<qreal>(x), static_cast<qreal>(y));
  for (int64_t row = 0; row < GameSettings::BoardSize(); ++row) {
    for (int64_t column = 0; column <= row; ++column) {
      const Peg* peg = GetPegAt(row, column);
      if (peg && !peg->IsEmpty() && peg->GetBounds().contains(point)) {
        return Position(row, column);
      }
    }
  }
  return std::nullopt;
}

// The picked peg's centre follows the pointer anywhere, off the canvas too.
void winMain::GameCanvas_MouseDrag(DesktopCanvas& canvas, int64_t x, int64_t y) {
  Peg* peg = GetPeg(mSelectedPeg);
  if (!peg) {
    return;
  }
  const double halfPeg = Half(GameSettings::PegSize());
  const QRectF left = peg->GetBounds();
  peg->SetLocation(Trunc(static_cast<double>(x) - halfPeg), Trunc(static_cast<double>(y) - halfPeg));
  // Only the square the peg left and the one it entered change; repainting just
  // those keeps a drag step far below the time between two mouse reports.
  // The extra pixel covers the smoothing at the picture's edges.
  canvas.Refresh(left.united(peg->GetBounds()).toAlignedRect().adjusted(-1, -1, 1, 1));
}

void winMain::GameCanvas_MouseUp(DesktopCanvas& /*canvas*/, int64_t x, int64_t y) {
  if (!mSelectedPeg) {
    return;
  }
  switch (mCurrentMode) {
    case PlayMode:
      HandleGamePlayMouseUp(x, y);
      break;
    case ChoosingMode:
      HandleChangeEmptyPegMouseUp();
      break;
    default:
      break;
  }
}

// The drop is judged by the release point, to which the peg's top-left corner
// goes, not by where its centre was drawn during the drag.
void winMain::HandleGamePlayMouseUp(int64_t x, int64_t y) {
  Peg* peg = GetPeg(mSelectedPeg);
  if (!peg) {
    return;
  }
  peg->SetLocation(x, y);
  SettlePickedPeg(DropPeg());
  if (IsGameOver()) {
    GameOver();
  }
}

// A press whose release can no longer come (a menu or a modal window took the
// mouse, or the window was hidden) plays nothing and chooses nothing: the peg
// goes home, as after a refused drop.
void winMain::GameCanvas_MouseCancel(DesktopCanvas& /*canvas*/) {
  if (const Hole* home = GetHole(mSelectedPeg)) {
    SettlePickedPeg(home->GetBounds());
  }
}

// After a jump the dragged peg sits in the landing cell's slot, which the
// selection then names; otherwise it is still in its own. It is drawn on top
// once more where it lands.
void winMain::SettlePickedPeg(const QRectF& place) {
  if (Peg* peg = GetPeg(mSelectedPeg)) {
    peg->SetLocation(Trunc(place.left()), Trunc(place.top()));
  }
  GameCanvas()->Refresh();
  mSelectedPeg.reset();
}

QRectF winMain::DropPeg() {
  const Hole* startHole = GetHole(mSelectedPeg);
  if (!startHole) {
    return {};
  }
  const QRectF home = startHole->GetBounds();
  const Peg* peg = GetPeg(mSelectedPeg);
  if (!peg) {
    return home;
  }
  const QRectF dropped = peg->GetBounds();
  const std::optional<Position> target = CheckBoardBounds(Trunc(dropped.left()), Trunc(dropped.top()));
  if (!target || !CurrentBoard().MakeMove(*mSelectedPeg, *target)) {
    return home;
  }
  const int64_t landingIndex = GetPegIndex(target->Row(), target->Column());
  const int64_t startIndex = GetPegIndex(mSelectedPeg->Row(), mSelectedPeg->Column());
  if (landingIndex < 0 || startIndex < 0) {
    return home;
  }
  // The window's pegs follow the board: the dragged peg moves to the landing
  // slot, and the start and the jumped slot are left empty.
  Peg* landing = SpriteAt(mPegPieces, landingIndex);
  Peg* start = SpriteAt(mPegPieces, startIndex);
  *landing = std::move(*start);
  *start = Peg();
  if (const std::optional<Position> jumped = CurrentBoard().GetJumpedPosition()) {
    if (Peg* jumpedPeg = SpriteAt(mPegPieces, GetPegIndex(jumped->Row(), jumped->Column()))) {
      *jumpedPeg = Peg();
    }
  }
  mSelectedPeg = target;
  const Hole* landingHole = GetHole(target);
  return landingHole ? landingHole->GetBounds() : home;
}

std::optional<Position> winMain::CheckBoardBounds(int64_t x, int64_t y) const {
  const QPointF point(static_cast<qreal>(x), static_cast<qreal>(y));
  for (int64_t row = 0; row < GameSettings::BoardSize(); ++row) {
    for (int64_t column = 0; column <= row; ++column) {
      const Hole* hole = GetHoleAt(row, column);
      if (hole && hole->GetBounds().contains(point)) {
        return Position(row, column);
      }
    }
  }
  return std::nullopt;
}

// The end is no state of its own: it is asked after every release, and once no
// jump is left every release shows the verdict again.
bool winMain::IsGameOver() const { return CurrentBoard().NumberOfPossibleMovesLeft() == 0; }

void winMain::GameOver() { MessageLabel()->setText(Verdict(CurrentBoard().GetNumberOfPegs())); }

const Board& winMain::CurrentBoard() const {
  if (!mBoard) {
    throw NilObjectException();
  }
  return *mBoard;
}

Board& winMain::CurrentBoard() {
  if (!mBoard) {
    throw NilObjectException();
  }
  return *mBoard;
}

// --- Choosing the hole that starts empty ---------------------------------------

// The board built here is not consulted while choosing; the choice ends in a new game.
void winMain::ChangeEmptyPeg() {
  mCurrentMode = ChoosingMode;
  const int64_t emptyRow = GameSettings::EmptyPegRow();
  const int64_t emptyColumn = GameSettings::EmptyPegColumn();
  mBoard.emplace(emptyRow, emptyColumn);
  ResetBoard();
  ResetPegs(false);
  MessageLabel()->setText(kChoosingPrompt);
  GameCanvas()->Refresh();
}

// The cell picked at the press is stored, wherever the peg was let go.
void winMain::HandleChangeEmptyPegMouseUp() {
  if (!mSelectedPeg) {
    throw NilObjectException();
  }
  const Position chosen = *mSelectedPeg;
  GameSettings::SetEmptyPeg(chosen.Row(), chosen.Column());
  mCurrentMode = PlayMode;
  ResetGame();
}
