#pragma once

#include <QtCharts/QChart>
#include <QtCharts/QValueAxis>

namespace pnj {

// A chart on the axes bottom and left, without a legend and with slim margins, as the measurement and
// transport pages draw theirs.
QChart* MakePageChart(QValueAxis* bottom, QValueAxis* left);

}  // namespace pnj
