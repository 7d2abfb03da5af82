#pragma once

#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTabWidget>

#include <optional>
#include <utility>
#include <vector>

#include "core/calculation.h"
#include "workspace/workspace.h"

namespace pnj {

// Measured transport points for the page: T in K with ρ in Ω cm, and T with R_H in cm³/C (signed).
struct TMeasuredTransport {
  std::vector<std::pair<double, double>> resistivity;
  std::vector<std::pair<double, double>> hallCoefficient;
};

// The page "輸送特性" after "測定とフィット": log10 ρ and log10 |R_H| against T or 1000/T (a check box), one
// curve per kept calculation in its colour, |R_H| solid where R_H > 0 and dashed where R_H < 0, and a
// caption naming the temperature where R_H changes sign: of the fitted calculation (SetMeasuredTransport),
// else of the last kept, else of the one the grid shows. It reads the workspace and keeps no list of its own.
class TTransportPage {
 public:
  TTransportPage(QTabWidget* pages, QWidget* after, TWorkspace& workspace);
  ~TTransportPage();
  TTransportPage(const TTransportPage&) = delete;
  TTransportPage& operator=(const TTransportPage&) = delete;

  // For the measured-data side: the points as markers (R_H < 0 hollow) and a fitted calculation's curves
  // in red; an empty set and no calculation clear them. The page keeps them until the next call.
  void SetMeasuredTransport(TMeasuredTransport measured, std::optional<TCalculation> fitted);

  QWidget* page;
  QChartView* resistivityView;
  QChartView* hallView;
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

 private:
  void Sync();
  void AddCurves(const TCalculation& calculation, const QColor& colour, qreal width);

  TWorkspace& workspace_;
  TMeasuredTransport measured_;
  std::optional<TCalculation> fitted_;
  int subscription_ = 0;
  bool stale_ = false;
};

}  // namespace pnj
