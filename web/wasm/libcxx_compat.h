// Included before every source of the WebAssembly build. Debian's emscripten ships libc++ 13, which has
// no std::bit_cast and no floating-point std::to_chars; these stand in for the two the code uses.
#pragma once

#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#ifndef __cpp_lib_bit_cast
namespace std {
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif

#ifndef __cpp_lib_to_chars
namespace std {
// The shortest text that reads back as value, as std::to_chars(first, last, value) writes it: the
// fewest significant digits that round-trip (the nearest such decimal; an integer with all its digits), in
// plain or exponent notation, whichever is shorter, plain on a tie; "inf", "-inf", "nan", "0", "-0".
inline to_chars_result to_chars(char* first, char* last, double value) {
  std::string text;
  if (std::isnan(value)) {
    text = std::signbit(value) ? "-nan" : "nan";
  } else if (std::isinf(value)) {
    text = value < 0 ? "-inf" : "inf";
  } else if (value == 0) {
    text = std::signbit(value) ? "-0" : "0";
  } else {
    char scientific[48];
    for (int precision = 0; precision <= 17; ++precision) {
      std::snprintf(scientific, sizeof scientific, "%.*e", precision, value);
      if (std::strtod(scientific, nullptr) == value) break;
    }
    // scientific is [-]d[.ddd]e±XX: its digits and the exponent of the first.
    const char* p = scientific;
    const bool negative = *p == '-';
    if (negative) ++p;
    std::string digits;
    for (; *p != 'e'; ++p)
      if (*p != '.') digits += *p;
    const int exponent = std::atoi(p + 1);
    const std::string sign = negative ? "-" : "";
    std::string exponentForm = sign + digits.substr(0, 1);
    if (digits.size() > 1) exponentForm += "." + digits.substr(1);
    const int magnitude = exponent < 0 ? -exponent : exponent;
    exponentForm +=
        std::string(exponent < 0 ? "e-" : "e+") + (magnitude < 10 ? "0" : "") + std::to_string(magnitude);
    std::string plainForm = sign;
    const int integerDigits = exponent + 1;
    if (integerDigits <= 0) {
      plainForm += "0." + std::string(static_cast<std::size_t>(-integerDigits), '0') + digits;
    } else if (static_cast<std::size_t>(integerDigits) >= digits.size()) {
      // An integer is written with all its digits, as printf's %.0f writes it (12345678901234567168).
      char whole[320];
      std::snprintf(whole, sizeof whole, "%.0f", value < 0 ? -value : value);
      plainForm += whole;
    } else {
      plainForm += digits.substr(0, static_cast<std::size_t>(integerDigits)) + "." +
                   digits.substr(static_cast<std::size_t>(integerDigits));
    }
    text = plainForm.size() <= exponentForm.size() ? plainForm : exponentForm;
  }
  if (static_cast<std::ptrdiff_t>(text.size()) > last - first) return {last, errc::value_too_large};
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), errc{}};
}
}  // namespace std
#endif

#if !defined(__cpp_lib_to_chars) && !defined(PNJ_HAS_FLOAT_FROM_CHARS)
namespace std {
// std::from_chars(first, last, value) for a double in its general form: an optional '-', digits with an
// optional point, an optional exponent, or "inf", "infinity", "nan"; no leading blank or '+'. Out of range
// only where the value overflows or underflows to zero.
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  const char* p = first;
  if (p < last && *p == '-') ++p;
  const auto word = [&](const char* w) {
    std::size_t n = std::strlen(w);
    if (static_cast<std::size_t>(last - p) < n) return false;
    for (std::size_t k = 0; k < n; ++k)
      if ((p[k] | 0x20) != w[k]) return false;
    p += n;
    return true;
  };
  const char* digitsEnd = nullptr;
  if (word("infinity") || word("inf") || word("nan")) {
    digitsEnd = p;
  } else {
    int digits = 0;
    while (p < last && isDigit(*p)) ++p, ++digits;
    if (p < last && *p == '.') {
      ++p;
      while (p < last && isDigit(*p)) ++p, ++digits;
    }
    if (digits == 0) return {first, errc::invalid_argument};
    digitsEnd = p;
    if (p < last && (*p == 'e' || *p == 'E')) {
      const char* q = p + 1;
      if (q < last && (*q == '+' || *q == '-')) ++q;
      if (q < last && isDigit(*q)) {
        while (q < last && isDigit(*q)) ++q;
        digitsEnd = q;
      }
    }
  }
  const std::string text(first, digitsEnd);
  errno = 0;
  const double parsed = std::strtod(text.c_str(), nullptr);
  if (errno == ERANGE && (std::isinf(parsed) || parsed == 0)) return {digitsEnd, errc::result_out_of_range};
  value = parsed;
  return {digitsEnd, errc{}};
}
}  // namespace std
#endif
