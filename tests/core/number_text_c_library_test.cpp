// Parsing and both forms checked against the C library over many random numbers.
#include "core/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "tests/core/number_text_testing.h"

namespace pnj {
namespace {

using number_text_testing::Hex;
using number_text_testing::NumberText;
using number_text_testing::SameDouble;

// The digits of a decimal text without leading or trailing zeros, and its decimal exponent
// (value = 0.digits x 10^exponent).
struct Decimal {
  std::string digits;
  int exponent = 0;
  bool operator==(const Decimal&) const = default;
};

Decimal Normalise(const std::string& text) {
  Decimal decimal;
  int pointAt = -1;
  int exponent = 0;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  std::string all;
  for (; i < text.size(); ++i) {
    if (text[i] == '.') {
      pointAt = static_cast<int>(all.size());
    } else if (text[i] == 'E' || text[i] == 'e') {
      exponent = std::atoi(text.c_str() + i + 1);
      break;
    } else {
      all += text[i];
    }
  }
  if (pointAt < 0) pointAt = static_cast<int>(all.size());
  const auto first = all.find_first_not_of('0');
  if (first == std::string::npos) return decimal;
  const auto last = all.find_last_not_of('0');
  decimal.digits = all.substr(first, last - first + 1);
  decimal.exponent = pointAt - static_cast<int>(first) + exponent;
  return decimal;
}

// True when the correctly rounded extended value of text lies within a few extended units of the
// point halfway between two doubles: there, rounding first to extended and then to double may
// land one unit away from a single rounding.
bool NearDoubleHalfway(const std::string& text) {
  const long double exact = std::strtold(text.c_str(), nullptr);
  const double below = static_cast<double>(exact);
  const double other = std::nextafter(below, static_cast<double>(exact) <= exact ? HUGE_VAL : -HUGE_VAL);
  const long double halfway = (static_cast<long double>(below) + other) / 2;
  return std::fabs(exact - halfway) <= 8 * std::fabs(halfway) * LDBL_EPSILON;
}

TEST_F(NumberText, ParseAndCellFormAgreeWithStrtodUpToFifteenDigits) {
  std::mt19937_64 random(20261215);
  int doubleRoundings = 0;
  for (int n = 0; n < 20000; ++n) {
    const int digitCount = 1 + static_cast<int>(random() % 15);
    std::string digits = std::to_string(1 + random() % 9);
    for (int d = 1; d < digitCount; ++d) digits += static_cast<char>('0' + random() % 10);
    const int pointAt = static_cast<int>(random() % (digitCount + 1));
    const int exponent = static_cast<int>(random() % 620) - 310;
    std::string text = (random() % 2 ? "-" : "") + digits.substr(0, pointAt) + "." + digits.substr(pointAt) +
                       "e" + std::to_string(exponent);
    const double reference = std::strtod(text.c_str(), nullptr);
    if (std::isinf(reference) || std::fabs(reference) < DBL_MIN) continue;  // range ends tested apart

    const double parsed = ParseNumberText(text, '.');
    if (!SameDouble(reference, parsed)) {
      // The one deliberate difference: double rounding next to a halfway point, one unit apart.
      EXPECT_TRUE(NearDoubleHalfway(text))
          << text << ": strtod " << Hex(reference) << ", ours " << Hex(parsed);
      EXPECT_EQ(std::nextafter(reference, parsed), parsed) << text;
      ++doubleRoundings;
      continue;
    }
    EXPECT_EQ(Normalise(FormatCellNumber(parsed, '.')), Normalise(text))
        << text << " -> " << FormatCellNumber(parsed, '.');
  }
  std::printf("double roundings one unit from strtod: %d\n", doubleRoundings);
  EXPECT_LT(doubleRoundings, 200);  // a rare effect; many would mean a fault in the scaling
}

// True when |x| at six significant digits lies within a hair of a rounding tie, where the
// extended scaling may round the other way than the exact decimal expansion.
bool NearSixDigitTie(double x) {
  char exact[64];
  std::snprintf(exact, sizeof exact, "%.24e", std::fabs(x));
  const std::string tail(exact + 7, exact + 20);  // digits 7 to 19
  return tail.rfind("4999999999", 0) == 0 || tail.rfind("5000000000", 0) == 0;
}

TEST_F(NumberText, FileFormAgreesWithPrintfSixDigits) {
  std::mt19937_64 random(8617);
  for (int n = 0; n < 50000; ++n) {
    const double x = std::bit_cast<double>(random());
    if (!std::isfinite(x)) continue;
    char reference[64];
    std::snprintf(reference, sizeof reference, "%.6g", x);
    const std::string ours = FormatFileNumber(x);
    if (ours != reference) {
      EXPECT_TRUE(NearSixDigitTie(x)) << Hex(x) << ": printf " << reference << ", ours " << ours;
    }
  }
  // Exact ties round to even in both.
  for (double tie : {123456.5, 123457.5, 0.1234565, 2.5e-5}) {
    char reference[64];
    std::snprintf(reference, sizeof reference, "%.6g", tie);
    EXPECT_EQ(FormatFileNumber(tie), reference) << Hex(tie);
  }
}

}  // namespace
}  // namespace pnj
