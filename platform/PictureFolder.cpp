#include "PictureFolder.h"

#include "PicturePreloader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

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

QStringList PictureFolder::FilesFor(const QString& fileName) {
  const QDir folder(Path());
  QStringList files;
  if (qGuiApp && qGuiApp->devicePixelRatio() > 1.0) {
    const QFileInfo plain(fileName);
    files << folder.filePath(plain.completeBaseName() + QStringLiteral("@2x.") + plain.suffix());
  }
  files << folder.filePath(fileName);
  files.removeIf([](const QString& path) { return !QFileInfo(path).isFile(); });
  return files;
}

QPixmap PictureFolder::OpenPicture(const QStringList& fileNames) {
  for (const QString& name : fileNames) {
    for (const QString& path : FilesFor(name)) {
      std::optional<QImage> decoded = PicturePreloader::Take(path);
      const QPixmap picture = decoded ? QPixmap::fromImage(std::move(*decoded)) : QPixmap(path);
      if (!picture.isNull()) {
        return picture;
      }
    }
  }
  return {};
}
