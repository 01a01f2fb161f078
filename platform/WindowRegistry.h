#pragma once

#include <QString>
#include <functional>

class DesktopWindow;

// Finds the one window of a class by its registered name ("winMain.winMain").
// The registry holds weak references only: a hidden window is found again, a
// closed (deleted) one is gone, and the next request builds a new one.
class WindowRegistry {
public:
  using Factory = std::function<DesktopWindow*()>;

  // Makes a window class known, so that code which cannot name the class can
  // still ask for its one window.
  static void RegisterClass(const QString& name, Factory factory);

  // The existing window of that name, or nullptr.
  static DesktopWindow* Find(const QString& name);

  // The existing window, or a new one built through the class's factory and
  // Construct(); nullptr when no class of that name is registered.
  static DesktopWindow* FindOrCreate(const QString& name);
};

// The single-instance accessor behind winMain(), winAbout() and winLicense().
template <class Window>
Window* ImplicitInstance(const QString& name) {
  WindowRegistry::RegisterClass(name, [] { return new Window; });
  return static_cast<Window*>(WindowRegistry::FindOrCreate(name));
}
