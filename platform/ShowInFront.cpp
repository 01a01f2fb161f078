#include "ShowInFront.h"

#include "DesktopWindow.h"
#include "NilObjectException.h"

void ShowInFront(DesktopWindow* window) {
  if (!window) {
    throw NilObjectException();
  }
  window->show();
  window->raise();
  window->activateWindow();
}
