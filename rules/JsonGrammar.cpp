#include "JsonGrammar.h"

#include <QByteArrayView>

namespace {
using Cursor = const char*;

// Deeper than any settings file; and the check recurses.
constexpr int kMaxNesting = 256;

bool Take(Cursor& at, Cursor end, char c) {
  if (at != end && *at == c) {
    ++at;
    return true;
  }
  return false;
}

bool TakeAny(Cursor& at, Cursor end, QByteArrayView set) {
  if (at != end && set.contains(*at)) {
    ++at;
    return true;
  }
  return false;
}

void SkipSpace(Cursor& at, Cursor end) {
  while (TakeAny(at, end, " \t\n\r")) {
  }
}

bool SkipDigits(Cursor& at, Cursor end) {
  const Cursor start = at;
  while (TakeAny(at, end, "0123456789")) {
  }
  return at != start;
}

bool SkipNumber(Cursor& at, Cursor end) {
  Take(at, end, '-');
  if (!Take(at, end, '0') && !SkipDigits(at, end)) {
    return false;
  }
  if (Take(at, end, '.') && !SkipDigits(at, end)) {
    return false;
  }
  if (TakeAny(at, end, "eE")) {
    TakeAny(at, end, "+-");
    return SkipDigits(at, end);
  }
  return true;
}

// After the opening quote.
bool SkipString(Cursor& at, Cursor end) {
  while (at != end) {
    const char c = *at++;
    if (c == '"') {
      return true;
    }
    if (static_cast<unsigned char>(c) < 0x20) {
      return false;
    }
    if (c != '\\') {
      continue;
    }
    if (Take(at, end, 'u')) {
      for (int digit = 0; digit < 4; ++digit) {
        if (!TakeAny(at, end, "0123456789abcdefABCDEF")) {
          return false;
        }
      }
    } else if (!TakeAny(at, end, "\"\\/bfnrt")) {
      return false;
    }
  }
  return false;
}

bool SkipValue(Cursor& at, Cursor end, int nesting);

// The members of an object or the elements of an array, after the opening bracket.
bool SkipItems(Cursor& at, Cursor end, int nesting, char close) {
  SkipSpace(at, end);
  if (Take(at, end, close)) {
    return true;
  }
  do {
    SkipSpace(at, end);
    if (close == '}') {
      if (!Take(at, end, '"') || !SkipString(at, end)) {
        return false;
      }
      SkipSpace(at, end);
      if (!Take(at, end, ':')) {
        return false;
      }
    }
    if (!SkipValue(at, end, nesting)) {
      return false;
    }
    SkipSpace(at, end);
  } while (Take(at, end, ','));
  return Take(at, end, close);
}

bool SkipValue(Cursor& at, Cursor end, int nesting) {
  SkipSpace(at, end);
  if (Take(at, end, '{')) {
    return nesting < kMaxNesting && SkipItems(at, end, nesting + 1, '}');
  }
  if (Take(at, end, '[')) {
    return nesting < kMaxNesting && SkipItems(at, end, nesting + 1, ']');
  }
  if (Take(at, end, '"')) {
    return SkipString(at, end);
  }
  for (const QByteArrayView word : {"true", "false", "null"}) {
    if (QByteArrayView(at, end).startsWith(word)) {
      at += word.size();
      return true;
    }
  }
  return SkipNumber(at, end);
}

}  // namespace

bool JsonGrammar::IsWellFormed(QByteArrayView text) {
  Cursor at = text.begin();
  if (!SkipValue(at, text.end(), 0)) {
    return false;
  }
  SkipSpace(at, text.end());
  return at == text.end();
}
