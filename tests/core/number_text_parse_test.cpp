// Texts typed into the window read as numbers, and the powers of ten that scale them.
#include "core/number_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "core/errors.h"
#include "core/powers_of_ten.h"

#include "tests/core/number_text_testing.h"

namespace pnj {
namespace {

using number_text_testing::NumberText;
using number_text_testing::SameDouble;

TEST_F(NumberText, AcceptedTexts) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"39", 39},
      {"1e16", 1e16},
      {" 1.5 ", 1.5},
      {"   1.5", 1.5},
      {"+5", 5},
      {"1.", 1},
      {"1.5e+3", 1500},
      {"1E", 1},
      {"1e+", 1},
      {"1e-", 1},
      {".", 0},
      {".e5", 0},
      {"-0", -0.0},
      {"-.", -0.0},
      {"0.58", 0.58},
      {"1e-400", 0},
      {"1e0000000000005", 1e5},
      {"1.7976931348623158e308", std::numeric_limits<double>::max()},
      {"4.9406564584124654e-324", std::numeric_limits<double>::denorm_min()},
      {"0.000000000000000000000000000000000000001e39", 1},
      {"00000000000000000000000000000000000000039", 39},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(SameDouble(c.value, ParseNumberText(c.text, '.'))) << c.text;
  }
  EXPECT_EQ(FormatCellNumber(ParseNumberText("-0", '.'), '.'), "0");
  EXPECT_EQ(FormatCellNumber(ParseNumberText("1e-320", '.'), '.'), "9.99988867182683E-321");
}

// 1e-5000 and 0e5000: the fourth exponent digit is left over even where the value would be 0.
TEST_F(NumberText, RejectedTextsNameTheWholeText) {
  const char* const rejected[] = {
      "",      " ",   "+",      "-",      "E5",  "e5",   "1 000",   "\t1",    "1\t",
      "0x10",  "1,5", "1e4999", "1e5000", "INF", "NAN",  "1.5.",    "1e5 5",  "+ 5",
      "1e+-5", "１",  "1_000",  "1e2.5",  "--1", "1 e5", "1e-5000", "0e5000",
  };
  for (const char* text : rejected) {
    try {
      ParseNumberText(text, '.');
      ADD_FAILURE() << "accepted '" << text << "'";
    } catch (const EConvertError& error) {
      EXPECT_EQ(error.what(), "'" + std::string(text) + "' は浮動小数点数ではありません");
    }
  }
  try {
    ParseNumberText("", '.');
  } catch (const EConvertError& error) {
    EXPECT_STREQ(error.what(), "'' は浮動小数点数ではありません");
  }
}

TEST_F(NumberText, ValuesPastTheLargestDoubleOverflow) {
  for (const char* text :
       {"1.7976931348623159e308", "1e400", "-1e400", "1e4931", "1.79769313486231581e308"}) {
    try {
      ParseNumberText(text, '.');
      ADD_FAILURE() << "accepted " << text;
    } catch (const EOverflow& error) {
      EXPECT_STREQ(error.what(), "浮動小数点数のオーバーフロー") << text;
    }
  }
  // A mantissa whose digits alone pass the extended range is not a number at all.
  EXPECT_THROW(ParseNumberText(std::string(4940, '9') + "e-4000", '.'), EConvertError);
}

// The value form gives what the throwing form gives: the same bits, or the error it throws as a value.
TEST_F(NumberText, TryParseGivesTheValueOrTheErrorParseThrows) {
  for (const char* text : {"39", " -4.5e-3 ", "1,5", "5e-324", "1e-400", "abc", "", "1e400", "-1e400",
                           "1.7976931348623157e308", "1e4999"}) {
    for (const char symbol : {'.', ','}) {
      SCOPED_TRACE(std::string(text) + " with " + symbol);
      const TNumberRead read = TryParseNumberText(text, symbol);
      try {
        const double value = ParseNumberText(text, symbol);
        EXPECT_FALSE(read.error);
        EXPECT_TRUE(SameDouble(value, read.value));
      } catch (const Exception& error) {
        ASSERT_TRUE(read.error);
        EXPECT_EQ(*read.error, error.Error());
      }
    }
  }
}

// A scale of 10^-5120 or beyond gives zero whatever the mantissa, and the fraction digits clamp the
// scale there: 5120 of them under a mantissa of 10^4900 (really 1e-220) parse to 0, one fewer
// scales by 10^-5119 and keeps the value. 1e-219 is both the nearest double and what
// tests/core/derive_exact_values.py gets by repeating the extended steps of the parse.
TEST_F(NumberText, LongFractionsAtTheScaleClamp) {
  const std::string tail(4900, '0');
  const struct {
    const char* what;
    std::string text;
    double value;
  } cases[] = {
      {"5120 fraction digits", "0." + std::string(219, '0') + "1" + tail, 0.0},
      {"5119 fraction digits", "0." + std::string(218, '0') + "1" + tail, 1e-219},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(SameDouble(c.value, ParseNumberText(c.text, '.'))) << c.what;
  }
}

TEST_F(NumberText, PowerTablesAreTheNearestExtendedValues) {
  // glibc's strtold rounds correctly, so it is an independent reference for every table entry.
  const auto nearest = [](int exponent) {
    return std::strtold(("1e" + std::to_string(exponent)).c_str(), nullptr);
  };
  for (int i = 0; i < 32; ++i) EXPECT_EQ(powers::kUnits[i], nearest(i)) << i;
  for (int i = 1; i < 16; ++i) EXPECT_EQ(powers::kThirtySeconds[i], nearest(32 * i)) << i;
  for (int i = 1; i < 10; ++i) EXPECT_EQ(powers::kFiveHundredTwelfths[i], nearest(512 * i)) << i;
  for (int j = 0; j < 10; ++j) EXPECT_EQ(powers::kFileBinaryPowers[j], nearest(8 << j)) << j;
  for (int m = powers::kMinDecade; m < 308; ++m) {
    const double threshold = powers::kDecadeThresholds[m - powers::kMinDecade];
    const double below = std::nextafter(threshold, 0.0);
    EXPECT_GE(static_cast<long double>(threshold), nearest(m) * (1 - LDBL_EPSILON)) << m;
    EXPECT_LT(static_cast<long double>(below), nearest(m) * (1 + LDBL_EPSILON)) << m;
  }
}

TEST_F(NumberText, ScaleByPowerOfTenRangeEnds) {
  EXPECT_EQ(ScaleByPowerOfTen(1.0L, 0).value, 1.0L);
  EXPECT_EQ(ScaleByPowerOfTen(1.0L, 27).value, 1e27L);
  EXPECT_TRUE(ScaleByPowerOfTen(1.0L, 4933).overflow);
  EXPECT_FALSE(ScaleByPowerOfTen(1.0L, 4932).overflow);
  EXPECT_EQ(ScaleByPowerOfTen(1.0L, -5120).value, 0.0L);
  EXPECT_GT(ScaleByPowerOfTen(1.0L, -4950).value, 0.0L);  // subnormal extended, no report
  EXPECT_EQ(FilePowerOfTen(4933), std::numeric_limits<long double>::infinity());
  EXPECT_EQ(FilePowerOfTen(16), 1e16L);
}

}  // namespace
}  // namespace pnj
