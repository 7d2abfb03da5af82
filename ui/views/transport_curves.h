#pragma once

#include <utility>
#include <vector>

#include "core/calculation.h"

// What the page "輸送特性" draws of one calculation, worked out without Qt: log10 ρ and log10 |R_H| against
// T or 1000/T, |R_H| cut into runs of one sign so that the page can mark the sign by the line's style.
namespace pnj {

using TCurvePoints = std::vector<std::pair<double, double>>;

struct TTransportCurves {
  TCurvePoints resistivity;                // (x, log10 ρ[Ω cm]), rows with carriers only
  std::vector<TCurvePoints> positiveHall;  // (x, log10 R_H[cm³/C]) runs where R_H > 0 (holes lead)
  std::vector<TCurvePoints> negativeHall;  // (x, log10 |R_H|) runs where R_H < 0
};

// x is T in K, or 1000/T when inverseTemperature.
TTransportCurves TransportCurves(const TCalculation& calculation, bool inverseTemperature);

}  // namespace pnj
