#include "PictureFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
QString& OverridePath() {
  static QString path;
  return path;
}
}  // namespace

QString PictureFolder::Path() {
  if (!OverridePath().isEmpty()) {
    return OverridePath();
  }
  const QDir executableDir(QCoreApplication::applicationDirPath());
  const QString installed = executableDir.absoluteFilePath(QStringLiteral("../share/orvane-peg"));
  if (QFileInfo(installed).isDir()) {
    return QDir::cleanPath(installed);
  }
  return executableDir.absolutePath();
}

void PictureFolder::SetPath(const QString& path) { OverridePath() = path; }

QPixmap PictureFolder::OpenPicture(const QStringList& fileNames) {
  const QDir folder(Path());
  for (const QString& name : fileNames) {
    QPixmap picture(folder.filePath(name));
    if (!picture.isNull()) {
      return picture;
    }
  }
  return {};
}
