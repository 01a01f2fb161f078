#include "Board.h"
#include "GameSettings.h"

#include <QList>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <vector>

namespace {
std::vector<Position> Cells() {
  std::vector<Position> cells;
  for (int64_t row = 0; row < GameSettings::BoardSize(); ++row) {
    for (int64_t column = 0; column <= row; ++column) {
      cells.emplace_back(row, column);
    }
  }
  return cells;
}

QString Describe(const Position& p) {
  return QStringLiteral("(%1,%2)").arg(p.Row()).arg(p.Column());
}

QString Describe(const std::vector<Move>& moves) {
  QStringList parts;
  for (const Move& m : moves) {
    parts << Describe(m.StartPosition) + '+' + Describe(m.IncrementBy);
  }
  return parts.join(' ');
}

QString Describe(const std::optional<Position>& p) {
  return p ? Describe(*p) : QStringLiteral("none");
}

// Everything a refused jump must leave as it was.
struct Snapshot {
  std::vector<bool> holes;
  std::optional<Position> jumped;

  explicit Snapshot(const Board& board) : jumped(board.GetJumpedPosition()) {
    for (const Position& cell : Cells()) {
      holes.push_back(board.IsOccupied(cell));
    }
  }
  bool operator==(const Snapshot&) const = default;
};

// Pairs of (start, landing) cells as row, column, row, column, ...
void Play(Board& board, const QList<qint64>& jumps) {
  for (qsizetype i = 0; i + 3 < jumps.size(); i += 4) {
    QVERIFY(board.MakeMove(Position(jumps[i], jumps[i + 1]), Position(jumps[i + 2], jumps[i + 3])));
  }
}

// The legal jumps found forward, from each peg, as an independent check on
// the board's own list.
QStringList LegalJumpsForward(const Board& board) {
  const Position directions[] = {Position(-1, -1), Position(-1, 0), Position(1, 0),
                                 Position(1, 1),   Position(0, -1), Position(0, 1)};
  QStringList jumps;
  for (const Position& start : Cells()) {
    for (const Position& d : directions) {
      const Position over = Position::Add(start, d);
      const Position landing = Position::Add(over, d);
      if (board.IsOccupied(start) && board.IsOccupied(over) && Position::Valid(landing) &&
          !board.IsOccupied(landing)) {
        jumps << Describe(start) + '+' + Describe(d);
      }
    }
  }
  jumps.sort();
  return jumps;
}
}  // namespace

class tst_Board : public QObject {
  Q_OBJECT

private slots:
  void boardIndex_data();
  void boardIndex();
  void possibleMoves_data();
  void possibleMoves();
  void makeMove_data();
  void makeMove();
  void emptyHoleOffTheTriangle_data();
  void emptyHoleOffTheTriangle();
  void flipOffTheBoardChangesNothing();
  void copyIsAnIndependentGame();
  void randomGamesKeepTheRules();
};

void tst_Board::boardIndex_data() {
  QTest::addColumn<qint64>("row");
  QTest::addColumn<qint64>("column");
  QTest::addColumn<qint64>("index");

  QTest::newRow("apex") << qint64(0) << qint64(0) << qint64(0);
  QTest::newRow("first of row 1") << qint64(1) << qint64(0) << qint64(1);
  QTest::newRow("middle") << qint64(2) << qint64(1) << qint64(4);
  QTest::newRow("last of row 3") << qint64(3) << qint64(3) << qint64(9);
  QTest::newRow("last hole") << qint64(4) << qint64(4) << qint64(14);
  QTest::newRow("column beyond row") << qint64(2) << qint64(3) << qint64(-1);
  QTest::newRow("row below") << qint64(5) << qint64(0) << qint64(-1);
  QTest::newRow("row above") << qint64(-1) << qint64(0) << qint64(-1);
  QTest::newRow("negative column") << qint64(3) << qint64(-1) << qint64(-1);
  QTest::newRow("huge row") << std::numeric_limits<qint64>::max() << qint64(0) << qint64(-1);
}

void tst_Board::boardIndex() {
  QFETCH(qint64, row);
  QFETCH(qint64, column);
  QFETCH(qint64, index);

  QCOMPARE(Board::GetBoardIndex(row, column), index);
}

void tst_Board::possibleMoves_data() {
  QTest::addColumn<qint64>("emptyRow");
  QTest::addColumn<qint64>("emptyColumn");
  QTest::addColumn<QList<qint64>>("played");
  QTest::addColumn<QString>("expected");

  QTest::newRow("apex empty") << qint64(0) << qint64(0) << QList<qint64>() << "(2,0)+(-1,0) (2,2)+(-1,-1)";
  QTest::newRow("middle of last row empty")
      << qint64(4) << qint64(2) << QList<qint64>() << "(2,0)+(1,1) (2,2)+(1,0) (4,0)+(0,1) (4,4)+(0,-1)";
  QTest::newRow("apex empty, after the first jump")
      << qint64(0) << qint64(0) << QList<qint64>{2, 0, 0, 0}
      << "(3,2)+(-1,-1) (4,0)+(-1,0) (4,2)+(-1,-1) (2,2)+(0,-1)";
}

void tst_Board::possibleMoves() {
  QFETCH(qint64, emptyRow);
  QFETCH(qint64, emptyColumn);
  QFETCH(QList<qint64>, played);
  QFETCH(QString, expected);

  Board board(emptyRow, emptyColumn);
  Play(board, played);
  const std::vector<Move> moves = board.PossibleMoves();

  QCOMPARE(Describe(moves), expected);
  QCOMPARE(board.NumberOfPossibleMovesLeft(), qint64(moves.size()));
  for (const Move& m : moves) {
    QVERIFY(!board.IsOccupied(board.GetEndPosition(m)));
  }
}

void tst_Board::makeMove_data() {
  QTest::addColumn<QList<qint64>>("played");
  QTest::addColumn<Position>("start");
  QTest::addColumn<Position>("landing");
  QTest::addColumn<bool>("accepted");
  QTest::addColumn<QString>("jumped");

  // Every row starts from a board with the apex empty.
  QTest::newRow("first jump") << QList<qint64>() << Position(2, 0) << Position(0, 0) << true << "(1,0)";
  QTest::newRow("the other first jump") << QList<qint64>() << Position(2, 2) << Position(0, 0) << true << "(1,1)";
  QTest::newRow("second jump") << QList<qint64>{2, 0, 0, 0} << Position(4, 2) << Position(2, 0) << true << "(3,1)";
  QTest::newRow("the same jump again") << QList<qint64>{2, 0, 0, 0} << Position(2, 0) << Position(0, 0) << false
                                       << "(1,0)";
  QTest::newRow("peg that starts no jump") << QList<qint64>() << Position(4, 4) << Position(2, 2) << false << "none";
  QTest::newRow("landing on the jumped peg") << QList<qint64>() << Position(2, 0) << Position(1, 0) << false << "none";
  QTest::newRow("legal start, wrong landing") << QList<qint64>() << Position(2, 0) << Position(2, 2) << false << "none";
  QTest::newRow("from the empty hole") << QList<qint64>() << Position(0, 0) << Position(2, 0) << false << "none";
  QTest::newRow("from off the board") << QList<qint64>() << Position(-2, 0) << Position(0, 0) << false << "none";
  QTest::newRow("landing off the board") << QList<qint64>() << Position(2, 0) << Position(-2, 0) << false << "none";
}

void tst_Board::makeMove() {
  QFETCH(QList<qint64>, played);
  QFETCH(Position, start);
  QFETCH(Position, landing);
  QFETCH(bool, accepted);
  QFETCH(QString, jumped);

  Board board(0, 0);
  Play(board, played);
  const Snapshot before(board);
  const int64_t pegs = board.GetNumberOfPegs();

  QCOMPARE(board.MakeMove(start, landing), accepted);
  QCOMPARE(Describe(board.GetJumpedPosition()), jumped);
  if (!accepted) {
    QVERIFY(Snapshot(board) == before);
    return;
  }
  QCOMPARE(board.GetNumberOfPegs(), pegs - 1);
  QVERIFY(!board.IsOccupied(start));
  QVERIFY(!board.IsOccupied(*board.GetJumpedPosition()));
  QVERIFY(board.IsOccupied(landing));
}

void tst_Board::emptyHoleOffTheTriangle_data() {
  QTest::addColumn<qint64>("emptyRow");
  QTest::addColumn<qint64>("emptyColumn");

  QTest::newRow("column beyond row") << qint64(0) << qint64(1);
  QTest::newRow("row below") << qint64(5) << qint64(0);
  QTest::newRow("row above") << qint64(-1) << qint64(0);
  QTest::newRow("extremes") << std::numeric_limits<qint64>::min() << std::numeric_limits<qint64>::max();
}

void tst_Board::emptyHoleOffTheTriangle() {
  QFETCH(qint64, emptyRow);
  QFETCH(qint64, emptyColumn);

  Board board(emptyRow, emptyColumn);
  QCOMPARE(board.GetNumberOfPegs(), qint64(15));
  QCOMPARE(board.NumberOfPossibleMovesLeft(), qint64(0));
  for (const Position& start : Cells()) {
    for (const Position& landing : Cells()) {
      QVERIFY(!board.MakeMove(start, landing));
    }
  }
  QCOMPARE(board.GetNumberOfPegs(), qint64(15));
  QVERIFY(!board.GetJumpedPosition());
}

void tst_Board::flipOffTheBoardChangesNothing() {
  Board board(Position(2, 1));
  const Snapshot before(board);
  for (const Position& p : {Position(2, 3), Position(5, 0), Position(-1, 0), Position(3, -1)}) {
    QVERIFY(!board.IsOccupied(p));
    board.Flip(p);
  }
  QVERIFY(Snapshot(board) == before);

  board.Flip(Position(2, 1));
  QVERIFY(board.IsOccupied(Position(2, 1)));
  QCOMPARE(board.GetNumberOfPegs(), qint64(15));
}

void tst_Board::copyIsAnIndependentGame() {
  const Board original(0, 0);
  Board copy = original;
  QVERIFY(copy.MakeMove(Position(2, 0), Position(0, 0)));

  QCOMPARE(original.GetNumberOfPegs(), qint64(14));
  QVERIFY(!original.GetJumpedPosition());
  QVERIFY(!original.IsOccupied(Position(0, 0)));
  QCOMPARE(copy.GetNumberOfPegs(), qint64(13));

  Board later = copy;
  QVERIFY(later.MakeMove(Position(4, 2), Position(2, 0)));
  QCOMPARE(Describe(copy.GetJumpedPosition()), QStringLiteral("(1,0)"));
  QCOMPARE(Describe(later.GetJumpedPosition()), QStringLiteral("(3,1)"));
}

// Seeded random games: every attempt, legal or not, must agree with the list
// of legal jumps, and the board must keep its counts straight until the end.
void tst_Board::randomGamesKeepTheRules() {
  const std::vector<Position> cells = Cells();
  for (unsigned seed = 1; seed <= 300; ++seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int64_t> anyCell(0, int64_t(cells.size()) - 1);
    std::uniform_int_distribution<int64_t> nearBoard(-2, 6);
    Board board(cells[size_t(anyCell(random))]);

    for (;;) {
      const std::vector<Move> moves = board.PossibleMoves();
      QStringList listed;
      for (const Move& m : moves) {
        listed << Describe(m.StartPosition) + '+' + Describe(m.IncrementBy);
      }
      listed.sort();
      QCOMPARE(listed, LegalJumpsForward(board));
      QCOMPARE(board.NumberOfPossibleMovesLeft(), qint64(moves.size()));

      // A wild attempt, legal only by chance.
      const Position start(nearBoard(random), nearBoard(random));
      const Position landing(nearBoard(random), nearBoard(random));
      const bool legal = std::any_of(moves.begin(), moves.end(), [&](const Move& m) {
        return m.StartPosition == start && board.GetEndPosition(m) == landing;
      });
      const Board beforeAttempt = board;
      const bool accepted = board.MakeMove(start, landing);
      QCOMPARE(accepted, legal);
      if (!accepted) {
        QVERIFY(Snapshot(board) == Snapshot(beforeAttempt));
      } else {
        QCOMPARE(board.GetNumberOfPegs(), beforeAttempt.GetNumberOfPegs() - 1);
        continue;
      }

      if (moves.empty()) {
        break;
      }
      const Move chosen = moves[std::uniform_int_distribution<size_t>(0, moves.size() - 1)(random)];
      const int64_t pegs = board.GetNumberOfPegs();
      QVERIFY(board.MakeMove(chosen.StartPosition, board.GetEndPosition(chosen)));
      QCOMPARE(board.GetNumberOfPegs(), pegs - 1);
      QCOMPARE(*board.GetJumpedPosition(), Position::Add(chosen.StartPosition, chosen.IncrementBy));
    }

    QCOMPARE(board.NumberOfPossibleMovesLeft(), qint64(0));
    QVERIFY(board.GetNumberOfPegs() >= 1);
    QVERIFY(board.GetNumberOfPegs() <= 13);
  }
}

QTEST_APPLESS_MAIN(tst_Board)
#include "tst_board.moc"
