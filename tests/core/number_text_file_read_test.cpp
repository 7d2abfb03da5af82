// Numbers read from a results file: their forms, how much of the text each read takes, and limits.
#include "core/number_text.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "tests/core/number_text_testing.h"

namespace pnj {
namespace {

using number_text_testing::NumberText;
using number_text_testing::SameDouble;

// Reads every number of data, then one more read that must fail; returns what was read.
struct ReadOutcome {
  std::vector<double> values;
  std::size_t stoppedAt;
};

ReadOutcome ReadAll(std::string_view data) {
  TFileNumberReader reader(data);
  ReadOutcome outcome;
  double value = -7;
  while (ReadFileNumber(reader, value)) outcome.values.push_back(value);
  outcome.stoppedAt = reader.Position();
  return outcome;
}

TEST_F(NumberText, ReadFileNumberForms) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    const char* data;
    std::vector<double> values;
  } cases[] = {
      {"1e+16", {1e16}},
      {"  -4.5e-05", {-4.5e-5}},
      {"- 5", {-5}},
      {"-\r\n5", {-5}},
      {"+.5", {0.5}},
      {"5.", {5}},
      {"1,5", {1}},
      {"1e400", {inf}},
      {"-1e400", {-inf}},
      {"1e-400", {0}},
      {"-1e-400", {-0.0}},
      {"0e99999", {0}},
      {"000.000e5000", {0}},
      {"10 0.5\t2e+16\n3e+11\r\n", {10, 0.5, 2e16, 3e11}},
      {"1.7976931348623157e308 1.7976931348623158e308", {std::numeric_limits<double>::max(), inf}},
      // Below the smallest subnormal is zero, not rounded up to it.
      {"4.94066e-324 7e-324 4.9406564584124654e-324 2.4703282292062328e-324",
       {std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::denorm_min(), 0, 0}},
      {"12345678901234567891234 0.1234567890123456789999", {1.2345678901234567891e22, 0.1234567890123456789}},
      {"1e1", {10}},
      {".", {}},
      {"1e ", {}},
      {"1e+ 5", {}},
      {"abc", {}},
      {"INF", {}},
      {"", {}},
      {"   ", {}},
  };
  for (const auto& c : cases) {
    const ReadOutcome outcome = ReadAll(c.data);
    ASSERT_EQ(outcome.values.size(), c.values.size()) << c.data;
    for (std::size_t i = 0; i < c.values.size(); ++i) {
      EXPECT_TRUE(SameDouble(c.values[i], outcome.values[i])) << c.data << " #" << i;
    }
  }
}

TEST_F(NumberText, ReadFileNumberConsumption) {
  TFileNumberReader reader("1,5");
  double target = -1;
  ASSERT_TRUE(ReadFileNumber(reader, target));
  EXPECT_EQ(target, 1);
  EXPECT_EQ(reader.Position(), 1u);  // the comma stays for the next read
  EXPECT_TRUE(reader.Good());
  EXPECT_FALSE(ReadFileNumber(reader, target));
  EXPECT_EQ(target, 1);
  EXPECT_TRUE(reader.Failed());
  EXPECT_FALSE(ReadFileNumber(reader, target));

  // A lone "." and an exponent letter with its sign are consumed by the failing read.
  EXPECT_EQ(ReadAll("  . 7").stoppedAt, 3u);
  EXPECT_EQ(ReadAll("1 2e+x").stoppedAt, 5u);

  // A number that runs to the end of the data counts; the reader is then at end for good.
  TFileNumberReader atEnd("3 4");
  ASSERT_TRUE(ReadFileNumber(atEnd, target));
  ASSERT_TRUE(ReadFileNumber(atEnd, target));
  EXPECT_EQ(target, 4);
  EXPECT_TRUE(atEnd.AtEnd());
  EXPECT_FALSE(atEnd.Good());
  EXPECT_FALSE(ReadFileNumber(atEnd, target));
  EXPECT_EQ(target, 4);
}

TEST_F(NumberText, ReadFileNumberDigitLimit) {
  const std::string mostDigits = "1" + std::string(5131, '0');
  const ReadOutcome within = ReadAll(mostDigits + " 7");
  ASSERT_EQ(within.values.size(), 2u);
  EXPECT_EQ(within.values[0], std::numeric_limits<double>::infinity());

  const ReadOutcome past = ReadAll("0." + std::string(5132, '0') + "1 7");
  EXPECT_TRUE(past.values.empty());
  EXPECT_EQ(past.stoppedAt, 5135u);  // the digits are consumed all the same

  // Exponent digits count too.
  EXPECT_TRUE(ReadAll("1e" + std::string(5132, '0')).values.empty());
  EXPECT_EQ(ReadAll("1e" + std::string(5131, '0')).values, std::vector<double>{1});
}

// The written exponent alone decides past +-4932, however many digits move the point back: 4701
// fraction digits bring 1e4932 down to 1e231, but 1e4933 is infinity; 4700 more integer digits
// lift 1e-4932 to 1e-232, but 1e-4933 is zero. 1e231 and 1e-232 are the nearest doubles and also
// what tests/core/derive_exact_values.py gets through the file's extended powers of ten.
TEST_F(NumberText, ReadFileNumberWrittenExponentClamp) {
  const std::string smallFraction = "0." + std::string(4700, '0') + "1";
  const std::string largeInteger = "1" + std::string(4700, '0');
  const struct {
    const char* what;
    std::string data;
    double value;
  } cases[] = {
      {"small fraction e4932", smallFraction + "e4932", 1e231},
      {"small fraction e4933", smallFraction + "e4933", std::numeric_limits<double>::infinity()},
      {"large integer e-4932", largeInteger + "e-4932", 1e-232},
      {"large integer e-4933", largeInteger + "e-4933", 0.0},
  };
  for (const auto& c : cases) {
    const ReadOutcome outcome = ReadAll(c.data);
    ASSERT_EQ(outcome.values.size(), 1u) << c.what;
    EXPECT_TRUE(SameDouble(c.value, outcome.values[0])) << c.what;
  }
}

}  // namespace
}  // namespace pnj
