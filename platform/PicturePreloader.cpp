#include "PicturePreloader.h"

#include "PictureFolder.h"

#include <QCoreApplication>
#include <map>
#include <memory>
#include <system_error>
#include <thread>
#include <utility>

#ifdef Q_OS_LINUX
#include <pthread.h>
#endif

namespace {
// One file decoding on a helper thread of its own. The helper writes only the
// picture, and the main thread reads it only once it has joined the helper.
struct Decoding {
  std::thread helper;
  QImage picture;
};

using DecodingTable = std::map<QString, std::unique_ptr<Decoding>>;

// The decodes started and not yet handed out, by file; only the main thread
// reads or writes it. It is made by the first Start() and ends with the
// application object (EndAll), so it is no static with a destructor: exit()
// finds no helper to wait for, inside a Qt that is already gone.
DecodingTable*& Pending() {
  static DecodingTable* pending = nullptr;
  return pending;
}

// Runs inside the application object's destructor, while Qt's global thread
// pool, which the pixel conversion uses, is still there.
void EndAll() {
  const std::unique_ptr<DecodingTable> pending(std::exchange(Pending(), nullptr));
  if (!pending) {
    return;
  }
  for (auto& [path, decoding] : *pending) {
    decoding->helper.join();
  }
}

QImage Decode(const QString& path) {
  QImage picture = PictureFolder::ReadPicture(path);
  // The form a pixmap keeps a picture with transparency in; converted here, the
  // main thread has nothing left to do but wrap it.
  if (picture.hasAlphaChannel()) {
    picture.convertTo(QImage::Format_ARGB32_Premultiplied);
  }
  return picture;
}

// Named by the thread that made it, before Start() returns: a fork (which only
// the main thread makes, later) then always tells a decoding helper by its name,
// even one that has not run a single step yet.
void NameHelper(std::thread& helper) {
#ifdef Q_OS_LINUX
  pthread_setname_np(helper.native_handle(), "PictureDecoder");
#else
  Q_UNUSED(helper);
#endif
}
}  // namespace

void PicturePreloader::Start(const QStringList& fileNames) {
  if (!QCoreApplication::instance()) {
    return;
  }
  if (!Pending()) {
    Pending() = new DecodingTable;
    qAddPostRoutine(EndAll);
  }
  for (const QString& name : fileNames) {
    const QStringList files = PictureFolder::FilesFor(name);
    if (files.isEmpty() || Pending()->contains(files.constFirst())) {
      continue;
    }
    const QString path = files.constFirst();
    auto decoding = std::make_unique<Decoding>();
    try {
      decoding->helper = std::thread([slot = decoding.get(), path] { slot->picture = Decode(path); });
    } catch (const std::system_error&) {
      // No thread to be had: the picture is read where it is asked for instead.
      continue;
    }
    NameHelper(decoding->helper);
    Pending()->emplace(path, std::move(decoding));
  }
}

std::optional<QImage> PicturePreloader::Take(const QString& path) {
  if (!Pending()) {
    return std::nullopt;
  }
  const auto found = Pending()->find(path);
  if (found == Pending()->end()) {
    return std::nullopt;
  }
  const std::unique_ptr<Decoding> decoding = std::move(found->second);
  Pending()->erase(found);
  decoding->helper.join();
  return std::move(decoding->picture);
}
