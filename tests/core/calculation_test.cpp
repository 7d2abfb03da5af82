#include "core/calculation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/messages.h"
#include "tests/core/default_input.h"
#include "tests/core/fixed_model_neutral.h"

namespace pnj {
namespace {

using test::kDefaultInput;

TEST(Calculate, DefaultRunGivesOneRowPerTemperatureInOrder) {
  const TCalculation calculation = Calculate(kDefaultInput);
  const std::vector<TResultRow>& rows = calculation.rows;
  ASSERT_EQ(rows.size(), 100u);
  for (int r = 1; r <= 100; ++r) {
    EXPECT_EQ(rows[r - 1].row, r);
    EXPECT_EQ(rows[r - 1].temperature, 10.0 * r);
    EXPECT_EQ(rows[r - 1].x, static_cast<double>(1000.0L / (10 * r))) << r;
    EXPECT_TRUE(rows[r - 1].converged);
  }
  EXPECT_EQ(rows[0].x, 100);
  EXPECT_EQ(rows[1].x, 50);
  EXPECT_EQ(rows[2].x, 33.333333333333336);
  EXPECT_EQ(rows[3].x, 25);
  EXPECT_EQ(rows[99].x, 1);
  EXPECT_EQ(rows[0].fermiLevel, 1.0908691406249997);
  EXPECT_EQ(rows[0].holes, 0.0);
  EXPECT_FALSE(calculation.endedBy);
  EXPECT_EQ(calculation.report.rangeErrors, 0);
  EXPECT_EQ(calculation.levels.donorLevel, 1.0810000000000002);
  EXPECT_EQ(calculation.levels.acceptorLevel, 0.045);
}

// The rows carry the solver's own state at each temperature, ionised densities included.
TEST(Calculate, RowsHoldTheSolverStateOfTheirTemperature) {
  const TCalculation calculation = Calculate(kDefaultInput);
  for (const TResultRow& row : calculation.rows) {
    const TCarrierState state = SolveFermiLevel(row.temperature, kDefaultInput);
    EXPECT_EQ(row.fermiLevel, state.fermiLevel);
    EXPECT_EQ(row.electrons, state.electrons);
    EXPECT_EQ(row.holes, state.holes);
    EXPECT_EQ(row.ionisedDonors, state.ionisedDonors);
    EXPECT_EQ(row.ionisedAcceptors, state.ionisedAcceptors);
  }
}

TEST(Calculate, UndopedFermiLevelStaysAtMidGapForThirtyRows) {
  const TCalculation calculation = Calculate(TDopingInput{39, 0, 45, 0});
  for (int r = 1; r <= 30; ++r) EXPECT_EQ(calculation.rows[r - 1].fermiLevel, 0.6) << r;
  EXPECT_EQ(calculation.rows[30].fermiLevel, 0.5625);
}

TEST(Calculate, ReportsUnconvergedTemperaturesAndRangeErrors) {
  const struct {
    TDopingInput input;
    double firstUnconverged;  // 0: none
    bool rangeErrors;
  } cases[] = {
      {{39, 1e22, 45, 1e11}, 310, false}, {{39, 1e21, 45, 1e11}, 520, false},
      {{39, 1e16, 45, 1e21}, 80, false},  {{39, 3e20, 45, 1e11}, 0, false},
      {{5000, 1e16, 45, 1e11}, 0, true},
  };
  for (const auto& c : cases) {
    const TCalculation calculation = Calculate(c.input);
    EXPECT_EQ(calculation.rows.size(), 100u);
    std::vector<double> flagged;
    for (const TResultRow& row : calculation.rows) {
      if (!row.converged) flagged.push_back(row.temperature);
    }
    EXPECT_EQ(calculation.report.unconvergedTemperatures, flagged);
    EXPECT_EQ(flagged.empty() ? 0.0 : flagged.front(), c.firstUnconverged);
    EXPECT_EQ(calculation.report.rangeErrors > 0, c.rangeErrors);
  }
}

TEST(Calculate, SolverOverflowKeepsTheRowsBeforeItAndTheError) {
  const TCalculation calculation = Calculate(TDopingInput{-1200, -1.7976931348623157e308, 1100, 1e308});
  ASSERT_TRUE(calculation.endedBy);
  EXPECT_EQ(calculation.endedBy->code, TErrorCode::Overflow);
  EXPECT_EQ(MessageText(*calculation.endedBy), "浮動小数点数のオーバーフロー");
  ASSERT_GT(calculation.rows.size(), 0u);
  ASSERT_LT(calculation.rows.size(), 100u);
  EXPECT_EQ(calculation.rows.back().row, static_cast<int>(calculation.rows.size()));

  // A level that overflows as it is stored ends the calculation before its first row.
  const TCalculation noRows = Calculate(TDopingInput{39, 1e16, 1.6e308, 1e11});
  ASSERT_TRUE(noRows.endedBy);
  EXPECT_EQ(noRows.endedBy->code, TErrorCode::Overflow);
  EXPECT_TRUE(noRows.rows.empty());
}

TEST(ParseDopingInput, ConvertsInOrderAndTheFirstInvalidTextEndsIt) {
  const struct {
    TInputTexts texts;
    char decimalSymbol;
    int input;  // 0: valid
    std::string message;
  } cases[] = {
      {{"abc", "1e16", "x", "1e11"}, '.', 1, "'abc' は浮動小数点数ではありません"},
      {{"39", "1e16", "abc", "anything"}, '.', 3, "'abc' は浮動小数点数ではありません"},
      {{"39", "1e16", "45", " "}, '.', 4, "' ' は浮動小数点数ではありません"},
      {{"39", "1e400", "45", "1e11"}, '.', 2, "浮動小数点数のオーバーフロー"},
      {{"39,5", "1e16", "45", "1e11"}, '.', 1, "'39,5' は浮動小数点数ではありません"},
      {{"39.5", "1e16", "45", "1e11"}, ',', 1, "'39.5' は浮動小数点数ではありません"},
      {{"39,5", "1e16", "45", "1e11"}, ',', 0, ""},
  };
  for (const auto& c : cases) {
    const TParsedInput parsed = ParseDopingInput(c.texts, c.decimalSymbol);
    if (c.input == 0) {
      EXPECT_FALSE(parsed.error) << c.texts[0];
      EXPECT_EQ(parsed.input.donorDepthMeV, 39.5);
      EXPECT_EQ(parsed.input.donorDensity, 1e16);
      EXPECT_EQ(parsed.input.acceptorDepthMeV, 45);
      EXPECT_EQ(parsed.input.acceptorDensity, 1e11);
      continue;
    }
    ASSERT_TRUE(parsed.error) << c.texts[0];
    EXPECT_EQ(parsed.error->input, c.input);
    EXPECT_EQ(MessageText(*parsed.error), c.message);
  }
}

using testing::NeutralFixedModel;
using testing::TNeutral;

bool MoreThanTenPercentOff(double value, long double neutral) {
  if (std::max<long double>(value, neutral) < 1e-280L) return false;  // the fixed model's exp gives 0
  return std::fabs(value - neutral) > 0.1L * neutral;
}

// The early stops are exactly the temperatures where n or p lies more than 10 % from the neutral
// solution. Undoped, Ef stays at its first midpoint 0.6 eV up to 300 K (n/p = 10 there); the default
// input and a lightly compensated one stay within the tolerance's reach; equal compensation does not (its
// first midpoint 0.6 eV cancels Nd1+ against Na1- to the last bit, 37 meV from the root).
TEST(Calculate, NamesTheTemperaturesWhereTheFixedToleranceStoppedEarly) {
  const struct {
    TDopingInput input;
    double first, last;  // 0: none
  } cases[] = {{{39, 0, 45, 0}, 10, 320},       {kDefaultInput, 0, 0},       {{40, 2e15, 50, 1e13}, 0, 0},
               {{39, 1e16, 45, 1e16}, 10, 320}, {{39, 5e9, 45, 0}, 10, 320}, {{39, 0, 45, 1e11}, 10, 20}};
  for (const auto& c : cases) {
    const TCalculation calculation = Calculate(c.input);
    std::vector<double> expected;
    for (const TResultRow& row : calculation.rows) {
      const TNeutral neutral = NeutralFixedModel(c.input, row.temperature);
      if (MoreThanTenPercentOff(row.electrons, neutral.n) || MoreThanTenPercentOff(row.holes, neutral.p)) {
        expected.push_back(row.temperature);
      }
    }
    EXPECT_EQ(calculation.report.earlyStopTemperatures, expected) << c.input.donorDensity;
    EXPECT_EQ(expected.empty() ? 0 : expected.front(), c.first) << c.input.donorDensity;
    EXPECT_EQ(expected.empty() ? 0 : expected.back(), c.last) << c.input.donorDensity;
  }
  // A model other than the fixed one converges on its own: nothing to name.
  EXPECT_TRUE(Calculate({39, 0, 45, 0}, *FindModelPreset("si")).report.earlyStopTemperatures.empty());
}

}  // namespace
}  // namespace pnj
