#include "App.h"
#include "Startup.h"

#include <memory>

// The game reads no options of its own; Qt takes its platform arguments
// (-platform and the like) from argv.
int main(int argc, char** argv) {
  const std::unique_ptr<class App> app = NewAppInstance(argc, argv);
  return RunApplication(*app);
}
