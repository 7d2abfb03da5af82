#pragma once

#include <string>
#include <vector>

#include "core/calculation.h"

// A calculation as JSON, for scripts: everything needed to tell what was calculated and how.
namespace pnj {

// {"calculations": [one object]}, the object holding
//   "inputs": per input {"value": the number, "text": what was typed},
//   "model":  name, the gap at 0 K "Eg0_eV" and Varshni's α, β, effective mass ratios, statistics and
//             degeneracy factors (each row holds Eg at its own T),
//   "report": "range_errors", "unconverged_temperatures_K" and "ended_by" (null, or the error's "code"
//             name and its Japanese "message"),
//   "rows":   objects with the CSV header's names (results/csv_export.h) plus "row" and "converged".
// Numbers read back as the same doubles (nlohmann's Grisu2 is not always the shortest form: now and
// then one digit more); a value that is not finite is the string "inf", "-inf" or "nan". Two-space
// indents, UTF-8, a final "\n".
// With transport, each row also holds the CSV's transport columns (results/csv_export.h), "model" a
// "mobility" object and "report" "hall_sign_reversal_K" (null when R_H keeps its sign).
std::string CalculationsJson(const TCalculation& calculation, const TInputTexts& texts,
                             bool transport = false);
// A family: one such object per calculation, in order; texts[k] are the input texts of calculations[k].
std::string CalculationsJson(const std::vector<TCalculation>& calculations,
                             const std::vector<TInputTexts>& texts, bool transport = false);

}  // namespace pnj
