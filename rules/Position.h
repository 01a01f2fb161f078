#pragma once

#include <cstdint>

// A cell of the triangular board, or a step from one cell to another.
// It may hold any pair; Valid() tells whether it names a cell of the board.
class Position {
public:
  Position(int64_t row, int64_t column);

  int64_t Row() const;
  int64_t Column() const;
  void SetRow(int64_t row);
  void SetColumn(int64_t column);

  // Steps by the offset only when that lands on a cell of the board.
  bool Move(const Position& offset);

  static bool Valid(const Position& p);

  // Plain arithmetic without any range test; 64-bit overflow wraps around.
  static Position Add(const Position& a, const Position& b);
  static Position Multiply(const Position& p, int64_t factor);

  bool operator==(const Position&) const = default;

private:
  int64_t mRow;
  int64_t mColumn;
};
