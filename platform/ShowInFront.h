#pragma once

class DesktopWindow;

// Shows a window at the front: one left open behind another window comes back,
// where show() alone would leave it behind. NilObjectException when there is
// no window.
void ShowInFront(DesktopWindow* window);
