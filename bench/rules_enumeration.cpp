// Plays every complete game from each of the 15 starting holes through the
// Board API, copying the board at each jump, and prints how the games end.
#include "Board.h"
#include "GameSettings.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>

namespace {
struct Tally {
  uint64_t games = 0;
  std::array<uint64_t, 16> endingWithPegs{};  // index: pegs left
};

void PlayOut(const Board& board, Tally& tally) {
  const std::vector<Move> jumps = board.PossibleMoves();
  if (jumps.empty()) {
    ++tally.games;
    ++tally.endingWithPegs[board.GetNumberOfPegs()];
    return;
  }
  for (const Move& jump : jumps) {
    Board next = board;
    next.MakeMove(jump.StartPosition, next.GetEndPosition(jump));
    PlayOut(next, tally);
  }
}
}  // namespace

int main() {
  std::printf("%-8s %10s %10s  %s\n", "start", "games", "won", "games ending with 1..9 pegs left; time");
  const auto total = std::chrono::steady_clock::now();
  for (int64_t row = 0; row < GameSettings::BoardSize(); ++row) {
    for (int64_t column = 0; column <= row; ++column) {
      Tally tally;
      const auto start = std::chrono::steady_clock::now();
      PlayOut(Board(row, column), tally);
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      std::printf("(%lld, %lld)  %10llu %10llu  ", static_cast<long long>(row), static_cast<long long>(column),
                  static_cast<unsigned long long>(tally.games),
                  static_cast<unsigned long long>(tally.endingWithPegs[1]));
      for (int pegs = 1; pegs <= 9; ++pegs) {
        std::printf("%llu ", static_cast<unsigned long long>(tally.endingWithPegs[pegs]));
      }
      std::printf("; %.2f s\n", seconds);
    }
  }
  std::printf("total %.2f s\n",
              std::chrono::duration<double>(std::chrono::steady_clock::now() - total).count());
}
