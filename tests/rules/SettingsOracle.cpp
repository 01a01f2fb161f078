#include "SettingsOracle.h"

#include <QStringList>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

namespace {
// Past these the reader may refuse the file as not the game's own.
constexpr qsizetype kLargeFile = 16 * 1024;
constexpr std::size_t kDeepNesting = 64;

constexpr std::string_view kHexDigits = "0123456789abcdefABCDEF";

const std::string kRowName = "EmptyPegRow";
const std::string kColumnName = "EmptyPegColumn";

// A member of the top-level object: its name, decoded as far as ASCII goes,
// and the text of its value when that is a number.
struct Member {
  std::string name;
  std::optional<std::string_view> number;
};

struct Document {
  bool object = false;
  std::size_t depth = 0;
  // A number near or past the ends of a double's range, in any member.
  bool extremeNumber = false;
  std::vector<Member> members;
};

bool IsJsonSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

void SkipSpace(std::string_view& rest) {
  while (!rest.empty() && IsJsonSpace(rest.front())) {
    rest.remove_prefix(1);
  }
}

// The length of the well-formed UTF-8 sequence that begins with lead and goes
// on in rest, or 0: no overlong forms, no surrogates, nothing past U+10FFFF.
std::size_t Utf8Length(unsigned char lead, std::string_view rest) {
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    low = lead == 0xE0 ? 0xA0 : low;
    high = lead == 0xED ? 0x9F : high;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    low = lead == 0xF0 ? 0x90 : low;
    high = lead == 0xF4 ? 0x8F : high;
  } else {
    return 0;
  }
  if (rest.size() < length - 1) {
    return 0;
  }
  for (std::size_t i = 0; i + 1 < length; ++i) {
    const auto c = static_cast<unsigned char>(rest[i]);
    if (c < (i == 0 ? low : 0x80) || c > (i == 0 ? high : 0xBF)) {
      return 0;
    }
  }
  return length;
}

// Reads a string whose opening quote is already taken. Characters beyond
// ASCII come out as 0xFF, a byte that no member name of ours holds.
std::optional<std::string> ReadString(std::string_view& rest) {
  std::string text;
  while (!rest.empty()) {
    const auto c = static_cast<unsigned char>(rest.front());
    rest.remove_prefix(1);
    if (c == '"') {
      return text;
    }
    if (c < 0x20) {
      return std::nullopt;
    }
    if (c >= 0x80) {
      const std::size_t length = Utf8Length(c, rest);
      if (length == 0) {
        return std::nullopt;
      }
      rest.remove_prefix(length - 1);
      text += '\xFF';
      continue;
    }
    if (c != '\\') {
      text += static_cast<char>(c);
      continue;
    }
    if (rest.empty()) {
      return std::nullopt;
    }
    const char escape = rest.front();
    rest.remove_prefix(1);
    static constexpr std::string_view kSimple = "\"\\/bfnrt";
    static constexpr std::string_view kMeaning = "\"\\/\b\f\n\r\t";
    if (const std::size_t at = kSimple.find(escape); at != std::string_view::npos) {
      text += kMeaning[at];
      continue;
    }
    if (escape != 'u' || rest.size() < 4 ||
        !std::all_of(rest.begin(), rest.begin() + 4, [](char h) { return kHexDigits.find(h) != std::string_view::npos; })) {
      return std::nullopt;
    }
    unsigned code = 0;
    std::from_chars(rest.data(), rest.data() + 4, code, 16);
    rest.remove_prefix(4);
    text += code < 0x80 ? static_cast<char>(code) : '\xFF';
  }
  return std::nullopt;
}

// -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
std::optional<std::string_view> ReadNumber(std::string_view& rest) {
  std::size_t at = 0;
  const auto next = [&](std::string_view set) { return at < rest.size() && set.find(rest[at]) != std::string_view::npos; };
  const auto digits = [&] {
    const std::size_t from = at;
    while (next("0123456789")) {
      ++at;
    }
    return at > from;
  };
  if (next("-")) {
    ++at;
  }
  if (next("0")) {
    ++at;
  } else if (!digits()) {
    return std::nullopt;
  }
  if (next(".")) {
    ++at;
    if (!digits()) {
      return std::nullopt;
    }
  }
  if (next("eE")) {
    ++at;
    if (next("+-")) {
      ++at;
    }
    if (!digits()) {
      return std::nullopt;
    }
  }
  const std::string_view token = rest.substr(0, at);
  rest.remove_prefix(at);
  return token;
}

long double NearestLongDouble(std::string_view token) {
  long double value = 0;
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  if (error != std::errc::result_out_of_range) {
    return value;
  }
  const bool tiny = token.find("e-") != std::string_view::npos || token.find("E-") != std::string_view::npos;
  const long double size = tiny ? 0.0L : std::numeric_limits<long double>::infinity();
  return token.starts_with('-') ? -size : size;
}
// Near or past the ends of a double's range, with a margin that keeps the
// verdict clear of how a reader rounds.
bool IsExtreme(std::string_view token) {
  long double value = 0;
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  const long double magnitude = std::fabs(value);
  return error == std::errc::result_out_of_range || (magnitude != 0 && !(magnitude > 1e-300L && magnitude < 1e300L));
}

// One JSON value and nothing else, read without recursion so that the deepest
// file a fuzzer makes cannot exhaust the stack.
std::optional<Document> ReadDocument(std::string_view rest) {
  enum class Next { Value, FirstValue, Name, FirstName, CommaOrClose };
  Document document;
  std::vector<char> closers;
  std::string name;
  Next next = Next::Value;
  for (;;) {
    SkipSpace(rest);
    if (next == Next::CommaOrClose) {
      if (closers.empty()) {
        return rest.empty() ? std::optional(document) : std::nullopt;
      }
      if (rest.empty()) {
        return std::nullopt;
      }
      const char c = rest.front();
      rest.remove_prefix(1);
      if (c == ',') {
        next = closers.back() == '}' ? Next::Name : Next::Value;
      } else if (c == closers.back()) {
        closers.pop_back();
      } else {
        return std::nullopt;
      }
      continue;
    }
    if (rest.empty()) {
      return std::nullopt;
    }
    const char c = rest.front();
    if ((next == Next::FirstName || next == Next::FirstValue) && c == closers.back()) {
      rest.remove_prefix(1);
      closers.pop_back();
      next = Next::CommaOrClose;
      continue;
    }
    if (next == Next::Name || next == Next::FirstName) {
      if (c != '"') {
        return std::nullopt;
      }
      rest.remove_prefix(1);
      std::optional<std::string> text = ReadString(rest);
      SkipSpace(rest);
      if (!text || rest.empty() || rest.front() != ':') {
        return std::nullopt;
      }
      rest.remove_prefix(1);
      name = std::move(*text);
      next = Next::Value;
      continue;
    }
    const bool member = closers.size() == 1 && closers.front() == '}';
    next = Next::CommaOrClose;
    if (c == '{' || c == '[') {
      if (closers.empty()) {
        document.object = c == '{';
      }
      if (member) {
        document.members.push_back({name, std::nullopt});
      }
      rest.remove_prefix(1);
      closers.push_back(c == '{' ? '}' : ']');
      document.depth = std::max(document.depth, closers.size());
      next = c == '{' ? Next::FirstName : Next::FirstValue;
      continue;
    }
    std::optional<std::string_view> number;
    if (c == '"') {
      rest.remove_prefix(1);
      if (!ReadString(rest)) {
        return std::nullopt;
      }
    } else if (rest.starts_with("true") || rest.starts_with("null")) {
      rest.remove_prefix(4);
    } else if (rest.starts_with("false")) {
      rest.remove_prefix(5);
    } else if (!(number = ReadNumber(rest))) {
      return std::nullopt;
    } else {
      document.extremeNumber |= IsExtreme(*number);
    }
    if (member) {
      document.members.push_back({name, number});
    }
  }
}

}  // namespace

SettingsOracle SettingsOracle::Judge(const QByteArray& bytes) {
  SettingsOracle oracle;
  const auto apex = [&oracle](const char* reason) {
    oracle.mVerdict = Verdict::Apex;
    oracle.mReason = QString::fromLatin1(reason);
    return oracle;
  };
  QStringList leeway;
  std::string_view text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  if (bytes.size() > kLargeFile) {
    leeway << QStringLiteral("a large file");
  }
  if (text.starts_with("\xEF\xBB\xBF")) {
    text.remove_prefix(3);
    leeway << QStringLiteral("a byte-order mark");
  }
  // Form feeds and vertical tabs are white space to many readers, though not to JSON.
  const auto isSpace = [](char c) { return IsJsonSpace(c) || c == '\f' || c == '\v'; };
  const auto first = std::find_if_not(text.begin(), text.end(), isSpace);
  const auto last = std::find_if_not(text.rbegin(), std::make_reverse_iterator(first), isSpace).base();
  if (std::any_of(text.begin(), first, [](char c) { return !IsJsonSpace(c); }) ||
      std::any_of(last, text.end(), [](char c) { return !IsJsonSpace(c); })) {
    leeway << QStringLiteral("form feeds or vertical tabs around the text");
  }
  if (first == last) {
    return apex("no text, read as an object without members");
  }
  const std::optional<Document> document = ReadDocument(std::string_view(first, last));
  if (!document) {
    return apex("malformed JSON");
  }
  if (!document->object) {
    return apex("the top level is not an object");
  }
  if (document->depth > kDeepNesting) {
    leeway << QStringLiteral("deep nesting");
  }
  // A reader may refuse a number that it cannot hold (RFC 8259, section 9).
  if (document->extremeNumber) {
    leeway << QStringLiteral("a number beyond a double's range");
  }
  for (const Member& member : document->members) {
    Reading reading;
    if (member.number) {
      int64_t exact = 0;
      const std::string_view token = *member.number;
      const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), exact);
      if (error == std::errc() && end == token.data() + token.size()) {
        reading.exact = exact;
      } else {
        reading.approximate = NearestLongDouble(token);
      }
    }
    if (member.name == kRowName) {
      oracle.mRows.push_back(reading);
    } else if (member.name == kColumnName) {
      oracle.mColumns.push_back(reading);
    }
  }
  if (oracle.mRows.empty() || oracle.mColumns.empty()) {
    return apex("a member is missing");
  }
  const auto noNumber = [](const std::vector<Reading>& readings) {
    return std::none_of(readings.begin(), readings.end(),
                        [](const Reading& reading) { return reading.exact || reading.approximate; });
  };
  if (noNumber(oracle.mRows) || noNumber(oracle.mColumns)) {
    return apex("a member is not a number");
  }
  if (oracle.mRows.size() > 1 || oracle.mColumns.size() > 1) {
    leeway << QStringLiteral("a member given twice");
  } else if (!oracle.mRows.front().exact || !oracle.mColumns.front().exact) {
    leeway << QStringLiteral("a number that is not a plain 64-bit integer");
  }
  oracle.mVerdict = leeway.isEmpty() ? Verdict::Stored : Verdict::Either;
  oracle.mReason = leeway.join(QStringLiteral(", "));
  return oracle;
}

SettingsOracle::Pair SettingsOracle::stored() const {
  return {mRows.front().exact.value_or(0), mColumns.front().exact.value_or(0)};
}

bool SettingsOracle::Allows(const std::vector<Reading>& readings, int64_t loaded) {
  constexpr long double kMin = static_cast<long double>(std::numeric_limits<int64_t>::min());
  constexpr long double kMax = static_cast<long double>(std::numeric_limits<int64_t>::max());
  const long double value = static_cast<long double>(loaded);
  return std::any_of(readings.begin(), readings.end(), [&](const Reading& reading) {
    if (reading.exact) {
      return *reading.exact == loaded;
    }
    if (!reading.approximate) {
      return false;
    }
    // A neighbouring integer, within a double's precision, or the nearest
    // end of the 64-bit range for a number beyond it.
    const long double number = *reading.approximate;
    if (number > kMax || number < kMin) {
      return value == (number > kMax ? kMax : kMin);
    }
    return std::fabs(value - number) <= std::max(1.0L, std::fabs(number) * std::ldexp(1.0L, -52));
  });
}

bool SettingsOracle::Accepts(Pair loaded) const {
  switch (mVerdict) {
    case Verdict::Stored:
      return loaded == stored();
    case Verdict::Apex:
      return loaded == Pair(0, 0);
    case Verdict::Either:
      return loaded == Pair(0, 0) || (Allows(mRows, loaded.first) && Allows(mColumns, loaded.second));
  }
  return false;
}

QString SettingsOracle::VerdictName(Verdict verdict) {
  switch (verdict) {
    case Verdict::Stored:
      return QStringLiteral("stored");
    case Verdict::Apex:
      return QStringLiteral("apex");
    case Verdict::Either:
      return QStringLiteral("either");
  }
  return {};
}

QString SettingsOracle::Describe() const {
  QString text = VerdictName(mVerdict);
  if (mVerdict == Verdict::Stored) {
    text += QStringLiteral(" (%1, %2)").arg(stored().first).arg(stored().second);
  }
  return mReason.isEmpty() ? text : text + QStringLiteral(": ") + mReason;
}
