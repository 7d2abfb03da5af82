#pragma once

#include <string>
#include <vector>

#include "core/error.h"
#include "core/error_messages.h"
#include "core/family.h"
#include "core/model.h"
#include "core/model_limits.h"
#include "core/regimes.h"

// Every text the program tells the user, built here for the window and the command line alike; the texts
// of error values are in core/error_messages.h. Those taking a language have an English form beside the
// Japanese one; the rest are Japanese only for now.
namespace pnj {

// The command line's message when its standard output cannot be written.
inline constexpr const char* kStandardOutputFailedMessage = "標準出力に書き込めませんでした";
std::string StandardOutputFailedMessage(TLanguage language = MessageLanguage());

// What the error display shows for a message: "." is appended when the text is not empty and its last
// character's code lies above "." (any character beyond ASCII does), so ")" or "!" get nothing.
std::string ErrorDisplayText(const std::string& message);

// The window's one message for all exponential range errors of a calculation: "exp: OVERFLOW error
// (37 回)".
std::string RangeErrorMessage(long count, TLanguage language = MessageLanguage());
// The command line's line for the same: "exp: OVERFLOW error (37)".
std::string RangeErrorLine(long count);

// The window's one message naming the temperatures (K, increasing) at which the bisection missed its
// tolerance; steps of 10 K are joined into ranges ("80〜1000 K").
std::string UnconvergedMessage(const std::vector<double>& temperatures,
                               TLanguage language = MessageLanguage());
// The command line's line for one such temperature.
std::string UnconvergedLine(double temperature, TLanguage language = MessageLanguage());

// The one line, under the charts and on the command line's standard error, naming the temperatures (K,
// increasing, ranges joined as above) where the fixed model's tolerance stopped the bisection early
// (TSweepReport::earlyStopTemperatures).
std::string EarlyStopMessage(const std::vector<double>& temperatures, TLanguage language = MessageLanguage());

// The caption above the regime shading: the type of the sample and where freeze-out ends and the
// intrinsic range begins, to 0.1 K, or that a boundary lies outside 10 to 1000 K.
std::string RegimeCaption(const TRegimes& regimes, TLanguage language = MessageLanguage());

// The caption line naming the degenerate ranges of a calculation (DegenerateRanges), for the band diagram
// and the command line; with Boltzmann statistics it adds that Fermi-Dirac statistics are needed there.
// Empty when there is none.
std::string DegenerateCaption(const std::vector<TDegenerateRange>& ranges, TStatistics statistics,
                              TLanguage language = MessageLanguage());

// The line naming a doping above the material's Mott density (CheckMottDensity); empty when none is.
std::string MottText(const TMottCheck& check, const TDopingInput& input, const TModel& model,
                     TLanguage language = MessageLanguage());

// The window's and the command line's name of TModel::dopingDependentDepths.
inline constexpr const char* kDopingDependentDepthsLabel = "ドーパント準位の濃度依存";

// Why a list or range of values gives no family, for the family dialog ("値の並びが空です。").
std::string FamilyProblemText(const TFamilyValues& values, TLanguage language = MessageLanguage());

// "ボルツマン" or "フェルミ・ディラック".
std::string StatisticsName(TStatistics statistics, TLanguage language = MessageLanguage());

// A material's name: the chemical symbol, or "固定モデル" and "ユーザー定義" for the fixed model and a
// user's own.
std::string MaterialName(const TMaterial& material, TLanguage language = MessageLanguage());

// The presets' keys as a list in a message: "default, si, ge or gaas", "default、si、ge または gaas".
std::string MaterialKeysText(TLanguage language = MessageLanguage());

// The scatterings' keys as a list in a message: "arora, conwell-weisskopf or caughey-thomas",
// "arora、conwell-weisskopf か caughey-thomas".
std::string ImpurityScatteringKeysText(TLanguage language = MessageLanguage());

// How the pages name a model beside their curves: "Si, フェルミ・ディラック"; empty for a model that
// computes what the fixed model computes.
std::string ModelLabel(const TModel& model, TLanguage language = MessageLanguage());

}  // namespace pnj
