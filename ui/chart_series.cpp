#include "ui/chart_series.h"

namespace pnj {

int TChartSeries::AddPlotPoint(double x, double y, const std::string& label, std::uint32_t colour) {
  std::size_t at = points_.size();
  if (!points_.empty() && x < points_.back().x) {
    while (at > 0 && points_[at - 1].x > x) --at;
  }
  points_.insert(points_.begin() + static_cast<std::ptrdiff_t>(at), TChartPoint{x, y, label, colour});
  return static_cast<int>(at);
}

}  // namespace pnj
