#include "PicturePreloader.h"

#include "PictureFolder.h"

#include <QCoreApplication>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <thread>
#include <utility>

#ifdef Q_OS_LINUX
#include <pthread.h>
#endif

namespace {
// One file decoding on a helper thread of its own. The helper writes only the
// picture, and the main thread reads it only once it has joined the helper;
// a helper that failed leaves none.
struct Decoding {
  std::thread helper;
  std::optional<QImage> picture;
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

DecodingTable& Table() {
  if (!Pending()) {
    auto pending = std::make_unique<DecodingTable>();
    qAddPostRoutine(EndAll);
    Pending() = pending.release();
  }
  return *Pending();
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

// The helper's run. No exception may leave it, as that would end the game over
// a lost head start: a helper that fails leaves no picture, and the picture is
// read where it is asked for.
void DecodeInto(Decoding& decoding, const QString& path) {
  try {
    decoding.picture = Decode(path);
  } catch (...) {
  }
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

// Sets the decoding of the named picture going, unless it is under way. It is
// in the table before its helper runs, so that every helper that runs is found
// and joined there; it leaves the table again when no helper can be made.
void StartDecoding(DecodingTable& pending, const QString& name) {
  const QStringList files = PictureFolder::FilesFor(name);
  if (files.isEmpty() || pending.contains(files.constFirst())) {
    return;
  }
  const QString path = files.constFirst();
  const auto entry = pending.emplace(path, std::make_unique<Decoding>()).first;
  Decoding& decoding = *entry->second;
  try {
    decoding.helper = std::thread(DecodeInto, std::ref(decoding), path);
  } catch (...) {
    pending.erase(entry);
    throw;
  }
  NameHelper(decoding.helper);
}
}  // namespace

void PicturePreloader::Start(const QStringList& fileNames) {
  if (!QCoreApplication::instance()) {
    return;
  }
  for (const QString& name : fileNames) {
    // Preloading is only a head start: a picture whose decoding cannot be set
    // up, for want of a thread or of memory, is read where it is asked for.
    try {
      StartDecoding(Table(), name);
    } catch (const std::exception&) {
    }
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
