#pragma once

#include <QImage>
#include <QList>
#include <QRgb>

// Reduces a picture to at most 256 colours by median cut, for the 8-bit images
// of the Windows icon. Index 0 stays black: the icon format shows the screen
// through where the transparency mask is set only if the colour there is black.
class PaletteQuantizer {
public:
  // `image` in any format; pixels with alpha below half count as transparent.
  explicit PaletteQuantizer(const QImage& image);

  const QList<QRgb>& Palette() const;
  // Palette index of every pixel, row by row; transparent pixels get 0.
  QImage Indexed() const;

private:
  int Nearest(QRgb colour) const;

  QImage mImage;
  QList<QRgb> mPalette;
};
