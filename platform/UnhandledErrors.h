#pragma once

#include <exception>
#include <functional>
#include <QString>

// Errors that no handler of the program catches end here instead of escaping
// into Qt's event loop, where an exception would end the process.
class UnhandledErrors {
public:
  // Shows the error in a message box, or writes it to the error stream when
  // there is no application object to show one on.
  static void Report(const std::exception& error);
};

// Runs an event handler, handing any escaping error to UnhandledErrors.
template <class Handler>
void RunGuarded(Handler&& handler) {
  try {
    std::invoke(std::forward<Handler>(handler));
  } catch (const std::exception& error) {
    UnhandledErrors::Report(error);
  }
}
