#pragma once

#include <QString>
#include <functional>

// A modal message box showing one text. Tests replace the box with a handler of
// their own so that nothing waits for a click.
class ModalMessage {
public:
  static void Show(const QString& text);
  static void SetHandler(std::function<void(const QString&)> handler);
};
