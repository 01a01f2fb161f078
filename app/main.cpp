#include "App.h"
#include "ProcessSetup.h"
#include "Startup.h"
#include "UnhandledErrors.h"

#include <cstdlib>
#include <memory>

// The game reads no options of its own; Qt takes its platform arguments
// (-platform and the like) from argv.
int main(int argc, char** argv) {
  ProcessSetup::Prepare();
  // What an error that stops the start-up leaves as the exit code.
  int exitCode = EXIT_FAILURE;
  RunGuarded([&] {
    const std::unique_ptr<class App> app = NewAppInstance(argc, argv);
    exitCode = RunApplication(*app);
  });
  return exitCode;
}
