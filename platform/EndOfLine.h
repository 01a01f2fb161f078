#pragma once

#include <QString>

// The platform's line ending, used to join the lines of label and licence texts.
inline QString EndOfLine() {
#ifdef Q_OS_WIN
  return QStringLiteral("\r\n");
#else
  return QStringLiteral("\n");
#endif
}
