#include "DonatePayPal.h"

#include "CachedPicture.h"

QPixmap DonatePayPal() {
  static CachedPicture picture(QStringLiteral("DonatePayPal.png"));
  return picture.Get();
}
