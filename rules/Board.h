#pragma once

#include "Move.h"
#include "Position.h"

#include <cstdint>
#include <optional>
#include <vector>

// The rules engine: which holes hold a peg, the legal jumps, making a jump,
// and the two counts that end a game. A copy is an independent game.
class Board {
public:
  Board(int64_t emptyRow, int64_t emptyColumn);
  explicit Board(const Position& empty);

  // Row-major index of a cell (0 for the apex, 14 for the last hole), or -1
  // for a pair that is not a cell. The game window numbers its pegs alike.
  static int64_t GetBoardIndex(int64_t row, int64_t column);

  void InitializeBoard();
  void InitializeMovements();

  bool IsOccupied(const Position& p) const;
  // Empties a full hole or fills an empty one; pairs off the board are ignored.
  void Flip(const Position& p);

  // The legal jumps: empty holes in index order, for each the directions in
  // their fixed order.
  std::vector<Move> PossibleMoves() const;
  Position GetEndPosition(const Move& m) const;
  // The cell whose peg the last successful MakeMove removed.
  std::optional<Position> GetJumpedPosition() const;
  // Inverts the start, jumped and landing holes without testing anything.
  void Jump(const Move& m);
  // Applies the legal jump from start to landing; false, and no change, when
  // there is none.
  bool MakeMove(const Position& start, const Position& landing);

  int64_t GetNumberOfPegs() const;
  int64_t NumberOfPossibleMovesLeft() const;

private:
  std::vector<bool> mBoardLayout;
  int64_t mEmptyPegRow;
  int64_t mEmptyPegColumn;
  std::optional<Move> mLastMove;
  std::vector<Position> mMovements;
};
