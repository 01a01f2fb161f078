#pragma once

#include <QByteArrayView>

// Qt's reader lets some malformed text through: "4." reads as 4, "\R" as R,
// and control characters stand raw inside strings. A settings file must be
// JSON as written, or it is unreadable; Qt still checks the UTF-8 inside
// strings and the range of numbers.
class JsonGrammar {
public:
  JsonGrammar() = delete;

  // True when the whole text is one JSON value, with white space around it.
  static bool IsWellFormed(QByteArrayView text);
};
