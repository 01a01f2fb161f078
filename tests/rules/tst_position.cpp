#include "Position.h"

#include <QTest>

#include <cstdint>
#include <limits>

namespace {
constexpr qint64 kMin = std::numeric_limits<qint64>::min();
constexpr qint64 kMax = std::numeric_limits<qint64>::max();
}  // namespace

class tst_Position : public QObject {
  Q_OBJECT

private slots:
  void valid_data();
  void valid();
  void move_data();
  void move();
  void copyIsIndependent();
  void arithmetic_data();
  void arithmetic();
};

void tst_Position::valid_data() {
  QTest::addColumn<qint64>("row");
  QTest::addColumn<qint64>("column");
  QTest::addColumn<bool>("expected");

  QTest::newRow("apex") << qint64(0) << qint64(0) << true;
  QTest::newRow("first of last row") << qint64(4) << qint64(0) << true;
  QTest::newRow("last of last row") << qint64(4) << qint64(4) << true;
  QTest::newRow("column beyond row at apex") << qint64(0) << qint64(1) << false;
  QTest::newRow("column beyond row") << qint64(3) << qint64(4) << false;
  QTest::newRow("row below the triangle") << qint64(5) << qint64(0) << false;
  QTest::newRow("column beyond the last row") << qint64(5) << qint64(5) << false;
  QTest::newRow("row above the apex") << qint64(-1) << qint64(0) << false;
  QTest::newRow("negative column") << qint64(2) << qint64(-1) << false;
  QTest::newRow("both negative") << qint64(-1) << qint64(-1) << false;
  QTest::newRow("extremes") << kMax << kMin << false;
}

void tst_Position::valid() {
  QFETCH(qint64, row);
  QFETCH(qint64, column);
  QFETCH(bool, expected);

  QCOMPARE(Position::Valid(Position(row, column)), expected);
}

void tst_Position::move_data() {
  QTest::addColumn<qint64>("row");
  QTest::addColumn<qint64>("column");
  QTest::addColumn<qint64>("rowStep");
  QTest::addColumn<qint64>("columnStep");
  QTest::addColumn<bool>("moved");
  QTest::addColumn<qint64>("endRow");
  QTest::addColumn<qint64>("endColumn");

  QTest::newRow("off the apex") << qint64(0) << qint64(0) << qint64(-1) << qint64(-1) << false << qint64(0) << qint64(0);
  QTest::newRow("down and right") << qint64(0) << qint64(0) << qint64(1) << qint64(1) << true << qint64(1) << qint64(1);
  QTest::newRow("off the right edge") << qint64(4) << qint64(4) << qint64(0) << qint64(1) << false << qint64(4) << qint64(4);
  QTest::newRow("two steps at once") << qint64(2) << qint64(0) << qint64(2) << qint64(2) << true << qint64(4) << qint64(2);
  QTest::newRow("standing still") << qint64(2) << qint64(1) << qint64(0) << qint64(0) << true << qint64(2) << qint64(1);
  QTest::newRow("from off the board onto it") << qint64(-1) << qint64(0) << qint64(1) << qint64(0) << true << qint64(0) << qint64(0);
  QTest::newRow("off the board, staying off") << qint64(7) << qint64(2) << qint64(-1) << qint64(0) << false << qint64(7) << qint64(2);
  // Wrapping arithmetic would land this one on the apex.
  QTest::newRow("64-bit overflow") << kMin << kMin << kMin << kMin << false << kMin << kMin;
  QTest::newRow("64-bit overflow upward") << kMax << qint64(0) << qint64(1) << qint64(0) << false << kMax << qint64(0);
}

void tst_Position::move() {
  QFETCH(qint64, row);
  QFETCH(qint64, column);
  QFETCH(qint64, rowStep);
  QFETCH(qint64, columnStep);
  QFETCH(bool, moved);
  QFETCH(qint64, endRow);
  QFETCH(qint64, endColumn);

  Position p(row, column);
  const Position offset(rowStep, columnStep);
  QCOMPARE(p.Move(offset), moved);
  QCOMPARE(p.Row(), endRow);
  QCOMPARE(p.Column(), endColumn);
  QCOMPARE(offset, Position(rowStep, columnStep));
}

void tst_Position::copyIsIndependent() {
  const Position source(2, 1);
  Position copy(source);
  copy.SetRow(4);
  copy.SetColumn(3);
  QVERIFY(copy.Move(Position(0, 1)));

  QCOMPARE(source, Position(2, 1));
  QCOMPARE(copy, Position(4, 4));
}

void tst_Position::arithmetic_data() {
  QTest::addColumn<Position>("result");
  QTest::addColumn<Position>("expected");

  QTest::newRow("reverse a direction") << Position::Multiply(Position(1, 1), -1) << Position(-1, -1);
  QTest::newRow("add") << Position::Add(Position(2, 1), Position(1, 1)) << Position(3, 2);
  QTest::newRow("add off the board") << Position::Add(Position(4, 4), Position(1, 1)) << Position(5, 5);
  QTest::newRow("add wraps") << Position::Add(Position(kMax, 0), Position(1, 0)) << Position(kMin, 0);
  QTest::newRow("multiply wraps") << Position::Multiply(Position(kMin, 3), -1) << Position(kMin, -3);
}

void tst_Position::arithmetic() {
  QFETCH(Position, result);
  QFETCH(Position, expected);

  QCOMPARE(result.Row(), expected.Row());
  QCOMPARE(result.Column(), expected.Column());
}

QTEST_APPLESS_MAIN(tst_Position)
#include "tst_position.moc"
