#pragma once

#include <QPixmap>
#include <QString>

// A picture file opened on first use and kept for the run. A load that yields
// nothing is not kept, so the next call tries the file again.
class CachedPicture {
public:
  explicit CachedPicture(QString fileName);
  ~CachedPicture();
  CachedPicture(const CachedPicture&) = delete;
  CachedPicture& operator=(const CachedPicture&) = delete;

  // The one shared picture, or a null pixmap when the file could not be opened.
  QPixmap Get();

private:
  // Pixmaps must not outlive the application object, so every cache is emptied
  // when the application goes away.
  static void EmptyAll();

  QString mFileName;
  QPixmap mPicture;
};
