#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>
#include <QStringList>

// The folder that holds the application's own picture files: next to the
// executable in the build tree; once installed, the picture folder the install
// put them in (share/orvane-peg under the prefix unless the packager chose
// other install folders), found from the executable's folder.
class PictureFolder {
public:
  static QString Path();
  // Points the program at another folder (tests use it to take pictures away).
  static void SetPath(const QString& path);

  // The files of the folder that can stand for the named picture on this
  // screen, best first: on a high-density screen the double-resolution twin
  // ("Name@2x.png"), which Qt lays out at the plain picture's size, then the
  // plain file. Only regular files (or links to them) count; ReadPicture
  // checks again the file it actually opens, as the folder may change between.
  static QStringList FilesFor(const QString& fileName);

  // Opens the first of the named files that loads as a picture; a null pixmap
  // when none does.
  static QPixmap OpenPicture(const QStringList& fileNames);

  // The picture in the file at path, laid out at the plain picture's size when
  // it is a double-resolution twin; a null image when the file is not a
  // regular file (whatever FilesFor saw a moment before: something may have
  // been swapped into its place since), is too large, or is no picture.
  // Never waits on a pipe; safe on any thread.
  static QImage ReadPicture(const QString& path);
};
