#pragma once

#include <cstddef>
#include <iterator>
#include <string>

#include "core/message_language.h"
#include "lab/activation_slope.h"
#include "lab/measured_fit.h"

// How a fit ended, as every front end names it: one stable key for programs (the command line's JSON
// "status", Python's status) and its prose in both languages beside it. The density and the transport fit
// end in the same ways; the slopes in their own.
namespace pnj {

struct TOutcomeText {
  const char* key;  // lower case, words joined by "_"; never changes once given
  const char* english;
  const char* japanese;
};

// In the order of TFitStatus, how the density and the transport fit end alike.
inline constexpr TOutcomeText kFitOutcomes[] = {
    {"fitted", "fitted", "フィットしました"},
    {"undetermined", "undetermined", "決まらないパラメーターがあります"},
    {"nothing_free", "nothing free", "フィットするパラメーターがありません"},
    {"too_few_points", "too few points", "点が少なすぎます"},
    {"hall_factor_needs_rh", "r_H needs R_H data", "r_H には R_H のデータが必要です"},
    {"model_fails", "the model cannot be solved or the fit did not converge",
     "モデルが解けないか、フィットが収束しませんでした"},
};

// In the order of TSlopeStatus.
inline constexpr TOutcomeText kSlopeOutcomes[] = {
    {"fitted", "fitted", "求めました"},
    {"too_few_points", "fewer than 3 points", "点が 3 個より少なくなっています"},
    {"range_empty", "no points in the range", "範囲に点がありません"},
};

static_assert(std::size(kFitOutcomes) == static_cast<std::size_t>(TFitStatus::ModelFails) + 1);
static_assert(std::size(kSlopeOutcomes) == static_cast<std::size_t>(TSlopeStatus::RangeEmpty) + 1);

inline const TOutcomeText& Outcome(TFitStatus status) {
  return kFitOutcomes[static_cast<int>(status)];
}
inline const TOutcomeText& Outcome(TSlopeStatus status) {
  return kSlopeOutcomes[static_cast<int>(status)];
}

inline std::string OutcomeText(const TOutcomeText& outcome, TLanguage language = MessageLanguage()) {
  return InLanguage(language, outcome.japanese, outcome.english);
}

}  // namespace pnj
