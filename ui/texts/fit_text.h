#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include "core/model.h"
#include "lab/density_data.h"
#include "lab/density_fit.h"

// A fit of measured data in words, as the measurement page and the lab report both print it.
namespace pnj {

struct TFitText {
  // Fitted: the points used and χ²/dof, how σ was found when the data had none, and each value ± σ.
  // Undetermined: the parameters left open, then the hint. Otherwise why there is no fit.
  QStringList lines;
  QStringList correlationRows;  // "+1.00 -0.85 " per free parameter; none for a single one
};

TFitText FitText(const TFitResult& fit, const TMeasuredData& data);

// "χ² が大きすぎます (確率 …): …" when a weighted fit's χ² has a chance below kImprobableChiSquared; empty
// otherwise, NaN (an unweighted fit) included. Both fits' texts say it alike.
QString ImprobableChiSquaredText(double probability);

// Above a fit's result: "モデル: Ge、ボルツマン統計" for the model it used, or for the fixed model (Eg 1.12
// eV at every T, a material of no one's sample) a warning in its place; and "古くなっています" when the
// window's model has changed since. Both fits' texts say it alike.
QStringList FitModelLines(const TModel& fitted, const TModel& current);

// value with digits significant digits in %g's form, as the fit texts print their numbers.
QString SignificantText(double value, int digits);

// " meV", " cm⁻³" or "" (r_H).
QString FitParameterUnit(TFitParameter parameter);

}  // namespace pnj
