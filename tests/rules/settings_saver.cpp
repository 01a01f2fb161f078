// Chooses the starting empty hole again and again, the way the game stores a
// choice, each round a new hole, until it is killed; the interrupted-save test
// kills it at random moments. After each choice it writes one byte to
// standard output, so that its killer can count the choices that were saved.
//
//   settings_saver BASE STRIDE
//
// Choice c (from 1) is row BASE + c * STRIDE, column BASE - c * STRIDE: two
// choices in a row differ in both values, so the new row beside the old
// column is neither.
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
  // As the game starts: the stored hole is in memory before the first choice.
  GameSettings::LoadSettings();
  for (int64_t choice = 1;; ++choice) {
    GameSettings::SetEmptyPeg(base + choice * stride, base - choice * stride);
    if (!ReportSave()) {
      return 0;
    }
  }
}
