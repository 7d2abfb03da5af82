#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "core/calculation.h"
#include "ui/charts/chart.h"
#include "ui/charts/cursor_readout.h"
#include "workspace/workspace.h"

namespace pnj {

// The three charts of the window's first pages (Ef, n, p) as views of the workspace: each calculation
// kept adds its points to their red line in the order the workspace took them, their curves per
// calculation are the kept calculations named by what tells them apart, and their readouts tell the
// values under the cursor in the workspace's decimal symbol. They follow the workspace's notifications
// and nothing else.
class TCalculationCharts {
 public:
  TCalculationCharts(TWorkspace& workspace, const std::array<TChart*, 3>& charts);
  ~TCalculationCharts();
  TCalculationCharts(const TCalculationCharts&) = delete;
  TCalculationCharts& operator=(const TCalculationCharts&) = delete;

  // "計算ごとに色分け" on in all three: several calculations at once would make the red line zigzag
  // between them.
  void ShowEachCalculation();

 private:
  void Follow(TWorkspaceChange change);
  // The charts take the points the red line's history gained since they last looked.
  void PlotNewPoints();
  std::vector<TCalculationCurveData> Curves(double TResultRow::*quantity) const;
  // The readout of a chart drawn per calculation: each kept calculation's value at the nearest x.
  std::optional<TReadoutAt> CalculationReadout(const TChart& chart, const char* name, double x) const;
  std::optional<TReadoutAt> LineReadout(const TChart& chart, const char* name, double x) const;
  void AddReadout(TChart* chart, const char* name);

  TWorkspace& workspace_;
  std::array<TChart*, 3> charts_;
  int subscription_ = 0;
  std::size_t plotted_ = 0;  // how much of the red line's history the charts hold
};

}  // namespace pnj
