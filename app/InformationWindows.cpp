#include "InformationWindows.h"

#include "WindowRegistry.h"
#include "winAbout.h"
#include "winLicense.h"

void RegisterInformationWindows() {
  WindowRegistry::RegisterClass(winAbout::RegisteredName, [] { return new class winAbout; });
  WindowRegistry::RegisterClass(winLicense::RegisteredName, [] { return new class winLicense; });
}
