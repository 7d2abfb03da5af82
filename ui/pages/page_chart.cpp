#include "ui/pages/page_chart.h"

#include <QtCharts/QLegend>
#include <QtCore/QCoreApplication>

namespace pnj {

QChart* MakePageChart(QValueAxis* bottom, QValueAxis* left) {
  auto* chart = new QChart();
  chart->legend()->hide();
  chart->setMargins(QMargins(2, 2, 2, 2));
  chart->addAxis(bottom, Qt::AlignBottom);
  chart->addAxis(left, Qt::AlignLeft);
  return chart;
}

TChartFrame* MakePageChartView(QChart* chart, QWidget* page) {
  auto* view = new TChartFrame(chart, page);
  view->AddSaveImageAction(QCoreApplication::translate("pnj::TPageChart", "画像として保存…"));
  const QList<QAbstractAxis*> values = chart->axes(Qt::Vertical);
  if (!values.isEmpty()) view->setWindowTitle(values.front()->titleText());
  return view;
}

}  // namespace pnj
