#include "UnhandledErrors.h"

#include "ModalMessage.h"

#include <QApplication>
#include <cstdio>

void UnhandledErrors::Report(const std::exception& error) {
  const QString text = QStringLiteral("An unexpected error occurred: ") + QString::fromUtf8(error.what());
  // A message box needs the application object; when the error took that
  // away, or it was never made, the report goes to the error stream.
  if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
    ModalMessage::Show(text);
  } else {
    std::fprintf(stderr, "%s\n", qUtf8Printable(text));
  }
}
