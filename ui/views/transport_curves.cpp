#include "ui/views/transport_curves.h"

#include <cmath>

#include "core/transport.h"

namespace pnj {

TTransportCurves TransportCurves(const TCalculation& calculation, bool inverseTemperature) {
  TTransportCurves curves;
  const std::vector<TTransport> transport = ComputeTransport(calculation);
  int lastSign = 0;  // of the run being drawn; 0 before the first or after a row without carriers
  for (std::size_t k = 0; k < transport.size(); ++k) {
    const TResultRow& row = calculation.rows[k];
    const double x = inverseTemperature ? row.x : row.temperature;
    const TTransport& t = transport[k];
    if (std::isfinite(t.resistivity) && t.resistivity > 0)
      curves.resistivity.push_back({x, std::log10(t.resistivity)});
    const double hall = t.hallCoefficient;
    const int sign = hall > 0 ? 1 : hall < 0 ? -1 : 0;
    if (sign == 0 || !std::isfinite(hall)) {
      lastSign = 0;
      continue;
    }
    std::vector<TCurvePoints>& runs = sign > 0 ? curves.positiveHall : curves.negativeHall;
    if (sign != lastSign) runs.emplace_back();
    runs.back().push_back({x, std::log10(std::fabs(hall))});
    lastSign = sign;
  }
  return curves;
}

}  // namespace pnj
