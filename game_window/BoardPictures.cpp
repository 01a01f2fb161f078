#include "BoardPictures.h"

#include "CachedPicture.h"
#include "PicturePreloader.h"

namespace {
const QString kPegFile = QStringLiteral("PegImage.png");
const QString kTableFile = QStringLiteral("TableImage.png");
const QString kBoardFile = QStringLiteral("PegBoardImage.png");
}  // namespace

QPixmap PegImage() {
  static CachedPicture picture(kPegFile);
  return picture.Get();
}

QPixmap TableImage() {
  static CachedPicture picture(kTableFile);
  return picture.Get();
}

QPixmap PegBoardImage() {
  static CachedPicture picture(kBoardFile);
  return picture.Get();
}

void PreloadBoardPictures() { PicturePreloader::Start({kTableFile, kBoardFile, kPegFile}); }
