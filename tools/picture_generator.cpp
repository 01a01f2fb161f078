// Draws the game's pictures and icons. Run by the `pictures` build target,
// which writes them into resources/ where they are kept under version control:
//
//   picture_generator <resources folder>
//   picture_generator --preview <file.png> [scale]

#include "BoardPicture.h"
#include "DonatePicture.h"
#include "IcoFile.h"
#include "IconPicture.h"
#include "PegPicture.h"
#include "PngFile.h"
#include "PreviewPicture.h"
#include "TablePicture.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>
#include <functional>

namespace {
bool Save(const QImage& image, const QString& path) {
  if (!PngFile::Save(image, path)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
  }
  std::printf("%s (%dx%d)\n", qPrintable(path), image.width(), image.height());
  return true;
}

// A picture and its double-resolution twin, "Name.png" and "Name@2x.png".
bool SavePair(const QDir& folder, const QString& name, const std::function<QImage(int)>& paint) {
  return Save(paint(1), folder.filePath(name + QStringLiteral(".png"))) &&
         Save(paint(2), folder.filePath(name + QStringLiteral("@2x.png")));
}

bool MakeFolder(const QDir& parent, const QString& name) {
  if (!parent.mkpath(name)) {
    std::fprintf(stderr, "cannot create %s\n", qPrintable(parent.filePath(name)));
    return false;
  }
  return true;
}

bool WritePictures(const QDir& pictures) {
  return SavePair(pictures, QStringLiteral("PegImage"), PegPicture::Paint) &&
         SavePair(pictures, QStringLiteral("TableImage"), TablePicture::Paint) &&
         SavePair(pictures, QStringLiteral("PegBoardImage"), BoardPicture::Paint) &&
         SavePair(pictures, QStringLiteral("DonatePayPal"), DonatePicture::Paint);
}

bool WriteIcons(const QDir& icons) {
  for (const int size : {16, 32, 48, 64, 128, 256}) {
    if (!Save(IconPicture::Paint(size), icons.filePath(QStringLiteral("orvane-peg-%1.png").arg(size)))) {
      return false;
    }
  }
  return true;
}

// Seven images in the order the Windows resource lists them: the 8-bit ones
// for old displays first, then the 32-bit ones.
bool WriteWindowsIcon(const QDir& windows) {
  IcoFile icon;
  for (const int size : {48, 32, 16}) {
    icon.AddIndexed(IconPicture::Paint(size));
  }
  for (const int size : {256, 48, 32, 16}) {
    icon.AddTrueColour(IconPicture::Paint(size));
  }
  const QString path = windows.filePath(QStringLiteral("OrvanePeg.ico"));
  if (!icon.Save(path)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
  }
  std::printf("%s\n", qPrintable(path));
  return true;
}

bool WriteResources(const QDir& resources) {
  const QString pictures = QStringLiteral("pictures");
  const QString icons = QStringLiteral("icons");
  const QString windows = QStringLiteral("windows");
  return MakeFolder(resources, pictures) && MakeFolder(resources, icons) && MakeFolder(resources, windows) &&
         WritePictures(QDir(resources.filePath(pictures))) && WriteIcons(QDir(resources.filePath(icons))) &&
         WriteWindowsIcon(QDir(resources.filePath(windows)));
}

int Usage() {
  std::fprintf(stderr, "usage: picture_generator <resources folder>\n"
                       "       picture_generator --preview <file.png> [scale]\n");
  return 2;
}
}  // namespace

int main(int argc, char* argv[]) {
  // Fonts need a GUI application, but the generator never opens a window.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QGuiApplication application(argc, argv);
  const QStringList arguments = QGuiApplication::arguments();
  if (arguments.size() >= 3 && arguments[1] == QStringLiteral("--preview")) {
    const int scale = arguments.size() >= 4 ? arguments[3].toInt() : 1;
    return Save(PreviewPicture::Paint(scale >= 2 ? 2 : 1), arguments[2]) ? 0 : 1;
  }
  if (arguments.size() != 2) {
    return Usage();
  }
  return WriteResources(QDir(arguments[1])) ? 0 : 1;
}
