#pragma once

#include "Board.h"
#include "DesktopWindow.h"
#include "Hole.h"
#include "Peg.h"
#include "Position.h"

#include <QLatin1String>
#include <QList>
#include <QPixmap>
#include <QRect>
#include <QRectF>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class DesktopCanvas;
class DesktopLabel;
class QAction;
class QPainter;

// The game's main window: the board painted on GameCanvas, where pegs are
// picked, dragged and dropped, and MessageLabel above it with the instructions
// and the verdict. It also runs the mode in which the player picks the hole
// that starts empty. Closing it ends the application.
class winMain : public DesktopWindow {
  Q_OBJECT
public:
  static constexpr QLatin1String RegisteredName{"winMain.winMain"};

  ~winMain() override;

  // What a release on the canvas does.
  static constexpr int64_t PlayMode = 0;
  static constexpr int64_t ChoosingMode = 1;

  // The controls by name; NilObjectException when one is missing.
  DesktopCanvas* GameCanvas() const;
  DesktopLabel* MessageLabel() const;

  // One move, as the canvas reports it: press, drag, release, or a press whose
  // release never came.
  void GameCanvas_Paint(DesktopCanvas& canvas, QPainter& g, const QList<QRect>& areas);
  bool GameCanvas_MouseDown(DesktopCanvas& canvas, int64_t x, int64_t y);
  void GameCanvas_MouseDrag(DesktopCanvas& canvas, int64_t x, int64_t y);
  void GameCanvas_MouseUp(DesktopCanvas& canvas, int64_t x, int64_t y);
  void GameCanvas_MouseCancel(DesktopCanvas& canvas);

  // The items of the window's menu bar by name; NilObjectException without a bar,
  // nullptr for a name the bar does not hold.
  QAction* HelpMenu() const;
  QAction* HelpLicenseAgreement() const;
  QAction* HelpAbout() const;
  QAction* EditMenu() const;
  QAction* EditSelectAll() const;
  QAction* EditSeparator2() const;
  QAction* EditClear() const;
  QAction* EditPaste() const;
  QAction* EditCopy() const;
  QAction* EditCut() const;
  QAction* EditSeparator1() const;
  QAction* EditUndo() const;
  QAction* FileMenu() const;
  // std::bad_cast when the item found is not the quit item.
  QAction* FileQuit() const;
  QAction* UntitledSeparator() const;
  QAction* FileChangeEmptyPeg() const;
  QAction* FileNewGame() const;

  // The menu commands; each reports the command as handled.
  bool FileChangeEmptyPeg_Action();
  bool FileNewGame_Action();
  bool FileQuit_Action();
  bool HelpAbout_Action();
  bool HelpLicenseAgreement_Action();

  // Abandons the game and shows every peg, so the player can pick the one to remove.
  void ChangeEmptyPeg();
  // The hole under a point, occupied or not.
  std::optional<Position> CheckBoardBounds(int64_t x, int64_t y) const;
  // The first peg in cell order under a point; empty pegs are never found.
  std::optional<Position> CheckPegBounds(int64_t x, int64_t y) const;
  // Tries the selected peg's jump to the hole under its top-left corner and
  // returns the rectangle whose corner the peg snaps to.
  QRectF DropPeg();
  // Shows the verdict for the pegs left.
  void GameOver();

  // Lookups by cell; nullptr for no position, a cell off the triangle or one
  // not laid out yet. The pointers stay valid until the next game.
  const Hole* GetHole(const std::optional<Position>& position) const;
  const Hole* GetHoleAt(int64_t row, int64_t column) const;
  Peg* GetPeg(const std::optional<Position>& position);
  const Peg* GetPeg(const std::optional<Position>& position) const;
  Peg* GetPegAt(int64_t row, int64_t column);
  const Peg* GetPegAt(int64_t row, int64_t column) const;
  static int64_t GetPegIndex(int64_t row, int64_t column);

  void HandleChangeEmptyPegMouseUp();
  void HandleGamePlayMouseUp(int64_t x, int64_t y);
  bool IsGameOver() const;
  void LoadImages();
  void ResetBoard();
  void ResetGame();
  void ResetPegs(bool leaveEmpty);

  // The state of the game, read-only.
  const std::optional<Board>& GameBoard() const { return mBoard; }
  int64_t CurrentMode() const { return mCurrentMode; }
  const std::vector<Hole>& Holes() const { return mHoles; }
  const std::vector<Peg>& PegPieces() const { return mPegPieces; }
  const std::optional<Position>& SelectedPeg() const { return mSelectedPeg; }

protected:
  void Layout() override;
  void CreateControls() override;
  void AddMenuHandlers() override;
  void Event_Closing() override;
  void Event_Opening() override;

private:
  void CreateControls0();
  QAction* MenuItem(const char* name) const;
  // Puts the picked peg down at that rectangle's corner and lets go of it.
  void SettlePickedPeg(const QRectF& place);
  const Board& CurrentBoard() const;
  Board& CurrentBoard();

  std::optional<Board> mBoard;
  int64_t mCurrentMode = PlayMode;
  std::vector<Hole> mHoles;
  QPixmap mPegBoardImage;
  QPixmap mPegImage;
  std::vector<Peg> mPegPieces;
  std::optional<Position> mSelectedPeg;
  QPixmap mTableImage;
};

// The one main window, built and opened on the first call.
class winMain* winMain();
