#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/message_language.h"
#include "lab/fit_checks.h"
#include "lab/fit_outcome.h"

// The fits' checks on the command line: far-off points and left-out lines as "# " lines, and in JSON the
// reason each open parameter is open.
namespace pnj {

// "# outlier: line 14: n 10.0 decades off its neighbours (leave it out with --exclude 14)" per point, and
// "# excluded: lines 14, 20" when lines were left out. Empty when there are neither.
std::string FitCheckLines(const std::vector<TOutlier>& outliers, const std::vector<int>& excludedLines,
                          TLanguage language = MessageLanguage());

// The "# fit: " line of a fit that gave no values, in language: how it ended ("too few points"); for
// "undetermined" the parameters and the hint follow it.
std::string FitProblemLine(const TOutcomeText& outcome, TLanguage language);
std::string FitUndeterminedLine(const std::string& parameters, const std::string& hint, TLanguage language);

// Adds "open" (a reason per open parameter: "at its bound" with the range, "correlated" with the partner),
// "outliers" (each with its text in language) and "excluded_lines" to a fit object, each only when it has
// entries.
void AddFitChecksJson(nlohmann::ordered_json& fit, const std::vector<TOpenNote>& notes,
                      const std::vector<std::string>& keys, const std::vector<TOutlier>& outliers,
                      const std::vector<int>& excludedLines, TLanguage language = MessageLanguage());

}  // namespace pnj
