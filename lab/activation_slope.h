#pragma once

#include <string>
#include <vector>

#include "core/carrier_model.h"
#include "core/message_language.h"
#include "core/model.h"
#include "lab/density_data.h"

// The activation energy of measured densities over a temperature range: a straight line through
// ln(n T^-a) against 1/kT, with the prefactor exponent a of the regime the range lies in.
namespace pnj {

enum class TSlopeRegime {
  UncompensatedFreezeOut,  // n ≪ Nd, n ≫ Na: n ∝ T^(3/4) exp(-ΔEd/2kT)
  CompensatedFreezeOut,    // n ≪ Na < Nd: n ∝ T^(3/2) exp(-ΔEd/kT)
  Intrinsic,               // n ≈ ni ∝ T^(3/2) exp(-Eg/2kT)
  Saturation,              // n ≈ Nd - Na: no activation
  Mixed,  // the range spans regimes or lies in a transition (n not ≪ Nd - Na): E_A estimates nothing simple
};

enum class TSlopeStatus { Fitted, TooFewPoints, RangeEmpty };

struct TSlopeResult {
  TSlopeStatus status = TSlopeStatus::RangeEmpty;
  TSlopeRegime regime = TSlopeRegime::Mixed;
  double exponent = 1.5;        // a of the prefactor T^a
  double activationEnergy = 0;  // E_A in eV
  double uncertainty = 0;       // its standard uncertainty in eV
  double estimate = 0;          // what E_A gives: ΔEd1 (2 E_A or E_A) or Eg(0) (2 E_A), in eV; 0 for none
  int points = 0;               // points in the range
};

// The straight line through ln(y T^-a) against 1/kT for the points' values y ("density"), weighted by
// their uncertainties or, unweighted, with σ from the scatter. At least three points.
struct TArrheniusLine {
  double activationEnergy = 0;  // E_A in eV, minus the slope
  double uncertainty = 0;       // its standard uncertainty in eV
  double meanInverseKT = 0;     // the weighted mean of 1/kT, in 1/eV
};
TArrheniusLine FitArrheniusLine(const std::vector<const TMeasuredPoint*>& points, double exponent,
                                bool weighted);

// Fits the points with T in [min(t1, t2), max(t1, t2)]. The regime comes from each point's density
// against the input's Nd1 and Na1 (Na1 and Nd1 for holes) and the model's intrinsic density; with
// uncertainties the line is weighted, otherwise σ comes from the scatter. At least three points.
TSlopeResult FitActivationSlope(const TMeasuredData& data, double t1, double t2, const TDopingInput& input,
                                const TModel& model);

// "≈ ΔEd1/2", "≈ ΔEd1", "≈ Eg(0)/2" (ΔEa1 for holes), or what the range is when E_A estimates nothing.
std::string SlopeMeaning(TSlopeRegime regime, TMeasuredCarrier carrier,
                         TLanguage language = MessageLanguage());

}  // namespace pnj
