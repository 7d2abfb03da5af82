#include "ui/pages/physics_page_parts.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>

#include "ui/pages/list_entry_delegate.h"
#include "ui/pages/list_placeholder.h"

namespace pnj {

TPageParts MakePage(QTabWidget* pages, const char* title, TCurveChart* chart) {
  auto* page = new QWidget();
  pages->addTab(page, QCoreApplication::translate("pnj::TPhysicsPages", title));
  auto* caption = new TElidedLabel(page);
  caption->setFont(PageFont(12));
  caption->setGeometry(kCaptionPlace);
  chart->setParent(page);
  chart->setGeometry(kChartPlace);
  auto* list = new QListWidget(page);
  list->setFont(PageFont(11));
  list->setGeometry(kListPlace);
  list->setIconSize(QSize(24, 10));
  // A name wider than the list goes on to a second line rather than being cut.
  list->setWordWrap(true);
  list->setItemDelegate(new TListEntryDelegate(list));
  list->setTextElideMode(Qt::ElideNone);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list->setSelectionMode(QAbstractItemView::NoSelection);
  list->setFocusPolicy(Qt::NoFocus);
  list->setContextMenuPolicy(Qt::CustomContextMenu);
  new TListPlaceholder(
      list, QCoreApplication::translate(
                "pnj::TPhysicsPages",
                "計算するとここに並びます。右クリックで: ワークスペースを開く・保存、PDF レポート、消去"));
  auto* hint = new TElidedLabel(page);
  hint->setFont(PageFont(12));
  hint->setStyleSheet(QStringLiteral("color: #b00000;"));
  hint->setGeometry(8, 358, 320, 18);
  return {page, caption, chart, list, hint};
}

int LeastChartHeight(const TCurveChart& chart) {
  const QValueAxis* left = chart.LeftAxis();
  return kChartFrame + QFontMetrics(left->titleFont()).horizontalAdvance(left->titleText());
}

QIcon LineSample(const QPen& pen) {
  QPixmap sample(24, 10);
  sample.fill(Qt::transparent);
  QPainter painter(&sample);
  QPen wide = pen;
  wide.setWidth(2);
  painter.setPen(wide);
  painter.drawLine(1, 5, 23, 5);
  return QIcon(sample);
}

}  // namespace pnj
