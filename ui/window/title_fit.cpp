#include "ui/window/title_fit.h"

#include <QtGui/QFontMetrics>

namespace pnj {

void FitTitle(QLabel* title, int right) {
  if (title->geometry().right() < right) return;
  const QString text = title->text();
  const int room = right - title->x();
  QFont font = title->font();
  const int margins = title->width() - title->contentsRect().width();
  while (QFontMetrics(font).horizontalAdvance(text) + margins > room &&
         font.pixelSize() > kSmallestTitlePixels)
    font.setPixelSize(font.pixelSize() - 1);
  title->setFont(font);
  const QFontMetrics metrics(font);
  if (metrics.horizontalAdvance(text) + margins > room) {
    title->setText(metrics.elidedText(text, Qt::ElideRight, room - margins));
    title->setToolTip(text);
  }
  title->resize(room, title->height());
}

}  // namespace pnj
