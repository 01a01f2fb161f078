#pragma once

#include <QProcess>

// Waits for a started child process to end, and kills it once the guard runs
// out: a guard against a child that never ends, not a measure of speed.
// Returns whether it ended by itself.
inline bool EndsWithinGuard(QProcess& child, int guardMs = 120000) {
  if (child.waitForFinished(guardMs)) {
    return true;
  }
  child.kill();
  child.waitForFinished();
  return false;
}
