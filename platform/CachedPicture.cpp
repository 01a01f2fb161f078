#include "CachedPicture.h"

#include "PictureFolder.h"

#include <QCoreApplication>
#include <QPointer>
#include <algorithm>
#include <vector>

namespace {
std::vector<CachedPicture*>& LiveCaches() {
  static std::vector<CachedPicture*> caches;
  return caches;
}
}  // namespace

CachedPicture::CachedPicture(QString fileName) : mFileName(std::move(fileName)) { LiveCaches().push_back(this); }

CachedPicture::~CachedPicture() { std::erase(LiveCaches(), this); }

QPixmap CachedPicture::Get() {
  if (mPicture.isNull()) {
    mPicture = PictureFolder::OpenPicture({mFileName});
    static QPointer<QCoreApplication> emptiedWith;
    if (!mPicture.isNull() && emptiedWith != QCoreApplication::instance()) {
      emptiedWith = QCoreApplication::instance();
      qAddPostRoutine(EmptyAll);
    }
  }
  return mPicture;
}

void CachedPicture::EmptyAll() {
  for (CachedPicture* cache : LiveCaches()) {
    cache->mPicture = QPixmap();
  }
}
