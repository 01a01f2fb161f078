#include "WindowRegistry.h"

#include "DesktopWindow.h"

#include <QHash>
#include <QPointer>

namespace {
struct Entry {
  WindowRegistry::Factory factory;
  QPointer<DesktopWindow> window;
};

QHash<QString, Entry>& Entries() {
  static QHash<QString, Entry> entries;
  return entries;
}
}  // namespace

void WindowRegistry::RegisterClass(const QString& name, Factory factory) {
  Entry& entry = Entries()[name];
  if (!entry.factory) {
    entry.factory = std::move(factory);
  }
}

DesktopWindow* WindowRegistry::Find(const QString& name) {
  const auto found = Entries().constFind(name);
  return found == Entries().constEnd() ? nullptr : found->window.data();
}

DesktopWindow* WindowRegistry::FindOrCreate(const QString& name) {
  const auto found = Entries().find(name);
  if (found == Entries().end() || !found->factory) {
    return nullptr;
  }
  if (found->window) {
    return found->window;
  }
  DesktopWindow* window = found->factory();
  // Registered before it is built, so that its own opening step finds it.
  found->window = window;
  window->Construct();
  return window;
}
