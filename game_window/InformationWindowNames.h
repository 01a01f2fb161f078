#pragma once

#include <QLatin1String>

// The names under which the About and licence windows register. The windows
// belong to the application shell above this layer; the main window's Help
// commands reach them by these names alone.
class InformationWindowNames {
public:
  static constexpr QLatin1String About{"winAbout.winAbout"};
  static constexpr QLatin1String License{"winLicense.winLicense"};
};
