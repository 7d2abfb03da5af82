#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/message_language.h"
#include "lab/data_reading.h"
#include "lab/data_table.h"

// Measured data against temperature, read from a text table (data_table.h), in the kinds the program
// knows: densities (density_data.h) and transport (transport_data.h). What every kind shares lives here:
// what can be wrong with a file and its sentence, the result of a reading, and the steps of reading a row
// (the temperature, an uncertainty's unit, the least number of points).
namespace pnj {

enum class TDataProblem {
  None,
  NoColumn,                // the chosen column is missing on this line (or in the table)
  NotANumber,              // the cell is not a number
  TemperatureNotPositive,  // T <= 0
  DensityNotPositive,      // n or p <= 0
  HallCoefficientZero,     // R_H = 0 gives no density
  HallSignsMixed,          // R_H changes sign: two carrier types, which one carrier cannot describe
  UncertaintyNegative,     // a standard uncertainty below 0
  HallFactorNotPositive,   // r_H <= 0 or not finite
  TooFewPoints,            // fewer than three points
  FileTooLarge,
  // Transport data (transport_data.h):
  ValueNotPositive,     // ρ, σ or the sample voltage <= 0
  GeometryNotPositive,  // a thickness, width, length, current or field <= 0 or not finite
  NothingChosen,        // neither a ρ (σ, U) nor an R_H (U_H) column
  BelowAbsoluteZero,    // a temperature in °C at or below -273.15
  // Units (column_units.h):
  UnitMismatch,  // the column's unit is not one of its quantity (mV for R_H)
  UnitUnknown,   // a heading's "name/unit" names no known unit
};

struct TDataError {
  TDataProblem problem = TDataProblem::None;
  int line = 0;            // 1-based; 0 when the problem is not on one line
  int column = 0;          // 1-based; 0 when the problem is not in one column
  std::string text;        // the offending cell
  std::string quantity{};  // for a unit: the quantity it does not fit ("R_H")
};

// A reading of one kind: the data, or the first problem found in file order.
template <class TData>
struct TDataResult {
  std::optional<TData> data;  // set exactly when there is no error
  TDataError error;
  TDataReading reading;  // what was understood, also with an error as far as it got

  // Sets the error and gives the result as it stands, what was understood so far included.
  TDataResult Fail(TDataProblem problem, int line = 0, int column = 0, std::string text = {}) {
    error = {problem, line, column, std::move(text), {}};
    return *this;
  }
};

// The error as a Japanese sentence naming line and column ("3 行 2 列: ..."), and in English.
std::string DataErrorMessage(const TDataError& error, TLanguage language = MessageLanguage());

// 0 °C in K (the SI definition of the degree Celsius).
inline constexpr double kCelsiusZero = 273.15;

// A temperature cell in K (value in °C when celsius): None, or BelowAbsoluteZero (°C) or
// TemperatureNotPositive (K) when it is not above 0 K.
TDataProblem TemperatureInKelvin(double value, bool celsius, double& kelvin);

// Fewer points than a fit of any kind needs.
inline constexpr std::size_t kLeastDataPoints = 3;
bool TooFewDataPoints(std::size_t points);

// A file's text beyond kMaxDataFileBytes, read by no kind (FileTooLarge).
bool DataFileTooLarge(std::string_view text);

}  // namespace pnj
