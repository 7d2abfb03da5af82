#pragma once

#include <cstddef>
#include <optional>

#include "core/calculation.h"
#include "core/error.h"
#include "lab/density_data.h"

// What one command of the application layer did, for the front end to tell: each command returns one.
namespace pnj {

struct TRunReport {
  // The command did nothing: a text that does not convert, a file that cannot be read or written.
  std::optional<TError> error;
  // Measured data that do not read: their line, column and problem (error then names the file).
  std::optional<TDataError> dataError;
  // Over every calculation made: the range errors summed, the unconverged temperatures once each.
  TSweepReport sweep;
  // The solver error that ended the last calculation made.
  std::optional<TError> endedBy;
  std::size_t made = 0;  // calculations made
};

// Adds a calculation made to the report; it becomes the last.
void AddToReport(TRunReport& report, const TCalculation& calculation);

}  // namespace pnj
