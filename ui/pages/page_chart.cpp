#include "ui/pages/page_chart.h"

#include <QtCharts/QLegend>

namespace pnj {

QChart* MakePageChart(QValueAxis* bottom, QValueAxis* left) {
  auto* chart = new QChart();
  chart->legend()->hide();
  chart->setMargins(QMargins(2, 2, 2, 2));
  chart->addAxis(bottom, Qt::AlignBottom);
  chart->addAxis(left, Qt::AlignLeft);
  return chart;
}

}  // namespace pnj
