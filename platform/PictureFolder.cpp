#include "PictureFolder.h"

#include "PicturePreloader.h"
#include "RegularFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

namespace {
// Far above any picture the game ships (the largest is under half a megabyte),
// yet a stray large file named like a picture is not read whole into memory.
constexpr qint64 kMaxPictureBytes = 16 * 1024 * 1024;

// How a double-resolution twin's name ends, before its suffix, and how many
// of its pixels make one pixel of the plain picture.
const QString kTwinMark = QStringLiteral("@2x");
constexpr qreal kTwinRatio = 2.0;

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
  const QString installed = executableDir.absoluteFilePath(QStringLiteral(ORVANE_INSTALLED_PICTURES));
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
    files << folder.filePath(plain.completeBaseName() + kTwinMark + QStringLiteral(".") + plain.suffix());
  }
  files << folder.filePath(fileName);
  files.removeIf([](const QString& path) { return !QFileInfo(path).isFile(); });
  return files;
}

QPixmap PictureFolder::OpenPicture(const QStringList& fileNames) {
  for (const QString& name : fileNames) {
    for (const QString& path : FilesFor(name)) {
      std::optional<QImage> decoded = PicturePreloader::Take(path);
      QImage picture = decoded ? std::move(*decoded) : ReadPicture(path);
      if (!picture.isNull()) {
        return QPixmap::fromImage(std::move(picture));
      }
    }
  }
  return {};
}

QImage PictureFolder::ReadPicture(const QString& path) {
  const std::optional<QByteArray> bytes = RegularFile::Read(path, kMaxPictureBytes);
  if (!bytes) {
    return {};
  }
  QImage picture = QImage::fromData(*bytes);
  // Decoded from memory, the picture has no file name left from which Qt
  // could tell a twin's size, so it is told here.
  if (!picture.isNull() && QFileInfo(path).completeBaseName().endsWith(kTwinMark)) {
    picture.setDevicePixelRatio(kTwinRatio);
  }
  return picture;
}
