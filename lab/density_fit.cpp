#include "lab/density_fit.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "core/double_math.h"
#include "core/model_solver.h"
#include "lab/least_squares.h"

namespace pnj {
namespace {

bool IsDensity(TFitParameter p) {
  return p == TFitParameter::DonorDensity || p == TFitParameter::AcceptorDensity ||
         p == TFitParameter::HallFactor;
}

struct TContext {
  const TMeasuredData* data;
  const TFitRequest* request;
  std::vector<TFitParameter> parameters;
  std::vector<int> used;
  std::vector<double> logDensity;  // ln of the measured density at the data's r_H
  std::vector<double> sigma;       // σ of ln n, 1 when unweighted
};

// The fit works in ln N and ln r_H (densities span decades and stay positive) and in meV for depths.
double ToInternal(TFitParameter p, double value) {
  return IsDensity(p) ? LogarithmOfDouble(value) : value;
}
double FromInternal(TFitParameter p, double x) {
  return IsDensity(p) ? ExponentialOfDouble(x) : x;
}

void Apply(const TContext& c, const TVector& x, TDopingInput& input, double& hallFactor) {
  input = c.request->start;
  hallFactor = c.data->hallFactor;
  for (std::size_t i = 0; i < c.parameters.size(); ++i) {
    const double value = FromInternal(c.parameters[i], x[i]);
    switch (c.parameters[i]) {
      case TFitParameter::DonorDepth:
        input.donorDepthMeV = value;
        break;
      case TFitParameter::DonorDensity:
        input.donorDensity = value;
        break;
      case TFitParameter::AcceptorDepth:
        input.acceptorDepthMeV = value;
        break;
      case TFitParameter::AcceptorDensity:
        input.acceptorDensity = value;
        break;
      case TFitParameter::HallFactor:
        hallFactor = value;
        break;
    }
  }
}

// Residuals (ln n_meas - ln n_model)/σ; false when the model fails somewhere.
bool Residuals(const TContext& c, const TVector& x, TVector& f) {
  TDopingInput input;
  double hallFactor;
  Apply(c, x, input, hallFactor);
  // A measured R_H gives n = r_H/(q|R_H|): another r_H scales every measured density alike.
  const double hallShift = LogarithmOfDouble(hallFactor) - LogarithmOfDouble(c.data->hallFactor);
  bool ok = true;
  for (std::size_t i = 0; i < c.used.size(); ++i) {
    const double model =
        ModelDensity(c.data->points[c.used[i]].temperature, input, c.request->model, c.data->carrier);
    double r = (c.logDensity[i] + hallShift - LogarithmOfDouble(model)) / c.sigma[i];
    if (!std::isfinite(r)) {
      r = kFailedResidual;
      ok = false;
    }
    f[i] = r;
  }
  return ok;
}

// Central differences with steps far above the solver's relative tolerance of 1e-10, so its rounding
// does not show in the slopes: 1e-3 meV for a depth, 1e-4 in ln N.
TLeastSquaresProblem Problem(const TContext& c) {
  TLeastSquaresProblem problem;
  problem.rows = c.used.size();
  for (TFitParameter p : c.parameters) problem.steps.push_back(IsDensity(p) ? 1e-4 : 1e-3);
  problem.residuals = [&c](const TVector& x, TVector& f) { return Residuals(c, x, f); };
  return problem;
}

void FindDensityOutliers(const TMeasuredData& data, const TContext& c, const TVector* f, bool weighted,
                         TFitResult& result) {
  TOutlierSeries series;
  series.quantity = data.quantity == TMeasuredQuantity::HallCoefficient ? "R_H"
                    : data.carrier == TMeasuredCarrier::Electrons       ? "n"
                                                                        : "p";
  series.weighted = weighted;
  for (std::size_t i = 0; i < c.used.size(); ++i) {
    const TMeasuredPoint& p = data.points[c.used[i]];
    AddOutlierValue(series, c.used[i], p.line, p.temperature, p.density, f ? &(*f)[i] : nullptr);
  }
  result.outliers = FindOutliers(series);
}

}  // namespace

TParameterRange FitParameterRange(TFitParameter parameter) {
  switch (parameter) {
    case TFitParameter::DonorDepth:
    case TFitParameter::AcceptorDepth:
      return {0.1, 1000};
    case TFitParameter::DonorDensity:
    case TFitParameter::AcceptorDensity:
      return {std::numeric_limits<double>::min(), std::numeric_limits<double>::infinity()};
    case TFitParameter::HallFactor:
      return {0.5, 2.5};
  }
  return {0, 0};
}

const char* FitParameterUnitText(TFitParameter parameter) {
  switch (parameter) {
    case TFitParameter::DonorDepth:
    case TFitParameter::AcceptorDepth:
      return " meV";
    case TFitParameter::DonorDensity:
    case TFitParameter::AcceptorDensity:
      return " cm⁻³";
    case TFitParameter::HallFactor:
      break;
  }
  return "";
}

double FittedValue(TFitParameter parameter, const TFitResult& fit) {
  switch (parameter) {
    case TFitParameter::DonorDepth:
      return fit.fitted.donorDepthMeV;
    case TFitParameter::DonorDensity:
      return fit.fitted.donorDensity;
    case TFitParameter::AcceptorDepth:
      return fit.fitted.acceptorDepthMeV;
    case TFitParameter::AcceptorDensity:
      return fit.fitted.acceptorDensity;
    case TFitParameter::HallFactor:
      break;
  }
  return fit.hallFactor;
}

const char* FitParameterName(TFitParameter parameter) {
  static constexpr const char* kNames[] = {"ΔEd1", "Nd1", "ΔEa1", "Na1", "r_H"};
  return kNames[static_cast<int>(parameter)];
}

const char* FitParameterKey(TFitParameter parameter) {
  static constexpr const char* kKeys[] = {"ed", "nd", "ea", "na", "rh"};
  return kKeys[static_cast<int>(parameter)];
}

double ModelDensity(double temperature, const TDopingInput& input, const TModel& model,
                    TMeasuredCarrier carrier) {
  // The general solver for every model: its relative stopping rule keeps ln n exact to about 1e-10,
  // where the fixed model's absolute residual of 1e10 cm^-3 would blur freeze-out densities.
  try {
    const TCarrierState state = SolveFermiLevelForModel(temperature, input, model);
    return carrier == TMeasuredCarrier::Electrons ? state.electrons : state.holes;
  } catch (const std::exception&) {
    return std::numeric_limits<double>::quiet_NaN();
  }
}

double ScatterSigma(const TFitResult& result) {
  if (result.weighted || result.degreesOfFreedom <= 0) return std::numeric_limits<double>::quiet_NaN();
  return std::sqrt(ReducedChiSquared(result));
}

double ReportedChiSquared(const TFitResult& result) {
  return result.weighted || result.degreesOfFreedom <= 0 ? result.chiSquared : result.degreesOfFreedom;
}

double ReportedReducedChiSquared(const TFitResult& result) {
  return result.weighted || result.degreesOfFreedom <= 0 ? ReducedChiSquared(result) : 1.0;
}

double ChiSquaredProbability(const TFitResult& result) {
  return ChiSquaredProbability(result.chiSquared, result.degreesOfFreedom, result.weighted);
}

TFitResult FitMeasuredData(const TMeasuredData& data, const TFitRequest& request) {
  TFitResult result;
  result.fitted = request.start;
  result.hallFactor = data.hallFactor;
  if (!TakeFreeParameters(result, request.free)) return result;
  if (request.free[static_cast<int>(TFitParameter::HallFactor)] &&
      data.quantity != TMeasuredQuantity::HallCoefficient) {
    result.status = TFitStatus::HallFactorNeedsRH;
    return result;
  }
  TContext c{&data, &request, result.parameters, {}, {}, {}};
  const bool anyUncertainty = std::any_of(data.points.begin(), data.points.end(),
                                          [](const TMeasuredPoint& p) { return p.uncertainty > 0; });
  for (std::size_t i = 0; i < data.points.size(); ++i) {
    const TMeasuredPoint& point = data.points[i];
    if (!InFitRange(point.temperature)) continue;
    if (anyUncertainty && !(point.uncertainty > 0)) continue;
    if (LeftOut(point.line, request.excludedLines, result.excludedLines)) continue;
    c.used.push_back(static_cast<int>(i));
    c.logDensity.push_back(LogarithmOfDouble(point.density));
    c.sigma.push_back(anyUncertainty ? point.uncertainty / point.density : 1.0);
  }
  result.weighted = anyUncertainty;
  result.usedPoints = c.used;
  result.pointsUsed = static_cast<int>(c.used.size());
  const std::size_t n = c.used.size(), p = result.parameters.size();
  result.degreesOfFreedom = static_cast<int>(n) - static_cast<int>(p);
  if (n <= p) {
    FindDensityOutliers(data, c, nullptr, anyUncertainty, result);
    result.status = TFitStatus::TooFewPoints;
    return result;
  }

  TVector x(static_cast<Eigen::Index>(p));
  for (std::size_t j = 0; j < p; ++j) {
    double start = 0;
    switch (result.parameters[j]) {
      case TFitParameter::DonorDepth:
        start = request.start.donorDepthMeV;
        break;
      case TFitParameter::DonorDensity:
        start = request.start.donorDensity > 0 ? request.start.donorDensity : 1e15;
        break;
      case TFitParameter::AcceptorDepth:
        start = request.start.acceptorDepthMeV;
        break;
      case TFitParameter::AcceptorDensity:
        // No acceptors to start from: a tenth of the donors, so that ln Na can move either way.
        start = request.start.acceptorDensity > 0 ? request.start.acceptorDensity
                                                  : std::max(request.start.donorDensity, 1e12) * 0.1;
        break;
      case TFitParameter::HallFactor:
        start = data.hallFactor;
        break;
    }
    x[j] = ToInternal(result.parameters[j], start);
  }

  TVector f(static_cast<Eigen::Index>(n));
  if (!Residuals(c, x, f)) {
    FindDensityOutliers(data, c, nullptr, anyUncertainty, result);
    result.status = TFitStatus::ModelFails;
    return result;
  }

  const TLeastSquaresProblem problem = Problem(c);
  const TMinimum minimum = Minimise(problem, x);
  result.iterations = minimum.iterations;
  const bool solves = Residuals(c, x, f);
  result.chiSquared = SumOfSquares(f);

  Apply(c, x, result.fitted, result.hallFactor);
  for (std::size_t i = 0; i < n; ++i) result.residuals.push_back(f[i] * c.sigma[i]);

  // Without given uncertainties, the scatter about the fit estimates them: s² = χ²/dof.
  const double scale = result.weighted ? 1.0 : result.chiSquared / result.degreesOfFreedom;
  std::vector<TFreeParameter> free;
  for (std::size_t j = 0; j < p; ++j) {
    const TFitParameter parameter = result.parameters[j];
    const double value = FromInternal(parameter, x[j]);
    free.push_back({value, value, FitParameterRange(parameter), IsDensity(parameter), 1.0});
  }
  KeepReadOff(result, ReadOff(free, Linearise(problem, x), scale, result.openNotes));
  FindDensityOutliers(data, c, &f, anyUncertainty, result);

  SetFitOutcome(result, solves, minimum.converged);
  if (result.status != TFitStatus::Fitted) {
    result.fitted = request.start;
    result.hallFactor = data.hallFactor;
  }
  return result;
}

namespace {

// Freeze-out, where depths and compensation show, lies below about 100 K for shallow dopants.
bool FreezeOutHelps(const TFitResult& result, const TMeasuredData& data) {
  const auto needs = [&](TFitParameter p) {
    return std::find(result.undetermined.begin(), result.undetermined.end(), p) != result.undetermined.end();
  };
  return (needs(TFitParameter::DonorDepth) || needs(TFitParameter::AcceptorDensity) ||
          needs(TFitParameter::AcceptorDepth)) &&
         std::count_if(data.points.begin(), data.points.end(),
                       [](const TMeasuredPoint& p) { return p.temperature < 100; }) < 3;
}

}  // namespace

std::string FitHint(const TFitResult& result, const TMeasuredData& data, TLanguage language) {
  if (result.undetermined.empty()) return {};
  const TPointsWhere where =
      FreezeOutHelps(result, data) ? TPointsWhere{"100 K より下の", " below 100 K"} : TPointsWhere{};
  return FitReasons(result, FitParameterName, language) +
         FixOrAddPoints(result.undetermined, FitParameterName, where, language);
}

}  // namespace pnj
