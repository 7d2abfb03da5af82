#include "lab/least_squares.h"

// linear_algebra.h first: it sets how Eigen is built before any Eigen header is read.
#include "lab/linear_algebra.h"

// Boost.Math in double only: no long double function of the C library is linked (MinGW's would be,
// and its digits differ from glibc's).
#define BOOST_MATH_NO_LONG_DOUBLE_MATH_FUNCTIONS
#include <Eigen/SVD>
#include <boost/math/distributions/chi_squared.hpp>
#include <unsupported/Eigen/NonLinearOptimization>

#include <algorithm>
#include <cmath>
#include <limits>

#include "lab/jacobian_rank.h"

namespace pnj {
namespace {

// The driver stops where the last step moved every parameter by less than kStepTolerance of its value
// (plus kStepTolerance²), or where the scaled gradient max |gᵢ| max(|xᵢ|, 1) is below kGradientTolerance
// times max(½|f|², 1); or after kMaxIterations steps, unconverged.
constexpr double kStepTolerance = 1e-10;
constexpr double kGradientTolerance = 1e-10;
constexpr int kMaxIterations = 200;

// The residuals and their Jacobian as lmder asks for them. The Jacobian at the point a step ended is
// computed once: for the convergence test, and again by lmder for its next step.
class TFunctor {
 public:
  using Scalar = double;
  using InputType = TVector;
  using ValueType = TVector;
  using JacobianType = TMatrix;
  enum { InputsAtCompileTime = Eigen::Dynamic, ValuesAtCompileTime = Eigen::Dynamic };

  explicit TFunctor(const TLeastSquaresProblem& problem) : problem_(problem) {}
  int values() const { return static_cast<int>(problem_.rows); }
  // A failing model leaves a large residual where it fails: the minimiser steps away from there.
  int operator()(const TVector& x, TVector& f) const {
    problem_.residuals(x, f);
    return 0;
  }
  int df(const TVector& x, TMatrix& J) {
    if (!(known_ && x == x_)) {
      x_ = x;
      Jacobian(problem_, x_, J_);
      known_ = true;
    }
    J = J_;
    return 0;
  }

 private:
  const TLeastSquaresProblem& problem_;
  bool known_ = false;
  TVector x_;
  TMatrix J_;
};

bool StepConverged(const TVector& step, const TVector& x) {
  for (Eigen::Index i = 0; i < x.size(); ++i)
    if (!(std::fabs(step[i]) < kStepTolerance * kStepTolerance + kStepTolerance * std::fabs(x[i])))
      return false;
  return true;
}

bool GradientConverged(TFunctor& functor, const TVector& x, const TVector& f) {
  TMatrix J;
  functor.df(x, J);
  const TVector g = J.transpose() * f;
  double largest = 0;
  for (Eigen::Index i = 0; i < x.size(); ++i)
    largest = std::max(largest, std::fabs(g[i]) * std::max(std::fabs(x[i]), 1.0));
  return largest <= kGradientTolerance * std::max(0.5 * SumOfSquares(f), 1.0);
}

}  // namespace

TMinimum Minimise(const TLeastSquaresProblem& problem, TVector& x) {
  namespace Lm = Eigen::LevenbergMarquardtSpace;
  TFunctor functor(problem);
  Eigen::LevenbergMarquardt<TFunctor> lm(functor);
  // lmder's own tolerances off (but for exact zeros): the tests above decide. Its remaining stops say no
  // step can make progress in double precision.
  lm.parameters.ftol = 0;
  lm.parameters.xtol = 0;
  lm.parameters.gtol = 0;
  lm.parameters.maxfev = std::numeric_limits<int>::max();
  TMinimum minimum;
  Lm::Status status = lm.minimizeInit(x);
  if (status == Lm::ImproperInputParameters) return minimum;
  while (minimum.iterations < kMaxIterations) {
    const TVector before = x;
    status = lm.minimizeOneStep(x);
    ++minimum.iterations;
    if (status != Lm::Running) break;
    if (StepConverged(x - before, x) || GradientConverged(functor, x, lm.fvec)) {
      minimum.converged = true;
      return minimum;
    }
  }
  switch (status) {
    case Lm::RelativeReductionTooSmall:  // exact zeros: a perfect fit, or a step of nothing
    case Lm::RelativeErrorTooSmall:
    case Lm::RelativeErrorAndReductionTooSmall:
    case Lm::CosinusTooSmall:
    case Lm::FtolTooSmall:  // no step makes progress in double precision: the minimum, as near as it gets
    case Lm::XtolTooSmall:
    case Lm::GtolTooSmall:
      minimum.converged = true;
      break;
    default:
      break;
  }
  return minimum;
}

void Jacobian(const TLeastSquaresProblem& problem, const TVector& x, TMatrix& J) {
  const Eigen::Index n = static_cast<Eigen::Index>(problem.rows), p = x.size();
  J.resize(n, p);
  TVector xs = x, up(n), down(n);
  for (Eigen::Index j = 0; j < p; ++j) {
    const double h = problem.steps[static_cast<std::size_t>(j)];
    xs = x;
    xs[j] = x[j] + h;
    problem.residuals(xs, up);
    xs[j] = x[j] - h;
    problem.residuals(xs, down);
    for (Eigen::Index i = 0; i < n; ++i) J(i, j) = (up[i] - down[i]) / (2 * h);
  }
}

TLinearisation Linearise(const TLeastSquaresProblem& problem, const TVector& x) {
  TMatrix J;
  Jacobian(problem, x, J);
  TLinearisation linear{UnseenParameters(J), TMatrix::Zero(x.size(), x.size())};
  // (JᵀJ)⁻¹ = V S⁻² Vᵀ; a direction of no slope at all adds nothing (the rank check names it open).
  const Eigen::JacobiSVD<TMatrix> svd(J, Eigen::ComputeFullV);
  const TVector& s = svd.singularValues();
  const TMatrix& V = svd.matrixV();
  for (Eigen::Index k = 0; k < s.size(); ++k)
    if (s[k] > 0) linear.covariance += V.col(k) * V.col(k).transpose() / (s[k] * s[k]);
  return linear;
}

double SumOfSquares(const TVector& f) {
  double sum = 0;
  for (Eigen::Index i = 0; i < f.size(); ++i) sum += f[i] * f[i];
  return sum;
}

double ChiSquaredUpperTail(double chiSquared, int dof) {
  namespace policies = boost::math::policies;
  // In double throughout (no long double: its width differs between platforms), NaN for what has no tail.
  using TPolicy =
      policies::policy<policies::promote_double<false>, policies::domain_error<policies::ignore_error>,
                       policies::overflow_error<policies::ignore_error>,
                       policies::evaluation_error<policies::ignore_error>>;
  if (!(dof > 0) || std::isnan(chiSquared)) return std::numeric_limits<double>::quiet_NaN();
  if (chiSquared <= 0) return 1.0;
  if (std::isinf(chiSquared)) return 0.0;
  return boost::math::cdf(
      boost::math::complement(boost::math::chi_squared_distribution<double, TPolicy>(dof), chiSquared));
}

TSpread Spread(const TMatrix& covariance, double scale) {
  const Eigen::Index p = covariance.rows();
  TSpread spread;
  spread.sigma.resize(static_cast<std::size_t>(p));
  for (Eigen::Index j = 0; j < p; ++j) spread.sigma[j] = std::sqrt(covariance(j, j) * scale);
  spread.correlations.assign(p, std::vector<double>(p, 0));
  for (Eigen::Index i = 0; i < p; ++i)
    for (Eigen::Index j = 0; j < p; ++j)
      spread.correlations[i][j] =
          i == j ? 1.0 : covariance(i, j) * scale / (spread.sigma[i] * spread.sigma[j]);
  return spread;
}

bool AtBound(int j, double value, const TParameterRange& range, std::vector<TOpenNote>& notes) {
  const bool atLow = value <= range.low, atHigh = value >= range.high;
  if (!atLow && !atHigh) return false;
  TOpenNote note;
  note.parameter = j;
  note.reason = TOpenReason::AtBound;
  note.bound = atHigh ? range.high : range.low;
  note.range = range;
  notes.push_back(note);
  return true;
}

TReadOff ReadOff(const std::vector<TFreeParameter>& parameters, const TLinearisation& linear, double scale,
                 std::vector<TOpenNote>& notes) {
  TSpread spread = Spread(linear.covariance, scale);
  TReadOff read;
  read.open.resize(parameters.size());
  for (std::size_t j = 0; j < parameters.size(); ++j) {
    const TFreeParameter& p = parameters[j];
    const double sigma = spread.sigma[j];
    bool open = AtBound(static_cast<int>(j), p.value, p.range, notes);
    open = open || linear.unseen[j] || !std::isfinite(sigma);
    // A logarithm's 2σ interval spans more than a factor of 10 either way; a linear value's reaches zero
    // (or a whole unit, for values below 1).
    if (p.logarithmic)
      open = open || sigma > kMaxLogUncertainty;
    else
      open = open || 2 * sigma > std::max(std::fabs(p.internal), 1.0);
    read.open[j] = open;
    read.values.push_back(p.value);
    // To first order σ_v = v σ_ln v for a logarithm.
    read.uncertainties.push_back(p.logarithmic ? p.value * sigma : p.unit * sigma);
  }
  read.correlations = std::move(spread.correlations);
  return read;
}

void OpenCorrelated(const std::vector<std::vector<double>>& correlations, std::vector<bool>& open,
                    std::vector<TOpenNote>& notes) {
  for (const TOpenNote& note : CorrelationNotes(correlations)) {
    if (open[note.parameter] && open[note.partner]) continue;  // already open, for a plainer reason
    notes.push_back(note);
    open[note.parameter] = open[note.partner] = true;
  }
}

}  // namespace pnj
