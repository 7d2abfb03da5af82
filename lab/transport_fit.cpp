#include "lab/transport_fit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "core/double_math.h"
#include "lab/least_squares.h"

namespace pnj {
namespace {

using P = TTransportParameter;

enum class TScale { Log, MilliElectronVolt, Linear };

TScale ScaleOf(P p) {
  switch (p) {
    case P::DonorDensity:
    case P::AcceptorDensity:
    case P::ElectronMobility:
    case P::HoleMobility:
    case P::HallFactor:
      return TScale::Log;  // positive and spanning decades
    case P::BandGap:
      return TScale::MilliElectronVolt;  // eV outside, meV inside like the depths
    case P::DonorDepth:
    case P::AcceptorDepth:
    case P::ElectronExponent:
    case P::HoleExponent:
      return TScale::Linear;
  }
  return TScale::Linear;
}

double ToInternal(P p, double value) {
  switch (ScaleOf(p)) {
    case TScale::Log:
      return LogarithmOfDouble(value);
    case TScale::MilliElectronVolt:
      return value * 1e3;
    case TScale::Linear:
      return value;
  }
  return value;
}

double FromInternal(P p, double x) {
  switch (ScaleOf(p)) {
    case TScale::Log:
      return ExponentialOfDouble(x);
    case TScale::MilliElectronVolt:
      return x * 1e-3;
    case TScale::Linear:
      return x;
  }
  return x;
}

// Central-difference steps far above the solver's relative tolerance of 1e-10: 1e-3 meV in an energy,
// 1e-4 in a logarithm or an exponent.
double StepOf(P p) {
  return p == P::BandGap || p == P::DonorDepth || p == P::AcceptorDepth ? 1e-3 : 1e-4;
}

// One measured temperature and the rows of the residual vector it feeds (-1 for none).
struct TUsedPoint {
  int index;
  int resistivityRow = -1, hallRow = -1;
};

struct TContext {
  const TTransportData* data;
  const TTransportFitRequest* request;
  std::vector<P> parameters;
  std::vector<TUsedPoint> points;
  std::vector<double> measured;         // ln ρ or R_H, by row
  std::vector<double> sigma;            // by row
  std::vector<bool> isHall;             // by row
  std::vector<TParameterRange> ranges;  // by parameter, checked after the fit
};

void Apply(const TContext& c, const TVector& x, TDopingInput& input, TModel& model) {
  input = c.request->start;
  model = c.request->model;
  for (std::size_t i = 0; i < c.parameters.size(); ++i)
    SetTransportParameter(c.parameters[i], FromInternal(c.parameters[i], x[i]), input, model);
}

// Residuals (measured - model)/σ, the model solved once per temperature; false when it fails somewhere.
bool Residuals(const TContext& c, const TVector& x, TVector& f) {
  TDopingInput input;
  TModel model;
  Apply(c, x, input, model);
  bool ok = true;
  for (const TUsedPoint& point : c.points) {
    const TModelTransport t = ModelTransport(c.data->points[point.index].temperature, input, model);
    ok = ok && t.solved;
    const auto set = [&](int row, double value) {
      if (row < 0) return;
      const double r = (c.measured[row] - value) / c.sigma[row];
      f[row] = t.solved && std::isfinite(r) ? r : kFailedResidual;
    };
    set(point.resistivityRow, LogarithmOfDouble(t.resistivity));
    set(point.hallRow, t.hallCoefficient);
  }
  return ok;
}

TLeastSquaresProblem Problem(const TContext& c) {
  TLeastSquaresProblem problem;
  problem.rows = c.measured.size();
  for (P p : c.parameters) problem.steps.push_back(StepOf(p));
  problem.residuals = [&c](const TVector& x, TVector& f) { return Residuals(c, x, f); };
  return problem;
}

// Each quantity without uncertainties gets σ from its own scatter: its sum of squares over its share of
// the degrees of freedom. One pooled σ would let the noisier quantity set the other's weight.
void SigmaFromScatter(TContext& c, const TVector& f, bool hall, int parameters, double floor, double& sigma) {
  double sum = 0;
  int count = 0;
  for (std::size_t i = 0; i < c.measured.size(); ++i) {
    if (c.isHall[i] != hall) continue;
    const double r = f[i] * c.sigma[i];
    sum += r * r;
    ++count;
  }
  const double n = static_cast<double>(c.measured.size());
  const double share = count * (n - parameters) / n;
  sigma = std::max(std::sqrt(sum / share), floor);
  for (std::size_t i = 0; i < c.measured.size(); ++i)
    if (c.isHall[i] == hall) c.sigma[i] = sigma;
}

// Picks the used values and their σ; an unweighted quantity starts from σ = 1 for ln ρ and 5 % of the
// typical |R_H|, and is put right by SigmaFromScatter.
void CollectValues(const TTransportData& data, const TTransportFitRequest& request, TContext& c,
                   TTransportFitResult& result) {
  const auto anyWith = [&](auto has) { return std::any_of(data.points.begin(), data.points.end(), has); };
  result.resistivityWeighted =
      anyWith([](const TTransportPoint& p) { return p.hasResistivity && p.resistivityUncertainty > 0; });
  result.hallWeighted = anyWith([](const TTransportPoint& p) { return p.hasHall && p.hallUncertainty > 0; });
  double hallSquares = 0;
  int hallCount = 0;
  for (const TTransportPoint& p : data.points)
    if (p.hasHall) hallSquares += p.hallCoefficient * p.hallCoefficient, ++hallCount;
  const double hallTypical = hallCount > 0 && hallSquares > 0 ? std::sqrt(hallSquares / hallCount) : 1;
  std::vector<double> hallRows;
  for (std::size_t i = 0; i < data.points.size(); ++i) {
    const TTransportPoint& p = data.points[i];
    if (!InFitRange(p.temperature)) continue;
    if (LeftOut(p.line, request.excludedLines, result.excludedLines)) continue;
    TUsedPoint used{static_cast<int>(i)};
    if (request.useResistivity && p.hasResistivity &&
        (!result.resistivityWeighted || p.resistivityUncertainty > 0)) {
      used.resistivityRow = static_cast<int>(c.measured.size());
      c.measured.push_back(LogarithmOfDouble(p.resistivity));
      c.sigma.push_back(result.resistivityWeighted ? p.resistivityUncertainty / p.resistivity : 1.0);
      c.isHall.push_back(false);
      result.resistivityIndices.push_back(static_cast<int>(i));
    }
    if (request.useHall && p.hasHall && (!result.hallWeighted || p.hallUncertainty > 0)) {
      used.hallRow = static_cast<int>(c.measured.size());
      c.measured.push_back(p.hallCoefficient);
      c.sigma.push_back(result.hallWeighted ? p.hallUncertainty : 0.05 * hallTypical);
      c.isHall.push_back(true);
      result.hallIndices.push_back(static_cast<int>(i));
    }
    if (used.resistivityRow >= 0 || used.hallRow >= 0) c.points.push_back(used);
  }
  result.resistivityPoints = static_cast<int>(result.resistivityIndices.size());
  result.hallPoints = static_cast<int>(result.hallIndices.size());
  result.lnResistivitySigma = result.resistivityWeighted ? 0 : 1;
  result.hallSigma = result.hallWeighted ? 0 : 0.05 * hallTypical;
}

// Values decades off their neighbours, and residuals far beyond their σ, per quantity.
void FindTransportOutliers(const TTransportData& data, const TContext& c, const TVector* f,
                           TTransportFitResult& result) {
  for (const bool hall : {false, true}) {
    TOutlierSeries series;
    series.quantity = hall ? "R_H" : "ρ";
    series.logarithmic = !hall;
    series.weighted = hall ? result.hallWeighted : result.resistivityWeighted;
    for (const TUsedPoint& u : c.points) {
      const int row = hall ? u.hallRow : u.resistivityRow;
      if (row < 0) continue;
      const TTransportPoint& p = data.points[u.index];
      AddOutlierValue(series, u.index, p.line, p.temperature, hall ? p.hallCoefficient : p.resistivity,
                      f ? &(*f)[row] : nullptr);
    }
    for (const TOutlier& o : FindOutliers(series)) result.outliers.push_back(o);
  }
  std::sort(result.outliers.begin(), result.outliers.end(),
            [](const TOutlier& a, const TOutlier& b) { return a.line < b.line; });
}

}  // namespace

TParameterRange TransportParameterRange(P parameter, const TModel& model) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  switch (parameter) {
    case P::DonorDepth:
    case P::AcceptorDepth:
      return {0.1, 1000};
    case P::DonorDensity:
    case P::AcceptorDensity:
      return {std::numeric_limits<double>::min(), kInfinity};
    case P::BandGap:
      // Around the material's gap as the model gives it (a preset's, or the user's own material's).
      return {0.9 * model.material.bandGapAtZero, 1.1 * model.material.bandGapAtZero};
    case P::ElectronMobility:
    case P::HoleMobility:
      return {1, 1e6};
    case P::ElectronExponent:
    case P::HoleExponent:
      return {0, 4};
    case P::HallFactor:
      return {0.5, 2.5};
  }
  return {-kInfinity, kInfinity};
}

double ChiSquaredProbability(const TTransportFitResult& result) {
  const bool weighted = (result.resistivityPoints == 0 || result.resistivityWeighted) &&
                        (result.hallPoints == 0 || result.hallWeighted);
  return ChiSquaredProbability(result.chiSquared, result.degreesOfFreedom, weighted);
}

TTransportFitResult FitTransportData(const TTransportData& data, const TTransportFitRequest& request) {
  TTransportFitResult result;
  result.fitted = request.start;
  result.fittedModel = request.model;
  if (!TakeFreeParameters(result, request.free)) return result;
  TContext c{&data, &request, result.parameters, {}, {}, {}, {}, {}};
  for (P parameter : result.parameters) c.ranges.push_back(TransportParameterRange(parameter, request.model));
  CollectValues(data, request, c, result);
  {
    bool positive = false, negative = false;
    for (std::size_t i = 0; i < c.measured.size(); ++i)
      if (c.isHall[i]) (c.measured[i] > 0 ? positive : negative) = true;
    result.hallChangesSign = positive && negative;
    double lowest = 0;
    for (int i : result.hallIndices)
      if (result.hallAtLowest == 0 || data.points[i].temperature < lowest)
        lowest = data.points[i].temperature, result.hallAtLowest = data.points[i].hallCoefficient;
  }
  if (request.free[static_cast<int>(P::HallFactor)] && result.hallPoints == 0) {
    result.status = TFitStatus::HallFactorNeedsRH;
    return result;
  }
  const std::size_t n = c.measured.size(), p = result.parameters.size();
  result.degreesOfFreedom = static_cast<int>(n) - static_cast<int>(p);
  if (n <= p) {
    FindTransportOutliers(data, c, nullptr, result);
    result.status = TFitStatus::TooFewPoints;
    return result;
  }

  TVector x(static_cast<Eigen::Index>(p));
  for (std::size_t j = 0; j < p; ++j) {
    const P parameter = result.parameters[j];
    double start = TransportParameterValue(parameter, request.start, request.model);
    // No dopant of a kind to start from: a tenth of the other kind, so that its logarithm can move.
    if ((parameter == P::DonorDensity || parameter == P::AcceptorDensity) && !(start > 0))
      start = std::max(std::max(request.start.donorDensity, request.start.acceptorDensity), 1e12) * 0.1;
    x[j] = ToInternal(parameter, start);
  }
  TVector f(static_cast<Eigen::Index>(n));
  if (!Residuals(c, x, f)) {
    FindTransportOutliers(data, c, nullptr, result);
    result.status = TFitStatus::ModelFails;
    return result;
  }

  // The residuals read c's σ as they stand: a rescaling below reaches every later step.
  const TLeastSquaresProblem problem = Problem(c);
  const auto minimise = [&] {
    const TMinimum minimum = Minimise(problem, x);
    result.iterations += minimum.iterations;
    return minimum.converged;
  };
  bool converged = minimise();
  const bool bothQuantities = result.resistivityPoints > 0 && result.hallPoints > 0;
  const bool anyUnweighted = (result.resistivityPoints > 0 && !result.resistivityWeighted) ||
                             (result.hallPoints > 0 && !result.hallWeighted);
  const auto rescale = [&] {
    Residuals(c, x, f);
    if (result.resistivityPoints > 0 && !result.resistivityWeighted)
      SigmaFromScatter(c, f, false, static_cast<int>(p), 1e-12, result.lnResistivitySigma);
    if (result.hallPoints > 0 && !result.hallWeighted)
      SigmaFromScatter(c, f, true, static_cast<int>(p), 1e-12 * result.hallSigma, result.hallSigma);
  };
  if (anyUnweighted) {
    rescale();
    // With both quantities the new weights move the minimum: fit again from where the first ended.
    if (bothQuantities) {
      converged = minimise();
      rescale();
    }
  }
  const bool solves = Residuals(c, x, f);
  result.chiSquared = SumOfSquares(f);
  Apply(c, x, result.fitted, result.fittedModel);
  for (std::size_t i = 0; i < n; ++i) {
    const double r = f[i] * c.sigma[i];
    (c.isHall[i] ? result.hallResiduals : result.resistivityResiduals).push_back(r);
  }

  std::vector<TFreeParameter> free;
  for (std::size_t j = 0; j < p; ++j) {
    const P parameter = result.parameters[j];
    const double value = FromInternal(parameter, x[j]);
    const TScale scale = ScaleOf(parameter);
    free.push_back({value, ToInternal(parameter, value), c.ranges[j], scale == TScale::Log,
                    scale == TScale::MilliElectronVolt ? 1e-3 : 1.0});
  }
  KeepReadOff(result, ReadOff(free, Linearise(problem, x), 1.0, result.openNotes));
  FindTransportOutliers(data, c, &f, result);

  SetFitOutcome(result, solves, converged);
  if (result.status != TFitStatus::Fitted) {
    result.fitted = request.start;
    result.fittedModel = request.model;
  } else {
    // To the digits the fit is given with, so that every caller makes the same fitted calculation.
    for (std::size_t j = 0; j < p; ++j)
      SetTransportParameter(result.parameters[j], FitDigits(result.values[j]), result.fitted,
                            result.fittedModel);
  }
  return result;
}

double FitDigits(double value) {
  if (!std::isfinite(value)) return value;
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.7g", value);
  return std::strtod(buffer, nullptr);
}

}  // namespace pnj
