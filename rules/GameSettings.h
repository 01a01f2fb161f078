#pragma once

#include <cstdint>

class QString;

// The board's fixed dimensions and the one persisted setting: the hole that
// starts empty, kept in "Orvane Peg Preferences.json" in the per-user
// configuration folder. Every failure of that file is silent and falls back
// to row 0, column 0, the apex.
class GameSettings {
public:
  GameSettings() = delete;

  // Rows of the triangle; row r holds r + 1 holes.
  static constexpr int64_t BoardSize() { return 5; }
  // Width and height, in pixels, of every peg and hole.
  static constexpr int64_t PegSize() { return 38; }

  static int64_t EmptyPegRow();
  static void SetEmptyPegRow(int64_t row);
  static int64_t EmptyPegColumn();
  static void SetEmptyPegColumn(int64_t column);
  // Stores a chosen hole with one save, so that a kill or a power cut leaves
  // either the old hole or the new one on disk, never the new row with the
  // old column.
  static void SetEmptyPeg(int64_t row, int64_t column);

  // Reads the stored hole, or 0 and 0 when the file is missing or unreadable.
  // Never writes the file.
  static void LoadSettings();
  // Writes both values at once; a failure is dropped and the old file, if
  // any, stays whole. Anything but a regular file in its place is left alone.
  static void SaveSettings();

  // The settings file, with a symbolic link of that name followed to its
  // target. Throws std::runtime_error when there is no configuration folder.
  static QString GetPreferencesFile();

private:
  static int64_t mEmptyPegRow;
  static int64_t mEmptyPegColumn;
};
