// Linked only into a test twin of the game, in place of the game's own
// RegisterInformationWindows: a step of making the application object fails,
// after the object itself was made.
#include "InformationWindows.h"

#include <stdexcept>

void RegisterInformationWindows() { throw std::runtime_error("the information windows could not be registered"); }
