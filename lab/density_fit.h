#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/carrier_model.h"
#include "core/message_language.h"
#include "core/model.h"
#include "lab/density_data.h"
#include "lab/measured_fit.h"

// Fits the dopant parameters of the neutrality model to measured densities: weighted least squares on
// ln n (ln p), since the data span decades and what a measurement gets wrong is a relative error.
namespace pnj {

enum class TFitParameter { DonorDepth, DonorDensity, AcceptorDepth, AcceptorDensity, HallFactor };
inline constexpr int kFitParameterCount = 5;

// "ΔEd1", "Nd1", "ΔEa1", "Na1", "r_H"; and the command line's "ed", "nd", "ea", "na", "rh".
const char* FitParameterName(TFitParameter parameter);
const char* FitParameterKey(TFitParameter parameter);
// The unit after a value in the input boxes' units: " meV", " cm⁻³", or none for r_H.
const char* FitParameterUnitText(TFitParameter parameter);

struct TFitRequest {
  TDopingInput start;  // the free parameters start here; the others stay as they are
  TModel model;
  std::array<bool, kFitParameterCount> free{};  // by TFitParameter
  std::vector<int> excludedLines{};             // points read on these lines are left out
};

// In the input boxes' units (meV, cm^-3); χ² = Σ ((ln n_meas - ln n_model)/σ_ln)², σ_ln = 1 when unweighted.
struct TFitResult : TFitResultOf<TFitParameter> {
  TDopingInput fitted;            // the start with the fitted values put in
  double hallFactor = 1;          // fitted r_H, or the data's
  bool weighted = false;          // every point had an uncertainty; otherwise σ comes from the scatter
  int pointsUsed = 0;             // points in 10 .. 1000 K (with an uncertainty when others have one)
  std::vector<int> usedPoints;    // indices into the data's points
  std::vector<double> residuals;  // ln n_meas - ln n_model at the used points, after the fit
};

// The parameter's value where the fit ended: its fitted input, or r_H.
double FittedValue(TFitParameter parameter, const TFitResult& fit);

TFitResult FitMeasuredData(const TMeasuredData& data, const TFitRequest& request);

// The physical range a free parameter stays in: depths 0.1 .. 1000 meV, densities above 0, r_H 0.5 .. 2.5.
TParameterRange FitParameterRange(TFitParameter parameter);

// As the transport fit reports it: without given uncertainties σ of ln n is the scatter about the fit,
// s = √(χ²/dof) with σ = 1, and χ² in that σ is dof by construction. ScatterSigma is NaN for a weighted
// fit or no dof; the Reported χ² are the plain ones for a weighted fit.
double ScatterSigma(const TFitResult& result);
double ReportedChiSquared(const TFitResult& result);
double ReportedReducedChiSquared(const TFitResult& result);

// The chance of a χ² at least this large (measured_fit.h), NaN for an unweighted fit or no dof.
double ChiSquaredProbability(const TFitResult& result);

// What to do about undetermined parameters ("Na1 を固定するか、100 K より下の点を加えてください").
std::string FitHint(const TFitResult& result, const TMeasuredData& data,
                    TLanguage language = MessageLanguage());

// The model's density of the data's carrier at T for the input, or NaN where the solver fails.
double ModelDensity(double temperature, const TDopingInput& input, const TModel& model,
                    TMeasuredCarrier carrier);

}  // namespace pnj
