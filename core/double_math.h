#pragma once

// Functions of doubles computed through the core's correctly rounded extended functions and rounded once
// to double, so that every platform gives the same bits: the C library's pow, cbrt, log1p, exp and log differ
// in the last bit between libraries. The error before that rounding is a few units of 2^-64, so the result is
// the correctly rounded one except for arguments within that distance of a double's rounding boundary.
namespace pnj {

// x^y for x > 0; NaN for x <= 0 or a non-finite argument.
double PowerOfDoubles(double x, double y);

// Cube root.
double CbrtOfDouble(double x);

// ln(1 + x) for x > -1, accurate for small x.
double Log1pOfDouble(double x);

// e^x and ln x (-infinity at 0, NaN below), where a fit's residuals need the same bits on every platform.
double ExponentialOfDouble(double x);
double LogarithmOfDouble(double x);

}  // namespace pnj
