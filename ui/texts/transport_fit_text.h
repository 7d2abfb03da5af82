#pragma once

#include <QtCore/QString>

#include <optional>

#include "core/calculation.h"
#include "lab/conductivity_slope.h"
#include "lab/transport_data.h"
#include "lab/transport_fit.h"

// The transport fit window's results in words, in the window's language.
namespace pnj {

// "%1: ρ %2 点、R_H %3 点": what was read.
QString TransportDataText(const TTransportData& data);

// Fitted: each value ± σ, χ²/dof, the improbable-χ² line of the density fit when it applies, and the
// fitted calculation's sign-reversal temperature; otherwise what could not be determined, or why there
// is no fit.
QString TransportFitText(const TTransportFitResult& fit, const std::optional<TCalculation>& fitted);

// The conductivity slope with the numbers the command line's --slope prints ("E_A = 354.03 ± 4.7 meV",
// "Eg(0) ≈ 2 (E_A + α kT) = … eV" only where the slope gives it) and what it means.
QString ConductivitySlopeText(const TConductivitySlope& slope);

}  // namespace pnj
