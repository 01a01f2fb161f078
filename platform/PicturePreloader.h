#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <optional>

// Decodes picture files on helper threads, so that the decoding overlaps the
// building of the main window instead of delaying the first window. Only
// decoding moves off the main thread: the pictures are still handed out, and
// made into pixmaps, where they are asked for.
class PicturePreloader {
public:
  // Starts decoding, for each named picture, the one file that the picture
  // folder will hand out for it on this screen. Call it once the application
  // object exists: Qt takes the first thread that uses it for the main thread,
  // and the screen decides the file. Each helper thread, named
  // "PictureDecoder", ends with its decoding.
  static void Start(const QStringList& fileNames);

  // The decoded picture of that file, waiting for it if need be; each is handed
  // out once. Nothing for a file that was not preloaded.
  static std::optional<QImage> Take(const QString& path);
};
