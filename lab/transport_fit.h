#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/carrier_model.h"
#include "core/message_language.h"
#include "core/model.h"
#include "lab/measured_fit.h"
#include "lab/transport_data.h"
#include "lab/transport_model.h"

// Fits the model to measured ρ(T) and R_H(T), together or either alone: least squares on ln ρ (ρ spans
// decades and its error is relative) and on R_H itself (it changes sign, so no logarithm), each residual
// divided by its standard uncertainty.
namespace pnj {

struct TTransportFitRequest {
  TDopingInput start;  // the free parameters start here (and in the model); the others stay as they are
  TModel model;
  std::array<bool, kTransportParameterCount> free{};  // by TTransportParameter
  bool useResistivity = true;
  bool useHall = true;
  std::vector<int> excludedLines{};  // points read on these lines are left out
};

// The transport fit ends as every fit of measured data does (measured_fit.h).
using TTransportFitStatus = TFitStatus;

// In the units of TransportParameterUnit.
struct TTransportFitResult : TFitResultOf<TTransportParameter> {
  bool hallChangesSign = false;  // the R_H used passes through zero: the data reach the intrinsic range
  double hallAtLowest = 0;       // the R_H used at the lowest temperature (cm³/C), 0 without R_H
  TDopingInput fitted;  // the start, and the model, with the fitted values put in to 7 digits (FitDigits)
  TModel fittedModel;
  // Per quantity: true when its values carried uncertainties; otherwise σ comes from its own scatter.
  bool resistivityWeighted = false, hallWeighted = false;
  double lnResistivitySigma = 0;              // σ of ln ρ used for an unweighted ρ
  double hallSigma = 0;                       // σ of R_H in cm³/C used for an unweighted R_H
  int resistivityPoints = 0, hallPoints = 0;  // values used, in 10 .. 1000 K
  // After the fit, at the used values: ln ρ_meas - ln ρ_model, and R_H,meas - R_H,model (cm³/C).
  std::vector<int> resistivityIndices, hallIndices;  // into the data's points
  std::vector<double> resistivityResiduals, hallResiduals;
};

TTransportFitResult FitTransportData(const TTransportData& data, const TTransportFitRequest& request);

// The physical range a free parameter stays in: depths 0.1 .. 1000 meV, densities above 0, Eg(0) within
// 10 % of the material's own, mobilities 1 .. 1e6 cm²/Vs at 300 K, exponents 0 .. 4, r_H 0.5 .. 2.5.
TParameterRange TransportParameterRange(TTransportParameter parameter, const TModel& model);

// The fit stops at relative steps of 1e-10, so digits beyond the 7th are noise that would change with the
// last bit of an exponential: the fit's numbers are given, and the fitted calculation made, to 7 digits.
double FitDigits(double value);

// As for the density fit (measured_fit.h): the chance of a χ² at least this large. NaN unless every quantity
// used carried its uncertainties (an unweighted one has its σ from its own scatter) and dof > 0.
double ChiSquaredProbability(const TTransportFitResult& result);

// When Eg(T→0) was fitted: what it is ("Eg(T→0) is the gap of the fitted temperatures carried to 0 K along
// the model's Eg(T) ..."), empty otherwise.
std::string BandGapNote(const TTransportFitResult& result, const TModel& model, TLanguage language);

// What to do about undetermined parameters ("Eg(0)、αn を固定するか、点を加えてください").
std::string TransportFitHint(const TTransportFitResult& result, TLanguage language = MessageLanguage());

}  // namespace pnj
