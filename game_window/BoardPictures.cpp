#include "BoardPictures.h"

#include "CachedPicture.h"

QPixmap PegImage() {
  static CachedPicture picture(QStringLiteral("PegImage.png"));
  return picture.Get();
}

QPixmap TableImage() {
  static CachedPicture picture(QStringLiteral("TableImage.png"));
  return picture.Get();
}

QPixmap PegBoardImage() {
  static CachedPicture picture(QStringLiteral("PegBoardImage.png"));
  return picture.Get();
}
