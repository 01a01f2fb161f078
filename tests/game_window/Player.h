#pragma once

#include "Board.h"
#include "DesktopCanvas.h"
#include "GameSettings.h"
#include "MainMenuBar.h"
#include "Move.h"
#include "winMain.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QPoint>
#include <QScreen>
#include <QTest>
#include <cstdint>
#include <optional>
#include <set>
#include <vector>

// What a player does to the main window, with the mouse and the menus.
namespace Player {

inline void Choose(const char* itemName) {
  QAction* item = MainMenuBar()->findChild<QAction*>(QString::fromLatin1(itemName));
  QVERIFY2(item, itemName);
  item->trigger();
}

// Stores the hole that starts empty and starts a game with it.
inline void NewGameWithEmptyHole(int64_t row, int64_t column) {
  GameSettings::SetEmptyPegRow(row);
  GameSettings::SetEmptyPegColumn(column);
  Choose("FileNewGame");
}

inline QPoint HoleCentre(const class winMain& window, int64_t row, int64_t column) {
  return window.GetHoleAt(row, column)->GetBounds().center().toPoint();
}

// Press, one step of the drag halfway, another at the end, release there.
inline void Drag(class winMain& window, QPoint from, QPoint to) {
  DesktopCanvas* canvas = window.GameCanvas();
  QTest::mousePress(canvas, Qt::LeftButton, {}, from);
  QTest::mouseMove(canvas, (from + to) / 2);
  QTest::mouseMove(canvas, to);
  QTest::mouseRelease(canvas, Qt::LeftButton, {}, to);
}

// Jumps a peg from one hole into another, letting go over the landing hole's centre.
inline void Jump(class winMain& window, const Board& board, const Move& move) {
  const Position landing = board.GetEndPosition(move);
  Drag(window, HoleCentre(window, move.StartPosition.Row(), move.StartPosition.Column()),
       HoleCentre(window, landing.Row(), landing.Column()));
}

// What the canvas shows, window background included, in canvas pixels.
inline QImage Screen(class winMain& window) {
  return window.Content()->grab(window.GameCanvas()->geometry()).toImage();
}

// What the screen shows of the canvas: the window's backing store, which keeps
// what the paints left there, unlike grab(), which paints the canvas afresh.
inline QImage ShownOnScreen(class winMain& window) {
  DesktopCanvas* canvas = window.GameCanvas();
  const QRect onScreen(canvas->mapTo(&window, QPoint(0, 0)), canvas->size());
  return window.screen()
      ->grabWindow(window.winId(), onScreen.x(), onScreen.y(), onScreen.width(), onScreen.height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

inline QRgb ColourAt(const QImage& screen, QPoint point) { return screen.pixel(point) | 0xff000000u; }

inline QByteArray SettingsFileText() {
  QFile file(GameSettings::GetPreferencesFile());
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

namespace Detail {
inline uint32_t Occupancy(const Board& board) {
  uint32_t bits = 0;
  for (int64_t row = 0; row < GameSettings::BoardSize(); ++row) {
    for (int64_t column = 0; column <= row; ++column) {
      bits = bits << 1 | (board.IsOccupied(Position(row, column)) ? 1u : 0u);
    }
  }
  return bits;
}

inline bool Search(const Board& board, int64_t pegsLeft, std::vector<Move>& moves, std::set<uint32_t>& deadEnds) {
  const std::vector<Move> possible = board.PossibleMoves();
  if (possible.empty()) {
    return board.GetNumberOfPegs() == pegsLeft;
  }
  if (board.GetNumberOfPegs() <= pegsLeft || !deadEnds.insert(Occupancy(board)).second) {
    return false;
  }
  for (const Move& move : possible) {
    Board next = board;
    next.MakeMove(move.StartPosition, next.GetEndPosition(move));
    moves.push_back(move);
    if (Search(next, pegsLeft, moves, deadEnds)) {
      return true;
    }
    moves.pop_back();
  }
  return false;
}
}  // namespace Detail

// A game from that starting hole that ends, with no jump left, with exactly
// that many pegs; nullopt when there is none.
inline std::optional<std::vector<Move>> FindGame(int64_t emptyRow, int64_t emptyColumn, int64_t pegsLeft) {
  std::vector<Move> moves;
  std::set<uint32_t> deadEnds;
  if (Detail::Search(Board(emptyRow, emptyColumn), pegsLeft, moves, deadEnds)) {
    return moves;
  }
  return std::nullopt;
}

}  // namespace Player
