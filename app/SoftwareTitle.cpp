#include "SoftwareTitle.h"

QString SoftwareTitle(const QString& displayName) {
  constexpr int suffixLength = 4;
  // Counted in characters: one outside the basic plane takes two UTF-16 units.
  qsizetype end = displayName.size();
  for (int dropped = 0; dropped < suffixLength; ++dropped) {
    if (end == 0) {
      return {};
    }
    --end;
    if (end > 0 && displayName.at(end).isLowSurrogate() && displayName.at(end - 1).isHighSurrogate()) {
      --end;
    }
  }
  return displayName.left(end);
}
