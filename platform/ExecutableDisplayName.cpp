#include "ExecutableDisplayName.h"

#include <QCoreApplication>
#include <QFileInfo>

QString ExecutableDisplayName() {
#ifdef Q_OS_WIN
  return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
#else
  return QCoreApplication::applicationName() + QStringLiteral(".bin");
#endif
}
