#include "Position.h"

#include "GameSettings.h"

#include <limits>
#include <optional>

namespace {
// A sum beyond the 64-bit range is far off the board, so it is simply no cell.
std::optional<int64_t> CheckedSum(int64_t a, int64_t b) {
  if ((b > 0 && a > std::numeric_limits<int64_t>::max() - b) ||
      (b < 0 && a < std::numeric_limits<int64_t>::min() - b)) {
    return std::nullopt;
  }
  return a + b;
}

int64_t WrappingSum(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}

int64_t WrappingProduct(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
}
}  // namespace

Position::Position(int64_t row, int64_t column) : mRow(row), mColumn(column) {}

int64_t Position::Row() const {
  return mRow;
}

int64_t Position::Column() const {
  return mColumn;
}

void Position::SetRow(int64_t row) {
  mRow = row;
}

void Position::SetColumn(int64_t column) {
  mColumn = column;
}

bool Position::Move(const Position& offset) {
  const std::optional<int64_t> row = CheckedSum(mRow, offset.mRow);
  const std::optional<int64_t> column = CheckedSum(mColumn, offset.mColumn);
  if (!row || !column || !Valid(Position(*row, *column))) {
    return false;
  }
  mRow = *row;
  mColumn = *column;
  return true;
}

bool Position::Valid(const Position& p) {
  const int64_t size = GameSettings::BoardSize();
  return p.mRow < size && p.mRow >= 0 && p.mColumn < size && p.mColumn >= 0 && p.mRow >= p.mColumn;
}

Position Position::Add(const Position& a, const Position& b) {
  return Position(WrappingSum(a.mRow, b.mRow), WrappingSum(a.mColumn, b.mColumn));
}

Position Position::Multiply(const Position& p, int64_t factor) {
  return Position(WrappingProduct(p.mRow, factor), WrappingProduct(p.mColumn, factor));
}
