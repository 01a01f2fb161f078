#include "PicturePreloader.h"

#include "PictureFolder.h"

#include <QDir>
#include <QHash>
#include <future>

namespace {
// Only the main thread reads or writes this table; the helper threads only decode.
QHash<QString, std::shared_future<QImage>>& Decoding() {
  static QHash<QString, std::shared_future<QImage>> decoding;
  return decoding;
}
}  // namespace

void PicturePreloader::Start(const QStringList& fileNames) {
  const QDir folder(PictureFolder::Path());
  for (const QString& name : fileNames) {
    const QString path = folder.filePath(name);
    Decoding().insert(path, std::async(std::launch::async, [path] { return QImage(path); }).share());
  }
}

std::optional<QImage> PicturePreloader::Take(const QString& path) {
  const std::shared_future<QImage> decoded = Decoding().take(path);
  if (!decoded.valid()) {
    return std::nullopt;
  }
  return decoded.get();
}
