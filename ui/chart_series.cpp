#include "ui/chart_series.h"

#include <algorithm>
#include <cmath>

namespace pnj {

TChartSeries::TChartSeries() : labels_{std::string()} {}

std::uint32_t TChartSeries::LabelIndex(const std::string& label) {
  if (label.empty()) return 0;
  const auto [found, added] = labelIndices_.try_emplace(label, static_cast<std::uint32_t>(labels_.size()));
  if (added) labels_.push_back(label);
  return found->second;
}

int TChartSeries::AddPlotPoint(double x, double y, const std::string& label, std::uint32_t colour) {
  std::size_t at = points_.size();
  if (!points_.empty() && x < points_.back().x) {
    if (unorderedX_) {
      while (at > 0 && points_[at - 1].x > x) --at;
    } else {
      // In an ordered list the points with a greater x form the tail that the search from the end
      // walks over; a binary search finds the same place.
      at = static_cast<std::size_t>(
          std::upper_bound(points_.begin(), points_.end(), x,
                           [](double value, const TChartPoint& point) { return value < point.x; }) -
          points_.begin());
    }
  }
  // A NaN x is appended and compares with nothing; from then on only the search from the end holds.
  if (std::isnan(x)) unorderedX_ = true;
  points_.insert(points_.begin() + static_cast<std::ptrdiff_t>(at),
                 TChartPoint{x, y, LabelIndex(label), colour});
  return static_cast<int>(at);
}

}  // namespace pnj
