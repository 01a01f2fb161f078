#pragma once

#include <memory>

class App;

// The start-up chain. main() is NewAppInstance followed by RunApplication; the
// steps are separate so that tests can run the same chain on an application
// object they have prepared.

// Makes the one application object, gives it its version data and the shared
// menu bar, makes the About and licence windows known by name, starts decoding
// the board pictures, and gives the application its icon and the name of its
// desktop entry.
std::unique_ptr<class App> NewAppInstance(int& argc, char** argv);

// Opens the main window; it stays alive on its own until it is closed.
void MakeDefaultView();

// The application's opening step, then the main window unless that step already
// asked to quit, then the event loop. Returns the exit code once the application
// has quit, after deleting the windows still left.
int RunApplication(class App& app);
