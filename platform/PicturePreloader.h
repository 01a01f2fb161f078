#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <optional>

// Decodes picture files on helper threads, so that the decoding overlaps the
// building of the menus and the main window instead of delaying the first window. Only decoding moves off the main thread: the
// pictures are still handed out, and made into pixmaps, where they are asked for.
class PicturePreloader {
public:
  // Starts decoding the named files of the picture folder. Call it once the
  // application object exists: Qt takes the first thread that uses it for the
  // main thread.
  static void Start(const QStringList& fileNames);

  // The decoded picture of that file, waiting for it if need be; each is handed
  // out once. Nothing for a file that was not preloaded.
  static std::optional<QImage> Take(const QString& path);
};
