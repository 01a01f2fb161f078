#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

// What loading a settings file may give, judged from its bytes alone by a
// strict JSON reader (RFC 8259) of the test's own, so that the verdict never
// borrows the loader's parser.
//
// Stored: a clean file, one JSON object with each member once as a plain
//   integer in the 64-bit range: the loader must give exactly that pair.
// Apex: malformed text, a top level that is not an object, a member missing
//   or never a number: the loader must give 0 and 0.
// Either: the file leaves the reader a choice (a byte-order mark, form feeds
//   around the text, a member given twice, a fraction, an exponent or a number
//   beyond 64 bits, a very large or very deep file): 0 and 0, or a pair that
//   the values allow.
//
// A value that is not a number (a string, true, null, an array) never names a
// hole here, although a reader could claim a conversion for it: the game only
// ever writes numbers, and a hole read from "4" or true would be a surprise.
class SettingsOracle {
public:
  using Pair = std::pair<int64_t, int64_t>;
  enum class Verdict { Stored, Apex, Either };

  static SettingsOracle Judge(const QByteArray& bytes);

  Verdict verdict() const { return mVerdict; }
  // The pair of a Stored file.
  Pair stored() const;
  bool Accepts(Pair loaded) const;
  // The verdict and its reason, for failure messages.
  QString Describe() const;

  static QString VerdictName(Verdict verdict);

private:
  // One value given for a member: a plain integer is read exactly; any other
  // number is kept as its nearest long double, for which a reader may give a
  // neighbouring integer; a value that is not a number has no reading.
  struct Reading {
    std::optional<int64_t> exact;
    std::optional<long double> approximate;
  };

  static bool Allows(const std::vector<Reading>& readings, int64_t loaded);

  Verdict mVerdict = Verdict::Apex;
  QString mReason;
  std::vector<Reading> mRows;
  std::vector<Reading> mColumns;
};
