#include "PreviewPicture.h"

#include "BoardLayout.h"
#include "BoardPicture.h"
#include "PegPicture.h"
#include "TablePicture.h"

#include <QPainter>

QImage PreviewPicture::Paint(int scale) {
  QImage window(TablePicture::LogicalSize() * scale, QImage::Format_ARGB32_Premultiplied);
  window.setDevicePixelRatio(scale);
  const QImage table = TablePicture::Paint(scale);
  const QImage board = BoardPicture::Paint(scale);
  const QImage peg = PegPicture::Paint(scale);

  QPainter painter(&window);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(QRectF(QPointF(0, 0), TablePicture::LogicalSize()), table);

  painter.translate(BoardLayout::CanvasOrigin());
  painter.setClipRect(0, 0, BoardLayout::CanvasWidth, BoardLayout::CanvasHeight);
  painter.drawImage(QRectF(BoardLayout::BoardPictureOrigin(BoardPicture::LogicalSize()), BoardPicture::LogicalSize()),
                    board);
  const std::vector<QPoint> corners = BoardLayout::HoleCorners();
  for (std::size_t i = 1; i < corners.size(); ++i) {
    painter.drawImage(QRectF(corners[i], QSizeF(BoardLayout::PegSize, BoardLayout::PegSize)), peg);
  }

  // The label's white instructions, to judge their contrast on the table.
  painter.setClipping(false);
  painter.resetTransform();
  painter.setPen(Qt::white);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(18);
  painter.setFont(font);
  painter.drawText(QRectF(20, 20, 560, 40), Qt::AlignCenter | Qt::TextWordWrap,
                   QStringLiteral("Click and drag pegs to jump over other pegs. Goal: Leave only one peg!"));
  painter.end();
  return window;
}
