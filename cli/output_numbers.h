#pragma once

#include <charconv>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

// How the command line's outputs write a single number.
namespace pnj {

// By a printf format ("%.4g"), for the "# " lines above a table.
inline std::string PrintfText(const char* format, double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

// As a JSON value. JSON has no infinity or NaN (nlohmann would write null, which reads back as nothing):
// those are the strings "inf", "-inf" and "nan".
inline nlohmann::ordered_json JsonNumber(double value) {
  if (std::isfinite(value)) return value;
  char buffer[8];
  const std::to_chars_result written = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, written.ptr);
}

}  // namespace pnj
