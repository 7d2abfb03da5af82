#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "core/double_math.h"
#include "lab/fit_checks.h"
#include "lab/linear_algebra.h"
#include "lab/measured_fit.h"

// The Levenberg–Marquardt driver both fits of measured data share: each brings its residuals and its
// parameters' finite-difference steps; the driver minimises, linearises at the solution and reads off
// what the data determine.
namespace pnj {

struct TLeastSquaresProblem {
  std::size_t rows = 0;       // residuals
  std::vector<double> steps;  // central-difference step per parameter, in the fit's internal units
  // Fills f at x; false when the model fails somewhere (f then holds a large residual there).
  std::function<bool(const TVector& x, TVector& f)> residuals;
};

struct TMinimum {
  bool converged = false;  // the driver stopped at its tolerances or where no step makes progress
  int iterations = 0;
};

// Levenberg–Marquardt (MINPACK's lmder, as Eigen carries it) from x, which it leaves at the solution.
TMinimum Minimise(const TLeastSquaresProblem& problem, TVector& x);

// The Jacobian by central differences at x.
void Jacobian(const TLeastSquaresProblem& problem, const TVector& x, TMatrix& J);

// The Jacobian where the fit ended, afresh: which parameters it cannot see, and the covariance (JᵀJ)⁻¹.
struct TLinearisation {
  std::vector<bool> unseen;
  TMatrix covariance;
};
TLinearisation Linearise(const TLeastSquaresProblem& problem, const TVector& x);

double SumOfSquares(const TVector& f);

// The probability that χ² of dof degrees of freedom comes out at least chiSquared: its upper tail.
double ChiSquaredUpperTail(double chiSquared, int dof);

// Standard uncertainties and correlations from the covariance times scale (s² of an unweighted fit, or 1).
struct TSpread {
  std::vector<double> sigma;
  std::vector<std::vector<double>> correlations;
};
TSpread Spread(const TMatrix& covariance, double scale);

// True, with a note, when the data push parameter j to an edge of its physical range or past it: within the
// range, the best value is the edge, which is no result.
bool AtBound(int j, double value, const TParameterRange& range, std::vector<TOpenNote>& notes);

// Beyond this standard uncertainty of a logarithm a value says nothing: its 2σ interval spans more than a
// factor of 10 either way.
inline const double kMaxLogUncertainty = LogarithmOfDouble(10.0) / 2;

// One free parameter where the fit ended.
struct TFreeParameter {
  double value = 0;          // in the user's units
  double internal = 0;       // as the driver moves it
  TParameterRange range;     // its physical range, in the user's units
  bool logarithmic = false;  // the driver moves its logarithm
  double unit = 1;           // else: user units per internal unit
};

// What the data determine, from the linearisation at the end and s² (scale): each parameter's value and
// standard uncertainty, the correlations, and which are open (at a bound, unseen, correlated, or so
// uncertain that the value says nothing), with notes why.
struct TReadOff {
  std::vector<double> values;
  std::vector<double> uncertainties;
  std::vector<std::vector<double>> correlations;
  std::vector<bool> open;
};
TReadOff ReadOff(const std::vector<TFreeParameter>& parameters, const TLinearisation& linear, double scale,
                 std::vector<TOpenNote>& notes);

// A pair that moves together: the data fix only a combination, neither value is a result. Marks both open
// and notes why, unless both were open already for a plainer reason.
void OpenCorrelated(const std::vector<std::vector<double>>& correlations, std::vector<bool>& open,
                    std::vector<TOpenNote>& notes);

// The read-off into the fit's result, with correlated pairs opened (OpenCorrelated) and the open
// parameters named undetermined.
template <class TParameter>
void KeepReadOff(TFitResultOf<TParameter>& result, TReadOff read) {
  result.values = std::move(read.values);
  result.uncertainties = std::move(read.uncertainties);
  result.correlations = std::move(read.correlations);
  OpenCorrelated(result.correlations, read.open, result.openNotes);
  for (std::size_t j = 0; j < result.parameters.size(); ++j)
    if (read.open[j]) result.undetermined.push_back(result.parameters[j]);
}

}  // namespace pnj
