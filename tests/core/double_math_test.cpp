#include "core/double_math.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pnj {
namespace {

struct TDoubleMathCase {
  char function;  // 'P' x^y, 'C' cbrt x, 'L' ln(1 + x), 'E' e^x, 'N' ln x
  double x, y;
  double expected;  // correctly rounded, from mpmath at 300 bits
};

// Arguments the transport tables meet where a common C library rounds the other way: the tables must not
// depend on it.
constexpr TDoubleMathCase kDoubleMathCases[] = {
    {'P', 0x1.6666666666666p-1, -0x1.2a3d70a3d70a4p+1, 0x1.25da9c9f8479ap+1},  // (210/300)^-2.33
    {'P', 0x1.719f0fb38a94dp+0, -0x1.2e89586ffac84p+1, 0x1.adcde7e212ffap-2},
    {'P', 0x1.12c5f92c5f92cp+0, -0x1.588e04ed7e995p+1, 0x1.a7312854eaed8p-1},
    {'P', 0x1.4722f0e8d0421p-6, 0x1p-1, 0x1.216400d121296p-3},
    {'P', 0x1.47283bd3df03ep-7, 0x1p-1, 0x1.9945e9a49a9edp-4},
    {'P', 0x1p-1, 0x1.8p+0, 0x1.6a09e667f3bcdp-2},  // 2^-1.5
    {'P', 1e-20, 2.4, 0x1.7624f8a762ff2p-160},
    {'C', 0x1.2f0a4502929fp+70, 0, 0x1.55320f1f70db9p+23},
    {'C', 0x1.9f8d24d08d0f2p+70, 0, 0x1.7b1028f9077f9p+23},
    {'C', 0x1.a49a3faa802c4p+70, 0, 0x1.7c97c3c8f2475p+23},
    {'C', 0x1.a7d123bee3bb3p+70, 0, 0x1.7d8f56f7896d2p+23},
    {'C', 27e21, 0, 3e7},
    {'L', 0x1.9ab51b71c805bp+15, 0, 0x1.5bd6786022b89p+3},
    {'L', 0x1.3474d3f65b667p+10, 0, 0x1.c79888851a24dp+2},
    {'L', 0x1.2bc96697a9e3ap+12, 0, 0x1.0f3a5086cbb39p+3},
    {'L', 1e-30, 0, 1e-30},
    // A fit's internal ln N and ln r_H, back and forth, and the ends of the range.
    {'E', 0x1.131a49a7bb130p+5, 0, 0x1.8709649ce0fc0p+49},
    {'E', 0x1.fea0f40393efep+2, 0, 0x1.6cb8897d72a9ap+11},
    {'E', -12.5, 0, 0x1.f42ed3f68e690p-19},
    {'E', 0.5, 0, 0x1.a61298e1e069cp+0},
    {'E', -700, 0, 0x1.14f2b0fb9307fp-1010},
    {'N', 0x1.8709654226000p+49, 0, 0x1.131a49ab1ca69p+5},
    {'N', 0x1.c6c0000000001p+12, 0, 0x1.1c8e055bd8acap+3},
    {'N', 0x1.b22d0e5604189p-5, 0, -0x1.77feccafdc296p+1},
    {'N', 1e-300, 0, -0x1.5963447f87fb5p+9},
    {'N', 2.5, 0, 0x1.d5240f0e0e078p-1},
};

TEST(DoubleMath, GivesTheCorrectlyRoundedValueWhereALibraryDoesNot) {
  for (const TDoubleMathCase& c : kDoubleMathCases) {
    const double got = c.function == 'P'   ? PowerOfDoubles(c.x, c.y)
                       : c.function == 'C' ? CbrtOfDouble(c.x)
                       : c.function == 'E' ? ExponentialOfDouble(c.x)
                       : c.function == 'N' ? LogarithmOfDouble(c.x)
                                           : Log1pOfDouble(c.x);
    EXPECT_EQ(got, c.expected) << c.function << " " << std::hexfloat << c.x << " " << c.y << " got " << got;
  }
}

TEST(DoubleMath, EdgesOfThePower) {
  EXPECT_EQ(PowerOfDoubles(1, -2.33), 1);
  EXPECT_EQ(PowerOfDoubles(0.7, 0), 1);
  EXPECT_EQ(PowerOfDoubles(4, 0.5), 2);
  EXPECT_TRUE(std::isnan(PowerOfDoubles(0, 2)));
  EXPECT_TRUE(std::isnan(PowerOfDoubles(-8, 1.0 / 3)));
  EXPECT_TRUE(std::isnan(Log1pOfDouble(-1)));
  EXPECT_EQ(CbrtOfDouble(-27), -3);
  EXPECT_EQ(LogarithmOfDouble(0), -INFINITY);
  EXPECT_TRUE(std::isnan(LogarithmOfDouble(-1)));
  EXPECT_EQ(ExponentialOfDouble(710), INFINITY);
  EXPECT_EQ(ExponentialOfDouble(-INFINITY), 0);
}

}  // namespace
}  // namespace pnj
