#include "core/model_solver.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/errors.h"
#include "core/fermi_dirac.h"

namespace pnj {

namespace {

using C = TMaterialConstants;

// How far past the band edges and levels the bracket starts, in kT, and how often it may double outward.
constexpr long double kBracketMargin = 10;
constexpr int kMostWidenings = 64;
constexpr int kMostMidpoints = 4096;

struct TDensities {
  long double electrons = 0;
  long double holes = 0;
  long double ionisedDonors = 0;
  long double ionisedAcceptors = 0;
  long double residual = 0;
};

long double DensityOfStates(double massRatio, double temperature) {
  const long double mt = static_cast<long double>(massRatio) * temperature;
  return C::kDensityOfStatesPrefactor * mt * std::sqrt(mt);
}

// n / Nc (or p / Nv) at reduced energy η.
long double Occupation(TStatistics statistics, long double eta) {
  if (statistics == TStatistics::Boltzmann) return std::exp(eta);
  return FermiDiracHalf(eta, eta < 2 ? std::exp(eta) : 0.0L);  // the fit takes exp(η) below η = 2 only
}

TDensities Evaluate(const TModelBands& bands, const TDopingInput& input, const TModel& model,
                    long double fermiLevel) {
  TDensities d;
  d.electrons =
      bands.conduction * Occupation(model.statistics, (fermiLevel - bands.conductionEdge) / bands.kT);
  d.holes = bands.valence * Occupation(model.statistics, -fermiLevel / bands.kT);
  d.ionisedDonors =
      input.donorDensity / (1 + model.donorDegeneracy * std::exp((fermiLevel - bands.donorLevel) / bands.kT));
  d.ionisedAcceptors =
      input.acceptorDensity /
      (1 + model.acceptorDegeneracy * std::exp((bands.acceptorLevel - fermiLevel) / bands.kT));
  d.residual = d.electrons + d.ionisedAcceptors - d.holes - d.ionisedDonors;
  if (std::isnan(d.residual)) throw EInvalidOp();
  return d;
}

double Store(long double value) {
  const double stored = static_cast<double>(value);
  if (std::isinf(stored) && !std::isinf(value)) throw EOverflow();
  return stored;
}

}  // namespace

TModelBands ComputeModelBands(double temperature, const TDopingInput& input, const TModel& model) {
  TModelBands bands;
  bands.kT = static_cast<long double>(C::kBoltzmann) * temperature;
  bands.conductionEdge = BandGap(model.material, temperature);
  bands.donorLevel = bands.conductionEdge - C::kMeVToEV * input.donorDepthMeV;
  bands.acceptorLevel = C::kMeVToEV * input.acceptorDepthMeV;
  bands.conduction = DensityOfStates(model.material.electronMassRatio, temperature);
  bands.valence = DensityOfStates(model.material.holeMassRatio, temperature);
  return bands;
}

TCarrierState SolveFermiLevelForModel(double temperature, const TDopingInput& input, const TModel& model,
                                      TSolverStats* stats) {
  TSolverStats localStats;
  TSolverStats& out = stats ? *stats : localStats;
  out.midpoints = 0;
  out.converged = false;
  const TModelBands bands = ComputeModelBands(temperature, input, model);
  if (!(bands.kT > 0)) throw EZeroDivide();

  const long double margin = kBracketMargin * bands.kT;
  double lower = Store(std::min({0.0L, bands.donorLevel, bands.acceptorLevel}) - margin);
  double upper = Store(std::max({bands.conductionEdge, bands.donorLevel, bands.acceptorLevel}) + margin);
  // The residual rises with Ef: widen until it is negative at the lower end and positive at the upper.
  for (int i = 0; i < kMostWidenings && Evaluate(bands, input, model, upper).residual < 0; ++i) {
    upper = Store(upper + (static_cast<long double>(upper) - lower));
  }
  for (int i = 0; i < kMostWidenings && Evaluate(bands, input, model, lower).residual > 0; ++i) {
    lower = Store(lower - (static_cast<long double>(upper) - lower));
  }

  double previousMid = std::numeric_limits<double>::quiet_NaN();
  TCarrierState state;
  while (out.midpoints < kMostMidpoints) {
    const double mid = Store((static_cast<long double>(upper) + lower) * 0.5L);
    if (mid == previousMid) break;  // the bracket stopped shrinking
    previousMid = mid;
    ++out.midpoints;
    if (out.midpointTrace) out.midpointTrace->push_back(mid);
    const TDensities d = Evaluate(bands, input, model, mid);
    state.fermiLevel = mid;
    state.electrons = Store(d.electrons);
    state.holes = Store(d.holes);
    state.ionisedDonors = Store(d.ionisedDonors);
    state.ionisedAcceptors = Store(d.ionisedAcceptors);
    state.residual = Store(d.residual);
    if (d.residual > 0) {
      upper = mid;
    } else {
      lower = mid;
    }
    if (std::fabs(d.residual) <= C::kResidualTolerance) {
      out.converged = true;
      break;
    }
  }
  return state;
}

}  // namespace pnj
