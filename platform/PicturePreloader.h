#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <optional>

// Decodes picture files on helper threads, so that the decoding overlaps the
// building of the main window instead of delaying the first window. Only
// decoding moves off the main thread: the pictures are still handed out, and
// made into pixmaps, where they are asked for. Used on the main thread only.
class PicturePreloader {
public:
  // Starts decoding, for each named picture, the one file that the picture
  // folder will hand out for it on this screen, each on a helper thread named
  // "PictureDecoder" from before Start() returns. Call it once the application
  // object exists: Qt takes the first thread that uses it for the main thread,
  // and the screen decides the file. Without an application object it does
  // nothing, as nothing would end the helpers before the process does. It
  // never throws: a picture whose decoding cannot be set up (no thread, no
  // memory) is simply not preloaded.
  static void Start(const QStringList& fileNames);

  // The decoded picture of that file, waiting for it if need be; each is handed
  // out once. Nothing for a file that was not preloaded, or whose helper failed
  // (ran out of memory, say): the caller then reads it itself. When the
  // application object goes, every helper is waited for and what it decoded is
  // dropped: no decoding outlives it.
  static std::optional<QImage> Take(const QString& path);
};
