#pragma once

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "core/calculation.h"
#include "core/error.h"
#include "core/model_problem.h"
#include "lab/activation_slope.h"
#include "lab/conductivity_slope.h"
#include "lab/density_data.h"

// What one command of the application layer did, for the front end to tell: each command returns one.
namespace pnj {

struct TRunReport {
  // The command did nothing: a text that does not convert, a file that cannot be read or written.
  std::optional<TError> error;
  // Measured data that do not read: their line, column and problem (error then names the file).
  std::optional<TDataError> dataError;
  // What an import's reader understood beyond the plain case (units, skipped lines, points left out).
  TDataReading reading;
  // Over every calculation made: the range errors summed, the unconverged temperatures once each.
  TSweepReport sweep;
  // The solver error that ended the last calculation made.
  std::optional<TError> endedBy;
  std::size_t made = 0;  // calculations made
  // A calculate command's model that the solver cannot take: nothing was calculated.
  TModelProblem modelProblem = TModelProblem::None;
  // The calculations a calculate or open command made, in order, each with the texts it was made from,
  // as the front end prints or shows them (the workspace keeps one per texts and model).
  std::vector<std::pair<TInputTexts, TCalculation>> calculations;
  // A slope command's line through the measured densities, or through the transport data's σ.
  std::optional<TSlopeResult> slope;
  std::optional<TConductivitySlope> conductivitySlope;
};

// Adds a calculation made to the report; it becomes the last.
void AddToReport(TRunReport& report, const TCalculation& calculation);

}  // namespace pnj
