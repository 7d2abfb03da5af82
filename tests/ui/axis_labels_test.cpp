#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/ui/axis_label_texts.h"
#include "ui/views/axis_labels.h"

namespace pnj {
namespace {

using test::LabelTexts;

TEST(FormatGroupedNumber, GroupsThousandsKeepsAtMostThreeDecimals) {
  const struct {
    double value;
    char decimal;
    const char* thousands;
    const char* text;
  } cases[] = {
      {0.6, '.', ",", "0.6"},
      {1, '.', ",", "1"},
      {0.25, '.', ",", "0.25"},
      {100, '.', ",", "100"},
      {1000, '.', ",", "1,000"},
      {1234567.5, '.', ",", "1,234,567.5"},
      {0.1 + 0.2, '.', ",", "0.3"},
      {0.0006, '.', ",", "0.001"},
      {0.0004, '.', ",", "0"},
      {-0.0004, '.', ",", "0"},
      {-1000.25, '.', ",", "-1,000.25"},
      {1234.5, ',', ".", "1.234,5"},
      {12345, ',', "\u202f", "12\u202f345"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatGroupedNumber(c.value, c.decimal, c.thousands), c.text) << c.text;
}

TEST(FormatExponentNumber, TwoSignificantDigitsAndAShortExponent) {
  const struct {
    double value;
    char decimal;
    const char* text;
  } cases[] = {
      {1e16, '.', "1.0e+16"}, {5.91e16, '.', "5.9e+16"}, {1, '.', "1.0e+0"},        {0.1, '.', "1.0e-1"},
      {0, '.', "0.0e+0"},     {9.96, '.', "1.0e+1"},     {-2.5e-7, '.', "-2.5e-7"}, {1e16, ',', "1,0e+16"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatExponentNumber(c.value, c.decimal), c.text) << c.text;
  EXPECT_EQ(PowerOfTenLabel(-320, '.'), "1.0e-320");
  EXPECT_EQ(PowerOfTenLabel(0, ','), "1,0e+0");
}

TEST(AxisRanges, DataMinimumToMaximumAndTheLogarithmicFloor) {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  constexpr double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(DataRange({3, nan, -inf, 1, 2, inf}), (TAxisRange{1, 3}));
  EXPECT_EQ(DataRange({nan}), std::nullopt);
  EXPECT_EQ(DataRange({}), std::nullopt);

  EXPECT_EQ(LogarithmicValueRange({0, 5.9e16}), (TAxisRange{0.1, 5.9e16}));
  EXPECT_EQ(LogarithmicValueRange({-3, 5}), (TAxisRange{0.1, 5}));
  EXPECT_EQ(LogarithmicValueRange({0, 0}), (TAxisRange{0.1, 0.1}));
  EXPECT_EQ(LogarithmicValueRange({1e-30, 5}), (TAxisRange{1e-30, 5}));
}

TEST(AxisRanges, ExtentIsTheFixedOrDataRangeWidenedAroundASingleValue) {
  constexpr auto linear = TAxisScale::Linear;
  constexpr auto log = TAxisScale::Logarithmic;
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char* name;
    TAxisScale scale;
    std::optional<TAxisRange> fixed;
    std::vector<double> values;
    TAxisExtent extent;
  } cases[] = {
      {"empty", linear, {}, {}, {{-1, 1}, true, 0, 0}},
      {"empty, logarithmic", log, {}, {}, {{-1, 1}, true, 0, 0}},
      {"minimum to maximum", linear, {}, {100, nan, 1}, {{1, 100}, false, 0, 0}},
      {"one value, widened by a tenth", linear, {}, {5, 5}, {{4.5, 5.5}, true, 5, 5}},
      {"one negative value", linear, {}, {-20}, {{-22, -18}, true, -20, -20}},
      {"logarithmic from the floor 0.1", log, {}, {0, 1e16}, {{-1, 16}, false, 0, 0}},
      {"one value, logarithmic", log, {}, {1000}, {{2, 4}, true, 3, 1000}},
      {"only 0, logarithmic", log, {}, {0}, {{-2, 0}, true, -1, 0.1}},
      {"fixed, whatever the data", linear, TAxisRange{0, 100}, {3}, {{0, 100}, false, 0, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(AxisExtent(c.scale, c.fixed, c.values), c.extent) << c.name;
}

TEST(LinearAxisLabels, MultiplesOfTheStepInsideTheRange) {
  const auto labels = LinearAxisLabels(0.5997, 1.0909, 0.1, '.', ",");
  EXPECT_EQ(LabelTexts(labels), (std::vector<std::string>{"0.6", "0.7", "0.8", "0.9", "1"}));
  EXPECT_NEAR(labels.front().position, 0.6, 1e-12);

  const auto tens = LinearAxisLabels(0, 100, 10, '.', ",");
  ASSERT_EQ(tens.size(), 11u);
  EXPECT_EQ(tens.back(), (TAxisLabel{100, "100"}));
}

TEST(ChooseLinearAxisLabels, StepFromOneTwoFiveNotBelowTheIncrementUntilTheLabelsFit) {
  const auto always = [](const std::vector<TAxisLabel>&) { return true; };
  const auto atMostFive = [](const std::vector<TAxisLabel>& labels) { return labels.size() <= 5; };

  EXPECT_EQ(LabelTexts(ChooseLinearAxisLabels(0, 100, 10, '.', ",", always)).size(), 11u);
  EXPECT_EQ(LabelTexts(ChooseLinearAxisLabels(0, 100, 0, '.', ",", atMostFive)),
            (std::vector<std::string>{"0", "50", "100"}));
  EXPECT_EQ(LabelTexts(ChooseLinearAxisLabels(0.6, 1.09, 0.1, '.', ",", always)).size(), 5u);
  EXPECT_EQ(LabelTexts(ChooseLinearAxisLabels(1, 100, 0, '.', ",", atMostFive)),
            (std::vector<std::string>{"20", "40", "60", "80", "100"}));
  // One value, or an empty chart: a single label.
  EXPECT_EQ(ChooseLinearAxisLabels(0, 0, 0.1, '.', ",", always), (std::vector<TAxisLabel>{{0, "0"}}));
  EXPECT_EQ(LabelTexts(ChooseLinearAxisLabels(1000, 1000, 0, ',', ".", always)),
            (std::vector<std::string>{"1.000"}));
}

TEST(LogarithmicAxisLabels, OneLabelAtEveryPowerOfTenInside) {
  const auto labels = LogarithmicAxisLabels(-1, std::log10(5.91e16), '.');
  ASSERT_EQ(labels.size(), 18u);
  EXPECT_EQ(labels.front(), (TAxisLabel{-1, "1.0e-1"}));
  EXPECT_EQ(labels[1], (TAxisLabel{0, "1.0e+0"}));
  EXPECT_EQ(labels.back(), (TAxisLabel{16, "1.0e+16"}));

  EXPECT_TRUE(LogarithmicAxisLabels(std::log10(2e16), std::log10(5e16), '.').empty());
  EXPECT_EQ(LogarithmicAxisLabels(-323.5, -322.5, '.'), (std::vector<TAxisLabel>{{-323, "1.0e-323"}}));
}

}  // namespace
}  // namespace pnj
