// Saves the starting empty hole again and again, the row and then the column,
// each round with a new value, until it is killed; the interrupted-save test
// kills it at random moments. After each save it writes one byte to standard
// output, so that its killer can count the saves that were complete.
//
//   settings_saver BASE STRIDE
//
// Round r (from 1) stores BASE + r * STRIDE as the row, then as the column.
#include "GameSettings.h"

#include <unistd.h>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <system_error>

namespace {
bool ParseInteger(const char* text, int64_t& value) {
  const char* end = text + std::strlen(text);
  const auto [last, error] = std::from_chars(text, end, value);
  return error == std::errc() && last == end;
}

// Fails once the reader has gone, which ends a saver that outlived its test.
bool ReportSave() {
  return ::write(STDOUT_FILENO, "+", 1) == 1;
}
}  // namespace

int main(int argc, char** argv) {
  int64_t base = 0;
  int64_t stride = 0;
  if (argc != 3 || !ParseInteger(argv[1], base) || !ParseInteger(argv[2], stride)) {
    return 2;
  }
  for (int64_t round = 1;; ++round) {
    GameSettings::SetEmptyPegRow(base + round * stride);
    if (!ReportSave()) {
      return 0;
    }
    GameSettings::SetEmptyPegColumn(base + round * stride);
    if (!ReportSave()) {
      return 0;
    }
  }
}
