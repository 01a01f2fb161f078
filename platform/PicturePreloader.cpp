#include "PicturePreloader.h"

#include "PictureFolder.h"

#include <QDir>
#include <QHash>
#include <future>
#include <mutex>

namespace {
struct Preloads {
  std::mutex mutex;
  QHash<QString, std::shared_future<QImage>> decoding;
};

Preloads& Pending() {
  static Preloads preloads;
  return preloads;
}
}  // namespace

void PicturePreloader::Start(const QStringList& fileNames) {
  const QString folder = PictureFolder::Path();
  Preloads& pending = Pending();
  const std::lock_guard lock(pending.mutex);
  for (const QString& name : fileNames) {
    const QString path = QDir(folder).filePath(name);
    pending.decoding.insert(path, std::async(std::launch::async, [path] { return QImage(path); }).share());
  }
}

std::optional<QImage> PicturePreloader::Take(const QString& path) {
  std::shared_future<QImage> decoded;
  {
    Preloads& pending = Pending();
    const std::lock_guard lock(pending.mutex);
    decoded = pending.decoding.take(path);
  }
  if (!decoded.valid()) {
    return std::nullopt;
  }
  return decoded.get();
}
