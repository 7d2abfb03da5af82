#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "tests/ui/non_finite.h"
#include "ui/views/drawn_line.h"

namespace pnj {

void PrintTo(const TDrawnPoint& point, std::ostream* out) {
  *out << '(' << point.x << ", " << point.y << ')';
}

namespace {

using test::kInf;
using test::kNaN;
constexpr auto kLinear = TAxisScale::Linear;
constexpr auto kLog = TAxisScale::Logarithmic;

TEST(ChartDrawnLine, RunsAtOneXBecomeTheirSpanAndLogAxesDrawZeroAtTheBottom) {
  const struct {
    const char* name;
    TAxisScale scale;
    double bottom;
    std::vector<TChartPoint> points;  // in the series' order
    std::vector<TDrawnPoint> drawn;
  } cases[] = {
      {"no points", kLinear, 0, {}, {}},
      {"distinct x as they are", kLinear, -1, {{1, 5}, {2, -3}, {3, 0}}, {{1, 5}, {2, -3}, {3, 0}}},
      {"rising run: first, lowest, highest, last",
       kLinear,
       0,
       {{1, 3}, {1, 9}, {1, 1}, {1, 5}},
       {{1, 3}, {1, 1}, {1, 9}, {1, 5}}},
      {"falling run: first, highest, lowest, last",
       kLinear,
       0,
       {{1, 5}, {1, 9}, {1, 1}, {1, 3}},
       {{1, 5}, {1, 9}, {1, 1}, {1, 3}}},
      {"repeats dropped",
       kLinear,
       0,
       {{0, 0}, {1, 2}, {1, 4}, {2, 4}, {2, 4}},
       {{0, 0}, {1, 2}, {1, 4}, {2, 4}}},
      {"log10 of the values, not clipped", kLog, -1, {{1, 100}, {2, 1e-30}}, {{1, 2}, {2, -30}}},
      {"0 and below on the bottom", kLog, -1, {{1, 0}, {2, -5}, {3, 0}, {3, 0}}, {{1, -1}, {2, -1}, {3, -1}}},
      {"a 0 in a run stretches the span to the bottom",
       kLog,
       -1,
       {{1, 100}, {1, 0}, {1, 1000}, {1, 10}, {2, 1e4}, {2, 1e4}, {3, 10}, {3, 1e5}},
       {{1, 2}, {1, 3}, {1, -1}, {1, 1}, {2, 4}, {3, 1}, {3, 5}}},
      {"a value below the bottom keeps its depth beside a 0",
       kLog,
       -1,
       {{5, 10}, {5, 1e-30}, {5, 0}, {5, 10}},
       {{5, 1}, {5, -30}, {5, 1}}},
      {"a 0 in a run on a raised bottom", kLog, 2.5, {{4, 0}, {4, 10}}, {{4, 2.5}, {4, 1}}},
      {"non-finite x or y left out",
       kLog,
       -1,
       {{-kInf, 3}, {1, 10}, {1, kNaN}, {1, 1000}, {2, kInf}, {3, 100}, {kNaN, 5}},
       {{1, 1}, {1, 3}, {3, 2}}},
      {"a NaN x inside a run of one x leaves the run whole",
       kLinear,
       0,
       {{4, 1}, {kNaN, 7}, {4, 5}, {4, 1}, {4, 5}},
       {{4, 1}, {4, 5}}},
  };
  for (const auto& c : cases) EXPECT_EQ(DrawnLine(c.points, c.scale, c.bottom), c.drawn) << c.name;
}

TEST(ChartDrawnLine, FollowsTheBottomOnlyWithZeroOrBelowOnALogAxis) {
  EXPECT_FALSE(DrawnLineFollowsBottom({{1, 0}, {2, -1}}, kLinear));
  EXPECT_FALSE(DrawnLineFollowsBottom({{1, 1e-30}, {2, 5}}, kLog));
  EXPECT_TRUE(DrawnLineFollowsBottom({{1, 5}, {2, 0}}, kLog));
  EXPECT_TRUE(DrawnLineFollowsBottom({{1, -2}}, kLog));
}

}  // namespace
}  // namespace pnj
