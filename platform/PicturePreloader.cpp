#include "PicturePreloader.h"

#include "PictureFolder.h"

#include <QHash>
#include <future>

#ifdef Q_OS_LINUX
#include <pthread.h>
#endif

namespace {
// Only the main thread reads or writes this table; the helper threads only decode.
QHash<QString, std::shared_future<QImage>>& Decoding() {
  static QHash<QString, std::shared_future<QImage>> decoding;
  return decoding;
}

QImage Decode(const QString& path) {
#ifdef Q_OS_LINUX
  pthread_setname_np(pthread_self(), "PictureDecoder");
#endif
  QImage image(path);
  // The form a pixmap keeps a picture with transparency in; converted here, the
  // main thread has nothing left to do but wrap it.
  if (image.hasAlphaChannel()) {
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
  }
  return image;
}
}  // namespace

void PicturePreloader::Start(const QStringList& fileNames) {
  for (const QString& name : fileNames) {
    const QStringList files = PictureFolder::FilesFor(name);
    if (!files.isEmpty()) {
      Decoding().insert(files.constFirst(), std::async(std::launch::async, Decode, files.constFirst()).share());
    }
  }
}

std::optional<QImage> PicturePreloader::Take(const QString& path) {
  const std::shared_future<QImage> decoded = Decoding().take(path);
  if (!decoded.valid()) {
    return std::nullopt;
  }
  return decoded.get();
}
