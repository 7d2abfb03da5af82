#pragma once

#include <QtCharts/QLineSeries>

#include <vector>

#include "core/calculation.h"

// The numbers the page tests compare: what a curve draws and what a calculation holds.
namespace pnj {

inline std::vector<double> Ys(const QLineSeries* series) {
  std::vector<double> ys;
  for (const QPointF& p : series->points()) ys.push_back(p.y());
  return ys;
}

inline std::vector<double> FermiLevels(const TCalculation& calculation) {
  std::vector<double> levels;
  for (const TResultRow& row : calculation.rows) levels.push_back(row.fermiLevel);
  return levels;
}

}  // namespace pnj
