#pragma once

#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>
#include <QtGui/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTabWidget>

#include <optional>
#include <vector>

#include "core/calculation.h"
#include "ui/charts/chart_frame.h"
#include "workspace/workspace.h"

namespace pnj {

// The page "輸送特性" after "測定とフィット": log10 ρ and log10 |R_H| against T or 1000/T (a check box), one
// curve per kept calculation in its colour, |R_H| solid where R_H > 0 and dashed where R_H < 0, and a
// caption naming the temperature where R_H changes sign: of the workspace's fitted transport calculation,
// else of the last kept, else of the one the grid shows. The workspace's transport data are drawn as
// markers (R_H < 0 hollow) and its fitted calculation in red. It reads the workspace and keeps no copy.
class TTransportPage {
 public:
  TTransportPage(QTabWidget* pages, QWidget* after, TWorkspace& workspace);
  ~TTransportPage();
  TTransportPage(const TTransportPage&) = delete;
  TTransportPage& operator=(const TTransportPage&) = delete;

  QWidget* page;
  TChartFrame* resistivityView;
  TChartFrame* hallView;
  QValueAxis* resistivityBottom;
  QValueAxis* resistivityLeft;
  QValueAxis* hallBottom;
  QValueAxis* hallLeft;
  QCheckBox* inverseBox;             // 1000/T instead of T
  QLabel* caption;                   // the sign reversal
  QLabel* styleNote;                 // what solid and dashed mean
  std::vector<QLineSeries*> curves;  // every line drawn, ρ and R_H, kept and fitted
  QScatterSeries* measuredResistivity;
  QScatterSeries* measuredPositiveHall;
  QScatterSeries* measuredNegativeHall;
  // "画像として保存…" of the page's tool row: a menu of the two charts, "抵抗率 ρ…" and "ホール係数 R_H…"
  // (the window carries them out).
  QAction* saveImageAction;
  QAction* resistivityImageAction;
  QAction* hallImageAction;

 private:
  void Sync();
  void AddCurves(const TCalculation& calculation, const QColor& colour, qreal width);

  TWorkspace& workspace_;
  int subscription_ = 0;
  bool stale_ = false;
};

}  // namespace pnj
