#pragma once

#include <stdexcept>

// Raised when a step needs an object that is not there (a window, a menu item, a control).
class NilObjectException : public std::runtime_error {
public:
  explicit NilObjectException(const char* what = "An object that was expected is missing.")
      : std::runtime_error(what) {}
};
