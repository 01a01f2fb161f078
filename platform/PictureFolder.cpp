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

QPixmap PictureFolder::OpenPicture(const QStringList& fileNames) {
  const QDir folder(Path());
  const bool highDensity = qGuiApp && qGuiApp->devicePixelRatio() > 1.0;
  for (const QString& name : fileNames) {
    // On a high-density screen the double-resolution twin ("Name@2x.png") is
    // preferred; Qt marks it with a device pixel ratio of 2, so it lays out at
    // the same logical size as the plain picture.
    if (highDensity) {
      const QFileInfo plain(name);
      QPixmap sharp(folder.filePath(plain.completeBaseName() + QStringLiteral("@2x.") + plain.suffix()));
      if (!sharp.isNull()) {
        return sharp;
      }
    }
    const QString path = folder.filePath(name);
    if (std::optional<QImage> decoded = PicturePreloader::Take(path); decoded && !decoded->isNull()) {
      return QPixmap::fromImage(std::move(*decoded));
    }
    QPixmap picture(path);
    if (!picture.isNull()) {
      return picture;
    }
  }
  return {};
}
