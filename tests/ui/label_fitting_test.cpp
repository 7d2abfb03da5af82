#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/label_fitting.h"

namespace pnj {
namespace {

std::vector<std::string> Texts(const std::vector<TAxisLabel>& labels) {
  std::vector<std::string> texts;
  for (const auto& label : labels) texts.push_back(label.text);
  return texts;
}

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
    EXPECT_EQ(Texts(FitLinearAxisLabels(c.min, c.max, c.increment, '.', ",", c.room, SevenPerCharacter)),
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

}  // namespace
}  // namespace pnj
