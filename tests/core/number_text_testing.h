#pragma once

// What the number-text tests share: bit-exact comparison of doubles, told in hex.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>

namespace pnj::number_text_testing {

inline std::string Hex(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%a", value);
  return text;
}

// Bit-exact equality, so -0.0 differs from 0.0 and a one-ulp slip shows in hex.
inline ::testing::AssertionResult SameDouble(double expected, double actual) {
  if (std::bit_cast<std::uint64_t>(expected) == std::bit_cast<std::uint64_t>(actual)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "expected " << Hex(expected) << ", got " << Hex(actual);
}

class NumberText : public ::testing::Test {};

}  // namespace pnj::number_text_testing
