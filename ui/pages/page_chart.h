#pragma once

#include <QtCharts/QChart>
#include <QtCharts/QValueAxis>

#include "ui/charts/chart_frame.h"

namespace pnj {

// A chart on the axes bottom and left, without a legend and with slim margins, as the measurement and
// transport pages draw theirs.
QChart* MakePageChart(QValueAxis* bottom, QValueAxis* left);

// The view of such a chart on a page: in the frame every chart of the window has, its menu offering
// "画像として保存…", the picture named by the chart's value axis.
TChartFrame* MakePageChartView(QChart* chart, QWidget* page);

}  // namespace pnj
