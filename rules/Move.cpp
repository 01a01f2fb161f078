#include "Move.h"

Move::Move(const Position& start, const Position& increment) : StartPosition(start), IncrementBy(increment) {}
