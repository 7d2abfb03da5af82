#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "core/message_language.h"
#include "lab/fit_checks.h"

// What a fit of measured data is, whichever kind the data are (densities, transport): how it ended (its key
// and prose in fit_outcome.h), which points it may use, its χ², and how its parameters are named in texts.
// The density fit (density_fit.h) and the transport fit (transport_fit.h) are its two cases; both run on the
// driver in least_squares.h.
namespace pnj {

enum class TFitStatus {
  Fitted,
  Undetermined,  // the data cannot fix some free parameters: see undetermined and the hint
  NothingFree,
  TooFewPoints,       // no more values used than free parameters
  HallFactorNeedsRH,  // r_H free without R_H values in the fit
  ModelFails,         // the model cannot be solved at the start or the fit did not converge
};

// What every fit of measured data gives, by its kind of parameter; the kinds add their own.
template <class TParameter>
struct TFitResultOf {
  TFitStatus status = TFitStatus::ModelFails;
  std::vector<TParameter> parameters;  // the free ones, in the order of TParameter
  // Fitted: each free parameter's value and standard uncertainty, in the kind's units, and the
  // correlation matrix in the order of parameters.
  std::vector<double> values;
  std::vector<double> uncertainties;
  std::vector<std::vector<double>> correlations;
  std::vector<TParameter> undetermined;  // Undetermined: the parameters the data leave open
  std::vector<TOpenNote> openNotes;  // why, where it is a bound or a correlation (indices into parameters)
  std::vector<TOutlier> outliers;    // values far off the rest, by line
  std::vector<int> excludedLines{};  // lines of the data's points left out on request
  double chiSquared = 0;
  int degreesOfFreedom = 0;
  int iterations = 0;
};

// Takes the parameters a request leaves free, in the order of TParameter; false, the fit ended as
// NothingFree, when there are none.
template <class TParameter, std::size_t N>
bool TakeFreeParameters(TFitResultOf<TParameter>& result, const std::array<bool, N>& free) {
  for (std::size_t i = 0; i < N; ++i)
    if (free[i]) result.parameters.push_back(static_cast<TParameter>(i));
  if (!result.parameters.empty()) return true;
  result.status = TFitStatus::NothingFree;
  return false;
}

// The model holds from 10 to 1000 K; points outside are not used.
inline constexpr double kLowestFitTemperature = 10;
inline constexpr double kHighestFitTemperature = 1000;
bool InFitRange(double temperature);

// True when the point read on line is left out on request; it is then noted in excludedLines.
bool LeftOut(int line, const std::vector<int>& requested, std::vector<int>& excludedLines);

// A residual that rejects a step where the model cannot be solved.
inline constexpr double kFailedResidual = 1e6;

// χ²/dof, NaN without degrees of freedom.
double ReducedChiSquared(double chiSquared, int degreesOfFreedom);
template <class TParameter>
double ReducedChiSquared(const TFitResultOf<TParameter>& result) {
  return ReducedChiSquared(result.chiSquared, result.degreesOfFreedom);
}
// The chance of a χ² at least this large were the model right and the uncertainties true. NaN unless the
// fit was weighted (an unweighted σ comes from the scatter, so χ²/dof is 1 by construction) and dof > 0.
double ChiSquaredProbability(double chiSquared, int degreesOfFreedom, bool weighted);
// A weighted fit below this probability does not describe its data, whatever its parameters'
// uncertainties say.
inline constexpr double kImprobableChiSquared = 1e-3;

// How the fit ended once the driver stopped: open parameters come first, then a model that failed or a
// fit that did not converge. A fit that ended otherwise than Fitted gives no values.
template <class TResult>
void SetFitOutcome(TResult& result, bool solves, bool converged) {
  if (!result.undetermined.empty()) {
    result.status = TFitStatus::Undetermined;
    result.values.clear();
    result.uncertainties.clear();
    result.correlations.clear();
  } else {
    result.status = solves && converged ? TFitStatus::Fitted : TFitStatus::ModelFails;
  }
}

// The parameters' names in a text ("ΔEd1、Nd1"), by the name of each.
template <class TParameter>
std::vector<std::string> ParameterNames(const std::vector<TParameter>& parameters,
                                        const char* (*name)(TParameter)) {
  std::vector<std::string> names;
  for (TParameter p : parameters) names.push_back(name(p));
  return names;
}
std::string JoinedNames(const std::vector<std::string>& names, const char* separator);

// The reasons a fit's parameters are open (bounds, correlations) and its outliers, for a hint
// (ReasonsText).
template <class TParameter>
std::string FitReasons(const TFitResultOf<TParameter>& result, const char* (*name)(TParameter),
                       TLanguage language) {
  return ReasonsText(result.openNotes, ParameterNames(result.parameters, name), result.outliers, language);
}

// What a hint asks for: "ΔEd1、Na1 を固定するか、100 K より下の点を加えてください", "fix ΔEd1, Na1 or add
// points below 100 K"; where (Japanese, English) says which points help, or is empty.
struct TPointsWhere {
  const char* japanese = "";
  const char* english = "";
};
template <class TParameter>
std::string FixOrAddPoints(const std::vector<TParameter>& open, const char* (*name)(TParameter),
                           TPointsWhere where, TLanguage language) {
  const std::vector<std::string> names = ParameterNames(open, name);
  if (language == TLanguage::English)
    return "fix " + JoinedNames(names, ", ") + " or add points" + where.english;
  return JoinedNames(names, "、") + " を固定するか、" + where.japanese + "点を加えてください";
}

// One value of the outlier series: the point's index, and its residual over σ when the fit has one.
void AddOutlierValue(TOutlierSeries& series, int point, int line, double temperature, double value,
                     const double* residual);

}  // namespace pnj
