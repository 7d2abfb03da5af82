#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pnj {

struct TChartPoint {
  double x = 0;
  double y = 0;
  std::string label;
  std::uint32_t colour = 0;
};

// The points of one chart line, kept in ascending x. The chart draws a copy of them; this list is
// the one the program adds to, and nothing ever removes a point.
class TChartSeries {
 public:
  // Appends when the list is empty or x is not below the last x; otherwise inserts right after the
  // last point (searching from the end) whose x is not greater, or at the front. Returns the index.
  int AddPlotPoint(double x, double y, const std::string& label, std::uint32_t colour);

  const std::vector<TChartPoint>& Points() const { return points_; }
  std::size_t Count() const { return points_.size(); }

 private:
  std::vector<TChartPoint> points_;
};

}  // namespace pnj
