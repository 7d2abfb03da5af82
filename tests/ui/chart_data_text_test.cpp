#include "ui/views/chart_data_text.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/ui/non_finite.h"

namespace pnj {
namespace {

using test::kInf;

TEST(ChartDataText, ShortestNumberTextReadsBackInTheGivenDecimalSymbol) {
  const struct {
    double value;
    char decimalSymbol;
    const char* expected;
  } cases[] = {
      {0.1, '.', "0.1"},       {0.1, ',', "0,1"},    {1000.0 / 3, ',', "333,3333333333333"},
      {100, ',', "100"},       {1e16, '.', "1e+16"}, {-2.5e-300, ',', "-2,5e-300"},
      {5e-324, '.', "5e-324"}, {-0.0, '.', "-0"},    {kInf, ',', "inf"},
      {-kInf, '.', "-inf"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ShortestNumberText(c.value, c.decimalSymbol), c.expected) << c.expected;
}

TEST(ChartDataText, PointsOneLinePerPointInTheirOrder) {
  EXPECT_EQ(PointsText("1000/T [1/K]", "Ef(T)[eV]", {}, '.'), "1000/T [1/K]\tEf(T)[eV]\n");
  // Repeated and falling x stay as given: the chart's own order.
  EXPECT_EQ(PointsText("x", "y", {{100, 0.5}, {100, -0.25}, {1, 1.5e16}}, ','),
            "x\ty\n100\t0,5\n100\t-0,25\n1\t1,5e+16\n");
}

TEST(ChartDataText, CurvesOneLinePerTemperatureWithGapsWhereACurveHasNoPoint) {
  const TNamedCurve ec{"Ec", {{0, 1.12}, {1000, 1.12}}, true};
  const TNamedCurve ef{"Ef", {{20, 0.25}, {10, 0.5}}, false};
  const TNamedCurve ei{"Ei (Si)", {{30, 0.55}, {20, 0.5625}}, false};
  const TNamedCurve empty{"Na1⁻/Na1", {}, false};
  const struct {
    const char* name;
    std::vector<TNamedCurve> curves;
    char decimalSymbol;
    const char* expected;
  } cases[] = {
      {"no curves", {}, '.', "T (K)\n"},
      {"curves merged by temperature, rising",
       {ec, ef, ei},
       '.',
       "T (K)\tEc\tEf\tEi (Si)\n"
       "10\t1.12\t0.5\t\n"
       "20\t1.12\t0.25\t0.5625\n"
       "30\t1.12\t\t0.55\n"},
      {"a curve without points keeps its column",
       {ef, empty},
       ',',
       "T (K)\tEf\tNa1⁻/Na1\n10\t0,5\t\n20\t0,25\t\n"},
      {"only levels: their own ends", {ec}, ',', "T (K)\tEc\n0\t1,12\n1000\t1,12\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(CurvesText(c.curves, c.decimalSymbol), c.expected) << c.name;
}

TEST(ChartDataText, CalculationColumnsShareTheXOfAnyCalculation) {
  EXPECT_EQ(CalculationColumnsText("x", "y", {}, '.'), "x\n");
  // The second calculation ended early: no point at 1; a NaN x is no line.
  EXPECT_EQ(CalculationColumnsText("1000/T", "Ef",
                                   {{"Nd1=1e14", {{100, 0.5}, {2, 0.25}, {1, 1.5e16}}},
                                    {"Nd1=1e16", {{100, -0.75}, {2, 1e-300}, {std::nan(""), 3}}}},
                                   ','),
            "1000/T\tEf (Nd1=1e14)\tEf (Nd1=1e16)\n"
            "1\t1,5e+16\t\n"
            "2\t0,25\t1e-300\n"
            "100\t0,5\t-0,75\n");
}

}  // namespace
}  // namespace pnj
