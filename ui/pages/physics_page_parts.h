#pragma once

#include <QtCore/QRect>
#include <QtGui/QIcon>
#include <QtGui/QPen>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QTabWidget>

#include "ui/charts/curve_chart.h"
#include "ui/pages/elided_label.h"
#include "ui/pages/page_tools.h"

namespace pnj {

// The caption's line, under the page's tool row.
constexpr QRect kCaptionPlace(8, kToolRowHeight, 500, 18);
// The chart, under the caption, and the list under it share the page's height: these are their places
// with two rows.
constexpr QRect kChartPlace(0, 44, 513, 266);
constexpr QRect kListPlace(4, 312, 509, 40);
// The list grows into the chart only so far: Qt Charts cuts an axis title longer than the plot, so the
// chart keeps a plot as tall as its value axis's title, and room for a model's title, the legend and the
// temperature axis (about 120 px, measured) around it.
constexpr int kChartFrame = 128;
int LeastChartHeight(const TCurveChart& chart);

// One of the pages "バンド図" and "電離率": a caption line, the chart, the list of kept calculations
// under it and a line for the input's hint.
struct TPageParts {
  QWidget* page;
  TElidedLabel* caption;
  TCurveChart* chart;
  QListWidget* list;
  TElidedLabel* hint;
};

// A new tab titled title (translated) holding chart.
TPageParts MakePage(QTabWidget* pages, const char* title, TCurveChart* chart);

// A short line in the curve's colour and style, for its entry.
QIcon LineSample(const QPen& pen);

}  // namespace pnj
