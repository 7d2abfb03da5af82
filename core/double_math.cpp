#include "core/double_math.h"

#include <cmath>
#include <limits>

#include "core/extended.h"
#include "core/extended_math.h"

namespace pnj {

namespace {

// a * b exactly as hi + lo (Dekker), in the extended type's 64-bit significand: split at 32 bits.
struct TTwoParts {
  TExtended hi, lo;
};

TTwoParts Split(TExtended a) {
  const TExtended c = a * TExtended(4294967297.0);  // 2^32 + 1
  const TExtended hi = c - (c - a);
  return {hi, a - hi};
}

TTwoParts TwoProduct(TExtended a, TExtended b) {
  const TExtended p = a * b;
  const TTwoParts x = Split(a), y = Split(b);
  const TExtended e = ((x.hi * y.hi - p) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo;
  return {p, e};
}

TTwoParts TwoSum(TExtended a, TExtended b) {
  const TExtended s = a + b;
  const TExtended bb = s - a;
  return {s, (a - (s - bb)) + (b - bb)};
}

// ln 2 = kLn2A + kLn2B + kLn2C: the first two sum exactly to ln 2 rounded to 64 bits.
constexpr double kLn2A = 0x1.62e42fefa39efp-1;
constexpr double kLn2B = 0x1.ac00000000000p-56;
constexpr double kLn2C = -0x1.b0e2633fe0685p-67;

}  // namespace

double PowerOfDoubles(double x, double y) {
  if (!(x > 0) || !std::isfinite(x) || !std::isfinite(y)) return std::numeric_limits<double>::quiet_NaN();
  if (y == 0 || x == 1) return 1;
  // x = 2^k m with m in [1/sqrt 2, sqrt 2): y ln x = (y k) ln 2 + y ln m, where y k is exact (at most
  // 53 + 11 bits) and ln m is small, so that its rounding costs little after the product with y.
  int k = 0;
  double m = std::frexp(x, &k);
  if (m < 0.70710678118654752) {
    m *= 2;
    --k;
  }
  const TExtended yk = TExtended(y) * TExtended(k);
  const TExtended ln2 = TExtended(kLn2A) + TExtended(kLn2B);
  const TTwoParts a = TwoProduct(yk, ln2);
  const TTwoParts b = TwoProduct(TExtended(y), Log(TExtended(m)));
  const TTwoParts s = TwoSum(a.hi, b.hi);
  const TExtended low = s.lo + a.lo + b.lo + yk * TExtended(kLn2C);
  // e^(hi + low) = e^hi (1 + low) to well below 2^-64, |low| being below 2^-60 of hi.
  const TExtended e = Exp(s.hi);
  return static_cast<double>(e + e * low);
}

double CbrtOfDouble(double x) {
  return static_cast<double>(Cbrt(TExtended(x)));
}

double Log1pOfDouble(double x) {
  if (!(x > -1)) return std::numeric_limits<double>::quiet_NaN();
  if (!std::isfinite(x)) return x;
  // w = 1 + x rounded; ln(1 + x) = ln w + ln(1 + (1 + x - w) / w), the second term to first order.
  const TExtended w = TExtended(1) + TExtended(x);
  const TExtended lost = (TExtended(x) - (w - TExtended(1))) / w;
  return static_cast<double>(Log(w) + lost);
}

double ExponentialOfDouble(double x) {
  return static_cast<double>(ExpOfDouble(x));
}

double LogarithmOfDouble(double x) {
  return static_cast<double>(Log(TExtended(x)));
}

}  // namespace pnj
