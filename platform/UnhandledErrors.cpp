#include "UnhandledErrors.h"

#include "ModalMessage.h"

void UnhandledErrors::Report(const std::exception& error) {
  ModalMessage::Show(QStringLiteral("An unexpected error occurred: ") + QString::fromUtf8(error.what()));
}
