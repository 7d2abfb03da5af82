#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/ui/axis_label_texts.h"
#include "ui/views/label_fitting.h"

namespace pnj {
namespace {

using test::LabelTexts;

// Seven pixels a character, as a stand-in for a font.
double SevenPerCharacter(const std::string& text) {
  return 7.0 * static_cast<double>(text.size());
}

TEST(ChartLabelFitting, FinestStepWhoseLabelsFitTheRoom) {
  const struct {
    const char* name;
    double min;
    double max;
    double increment;
    TLabelRoom room;
    std::vector<std::string> texts;
  } cases[] = {
      // A vertical label takes its line and 2 pixels: 16 pixels here.
      {"every increment",
       0,
       1,
       0.1,
       {false, 200, 14},
       {"0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1"}},
      {"six lines just fit", 0, 1, 0.1, {false, 96, 14}, {"0", "0.2", "0.4", "0.6", "0.8", "1"}},
      {"one pixel short of six", 0, 1, 0.1, {false, 95, 14}, {"0", "0.5", "1"}},
      // A horizontal label takes the widest label's width and 8 pixels: "100" makes 29.
      {"widest label just fits",
       0,
       100,
       0,
       {true, 319, 14},
       {"0", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100"}},
      {"the widest label comes last", 0, 100, 0, {true, 318, 14}, {"0", "20", "40", "60", "80", "100"}},
      {"no room: one label", 0, 100, 0, {true, 10, 14}, {"0"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LabelTexts(FitLinearAxisLabels(c.min, c.max, c.increment, '.', ",", c.room, SevenPerCharacter)),
              c.texts)
        << c.name;
  }
}

TEST(ChartLabelFitting, RoomIsThePlotOnceLaidOutElseEstimatedFromTheView) {
  EXPECT_EQ(LabelRoomLength(true, 316.5, true, 401), 316.5);
  EXPECT_EQ(LabelRoomLength(true, 316.5, false, 401), 316);
  EXPECT_EQ(LabelRoomLength(false, 10, true, 361), 266);
  EXPECT_EQ(LabelRoomLength(false, 0, false, 100), 50);
}

TEST(ChartLabelFitting, WidthsMeasuredOncePerTextUntilTheFontChanges) {
  std::vector<std::string> measured;
  const auto measure = [&measured](const std::string& text) {
    measured.push_back(text);
    return SevenPerCharacter(text);
  };
  TLabelWidthCache widths;
  widths.UseFont("serif,12", measure);
  EXPECT_EQ(widths.Width("100"), 21);
  EXPECT_EQ(widths.Width("100"), 21);
  EXPECT_EQ(widths.Width("5"), 7);
  widths.UseFont("serif,12", measure);
  EXPECT_EQ(widths.Width("100"), 21);
  EXPECT_EQ(measured, (std::vector<std::string>{"100", "5"}));

  widths.UseFont("serif,24", [](const std::string& text) { return 2 * SevenPerCharacter(text); });
  EXPECT_EQ(widths.Width("100"), 42);
}

std::vector<long> Exponents(const std::vector<double>& positions) {
  std::vector<long> exponents;
  for (double p : positions) exponents.push_back(std::lround(p));
  return exponents;
}

TEST(ChartLabelFitting, LogarithmicAxisLabelsEveryDecadeOrARegularSubset) {
  // Labels 12 pixels high need 14 pixels per labelled decade.
  const struct {
    const char* name;
    double logMin;
    double logMax;
    double length;
    int stride;
    std::vector<std::string> first;  // the first labels
    bool gridAtEveryDecade;
  } cases[] = {
      {"18 decades in 290 pixels: all", -1.5, 16.8, 290, 1, {"1.0e-1", "1.0e+0", "1.0e+1"}, true},
      {"exactly 14 pixels a decade", 0, 10, 140, 1, {"1.0e+0", "1.0e+1", "1.0e+2"}, true},
      {"a pixel short: every second", 0, 10, 139, 2, {"1.0e+0", "1.0e+2", "1.0e+4"}, true},
      {"every fifth, odd start", -7, 13, 100, 5, {"1.0e-5", "1.0e+0", "1.0e+5"}, true},
      {"300 decades in 290 pixels", -285, 15, 290, 20, {"1.0e-280", "1.0e-260", "1.0e-240"}, false},
      {"grid lines 4 pixels apart stay", -100, 0, 400, 5, {"1.0e-100", "1.0e-95", "1.0e-90"}, true},
      {"3.9 pixels apart: only at labels", -100, 0, 390, 5, {"1.0e-100", "1.0e-95", "1.0e-90"}, false},
  };
  for (const auto& c : cases) {
    const TLogAxisMarks marks = FitLogarithmicAxisMarks(c.logMin, c.logMax, c.length, 12, '.');
    EXPECT_EQ(marks.labelStride, c.stride) << c.name;
    const std::vector<std::string> texts = LabelTexts(marks.labels);
    ASSERT_GE(texts.size(), c.first.size()) << c.name;
    EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + c.first.size()), c.first) << c.name;
    std::vector<double> labelled;
    for (const auto& label : marks.labels) {
      EXPECT_EQ(std::lround(label.position) % c.stride, 0) << c.name << " " << label.text;
      EXPECT_NEAR(label.position, std::round(label.position), 1e-9) << c.name;
      labelled.push_back(label.position);
    }
    // Neighbouring labels lie one stride apart: a regular pattern, none left out.
    for (std::size_t i = 1; i < labelled.size(); ++i)
      EXPECT_EQ(std::lround(labelled[i] - labelled[i - 1]), c.stride) << c.name;
    const auto decades =
        static_cast<std::size_t>(std::floor(c.logMax + 1e-9) - std::ceil(c.logMin - 1e-9) + 1);
    EXPECT_EQ(marks.gridLines.size(), c.gridAtEveryDecade ? decades : labelled.size()) << c.name;
    EXPECT_EQ(marks.minorTicks.size(), 3 * (labelled.size() - 1)) << c.name;
  }
}

TEST(ChartLabelFitting, MinorTicksQuarterTheGapsBetweenLabels) {
  EXPECT_EQ(MinorTickPositions({{0, "0"}, {1, "1"}, {3, "3"}}),
            (std::vector<double>{0.25, 0.5, 0.75, 1.5, 2, 2.5}));
  EXPECT_TRUE(MinorTickPositions({{0, "0"}}).empty());
  // A range with no power of ten inside has nothing to mark.
  EXPECT_EQ(FitLogarithmicAxisMarks(3.2, 3.8, 300, 12, '.'), TLogAxisMarks{});
  const TLogAxisMarks marks = FitLogarithmicAxisMarks(-285, 15, 290, 12, ',');
  EXPECT_EQ(Exponents(marks.gridLines), (std::vector<long>{-280, -260, -240, -220, -200, -180, -160, -140,
                                                           -120, -100, -80, -60, -40, -20, 0}));
  EXPECT_EQ(marks.labels.back().text, "1,0e+0");
}

}  // namespace
}  // namespace pnj
