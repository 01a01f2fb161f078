#pragma once

#include "Position.h"

// One jump: the peg at StartPosition jumps over StartPosition + IncrementBy
// and lands on StartPosition + 2 × IncrementBy.
class Move {
public:
  Move(const Position& start, const Position& increment);

  bool operator==(const Move&) const = default;

  Position StartPosition;
  Position IncrementBy;
};
