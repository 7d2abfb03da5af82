#pragma once

// Powers of ten of the number-text conversions, generated from exact integers by
// tools/gen_powers_of_ten.py. Each long double is the extended value nearest to its power.
namespace pnj::powers {

extern const long double kUnits[32];                // 10^i
extern const long double kThirtySeconds[16];        // 10^(32*i)
extern const long double kFiveHundredTwelfths[10];  // 10^(512*i)
extern const long double kFileBinaryPowers[10];     // 10^(8*2^j)

constexpr int kMinDecade = -324;
constexpr int kMaxDecade = 309;
// kDecadeThresholds[m - kMinDecade] is the smallest double >= 10^m (infinity past the double range).
extern const double kDecadeThresholds[kMaxDecade - kMinDecade + 1];

}  // namespace pnj::powers
