#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace pnj {

// The colour marker that makes a point take its series' own colour.
inline constexpr std::uint32_t kAutomaticColour = 0x80000000u;

// A point is plain data so that an insert in the middle of thousands of points is one block move;
// its label text is kept once per distinct text in the series.
struct TChartPoint {
  double x = 0;
  double y = 0;
  std::uint32_t labelIndex = 0;  // see TChartSeries::Label; 0 is the empty label
  std::uint32_t colour = 0;
};
static_assert(std::is_trivially_copyable_v<TChartPoint>);

// The points of one chart line, kept in ascending x. The chart draws a copy of them; this list is
// the one the program adds to, and nothing ever removes a point.
class TChartSeries {
 public:
  TChartSeries();

  // Appends when the list is empty or x is not below the last x; otherwise inserts right after the
  // last point (searching from the end) whose x is not greater, or at the front. Returns the index.
  int AddPlotPoint(double x, double y, const std::string& label = "",
                   std::uint32_t colour = kAutomaticColour);

  const std::vector<TChartPoint>& Points() const { return points_; }
  std::size_t Count() const { return points_.size(); }
  // The label text of one of this series' points.
  const std::string& Label(const TChartPoint& point) const { return labels_[point.labelIndex]; }

 private:
  std::uint32_t LabelIndex(const std::string& label);

  std::vector<TChartPoint> points_;
  bool unorderedX_ = false;          // a NaN x was added, so x no longer ascends through the whole list
  std::vector<std::string> labels_;  // each distinct text once, "" first
  std::unordered_map<std::string, std::uint32_t> labelIndices_;
};

}  // namespace pnj
