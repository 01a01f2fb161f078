#pragma once

#include <QPixmap>
#include <QString>
#include <QStringList>

// The folder that holds the application's own picture files: next to the
// executable in the build tree, or share/orvane-peg under the install prefix.
class PictureFolder {
public:
  static QString Path();
  // Points the program at another folder (tests use it to take pictures away).
  static void SetPath(const QString& path);

  // Opens the first of the named files that loads as a picture; a null pixmap
  // when none does.
  static QPixmap OpenPicture(const QStringList& fileNames);
};
