#include "Board.h"

#include "GameSettings.h"

#include <algorithm>

Board::Board(int64_t emptyRow, int64_t emptyColumn) : mEmptyPegRow(emptyRow), mEmptyPegColumn(emptyColumn) {
  InitializeMovements();
  InitializeBoard();
}

Board::Board(const Position& empty) : Board(empty.Row(), empty.Column()) {}

int64_t Board::GetBoardIndex(int64_t row, int64_t column) {
  if (row < 0 || row >= GameSettings::BoardSize() || column < 0 || column > row) {
    return -1;
  }
  return row * (row + 1) / 2 + column;
}

void Board::InitializeBoard() {
  const int64_t size = GameSettings::BoardSize();
  const auto holes = static_cast<size_t>(size * (size + 1) / 2);
  mBoardLayout.assign(holes, true);
  // A stored hole that is not a cell of the board leaves the board full.
  Flip(Position(mEmptyPegRow, mEmptyPegColumn));
}

void Board::InitializeMovements() {
  // Up-left, up-right, down-left, down-right, left, right as drawn on screen;
  // this order fixes the order of the legal jumps.
  mMovements = {Position(-1, -1), Position(-1, 0), Position(1, 0), Position(1, 1), Position(0, -1), Position(0, 1)};
}

bool Board::IsOccupied(const Position& p) const {
  const int64_t idx = GetBoardIndex(p.Row(), p.Column());
  return idx >= 0 && static_cast<size_t>(idx) < mBoardLayout.size() && mBoardLayout[static_cast<size_t>(idx)];
}

void Board::Flip(const Position& p) {
  const int64_t idx = GetBoardIndex(p.Row(), p.Column());
  if (idx >= 0 && static_cast<size_t>(idx) < mBoardLayout.size()) {
    mBoardLayout[static_cast<size_t>(idx)].flip();
  }
}

std::vector<Move> Board::PossibleMoves() const {
  // Built backward from each empty hole: a jump needs a peg next to it and
  // another peg one step further in the same direction.
  std::vector<Move> moves;
  for (int64_t row = 0; row < GameSettings::BoardSize(); ++row) {
    for (int64_t column = 0; column <= row; ++column) {
      const Position cell(row, column);
      if (IsOccupied(cell)) {
        continue;
      }
      for (const Position& direction : mMovements) {
        Position p = cell;
        if (!p.Move(direction) || !IsOccupied(p)) {
          continue;
        }
        if (!p.Move(direction) || !IsOccupied(p)) {
          continue;
        }
        moves.emplace_back(p, Position::Multiply(direction, -1));
      }
    }
  }
  return moves;
}

Position Board::GetEndPosition(const Move& m) const {
  Position end = m.StartPosition;
  end.Move(m.IncrementBy);
  end.Move(m.IncrementBy);
  return end;
}

std::optional<Position> Board::GetJumpedPosition() const {
  if (!mLastMove) {
    return std::nullopt;
  }
  Position jumped = mLastMove->StartPosition;
  jumped.Move(mLastMove->IncrementBy);
  return jumped;
}

void Board::Jump(const Move& m) {
  Position p = m.StartPosition;
  Flip(p);
  p.Move(m.IncrementBy);
  Flip(p);
  p.Move(m.IncrementBy);
  Flip(p);
}

bool Board::MakeMove(const Position& start, const Position& landing) {
  for (const Move& m : PossibleMoves()) {
    if (m.StartPosition == start && GetEndPosition(m) == landing) {
      mLastMove = m;
      Jump(m);
      return true;
    }
  }
  return false;
}

int64_t Board::GetNumberOfPegs() const {
  return std::count(mBoardLayout.begin(), mBoardLayout.end(), true);
}

int64_t Board::NumberOfPossibleMovesLeft() const {
  return static_cast<int64_t>(PossibleMoves().size());
}
