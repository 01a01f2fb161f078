#pragma once

#include "DesktopWindow.h"
#include "NilObjectException.h"

#include <QString>

// A window's control by name, for the control accessors: a control that is not
// there is the null-object error, not a null pointer handed on.
template <class Control>
Control* RequiredControl(const DesktopWindow& window, const QString& name) {
  Control* control = window.FindControl<Control>(name);
  if (!control) {
    throw NilObjectException();
  }
  return control;
}
