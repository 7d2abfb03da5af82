#include <gtest/gtest.h>

#include "core/temperature_sweep.h"
#include "ui/chart_series.h"

namespace pnj {
namespace {

TEST(TChartSeries, KeepsAscendingXAndPutsEqualXAfterTheOlderPoints) {
  TChartSeries series;
  const struct {
    double x;
    double y;
    int index;
  } added[] = {{5, 1, 0}, {3, 2, 0}, {5, 3, 2}, {4, 4, 1}, {3, 5, 1}};
  for (const auto& p : added) EXPECT_EQ(series.AddPlotPoint(p.x, p.y, "", kAutomaticColour), p.index) << p.y;

  std::vector<double> xs, ys;
  for (const auto& point : series.Points()) {
    xs.push_back(point.x);
    ys.push_back(point.y);
  }
  EXPECT_EQ(xs, (std::vector<double>{3, 3, 4, 5, 5}));
  EXPECT_EQ(ys, (std::vector<double>{2, 5, 4, 1, 3}));
  EXPECT_EQ(series.Points().front().colour, kAutomaticColour);
}

TEST(TChartSeries, FallingXOfASweepEndsInRisingOrder) {
  TChartSeries series;
  for (double t = 10; t <= 1000; t += 10)
    EXPECT_EQ(series.AddPlotPoint(1000 / t, t, "", kAutomaticColour), 0);
  ASSERT_EQ(series.Count(), 100u);
  EXPECT_EQ(series.Points().front().x, 1);
  EXPECT_EQ(series.Points().back().x, 100);
}

}  // namespace
}  // namespace pnj
