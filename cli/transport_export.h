#pragma once

#include <optional>
#include <string>

#include "core/calculation.h"
#include "lab/conductivity_slope.h"
#include "lab/transport_data.h"
#include "lab/transport_fit.h"

// A transport fit and the conductivity slope as text lines ("# " in front, above a table or CSV) and as
// JSON, as cli/fit_export.h does for densities.
namespace pnj {

// The lines are in language.
// "# data: FILE, 30 points: rho 30 (Ohm cm), R_H 30 (cm^3/C); T read in degC" and the geometry used.
std::string TransportDataLine(const TTransportData& data, const TTransportReadOptions& read,
                              TLanguage language = MessageLanguage());
// The fit's values ± σ, correlations, χ²/dof, values used and the σ of each quantity; or what it could
// not determine, with the hint; and the fitted model's sign-reversal temperature when it has one.
std::string TransportFitLines(const TTransportFitResult& fit, const std::optional<double>& reversal,
                              TLanguage language = MessageLanguage());
std::string ConductivitySlopeLines(const TConductivitySlope& slope, double t1, double t2,
                                   TLanguage language = MessageLanguage());

// {"data": ..., "fit": ... or null, "slope": ... or null, "calculations": [the fitted one] or []}; the
// "status" keys as in cli/fit_export.h.
std::string TransportJson(const TTransportData& data, const TTransportFitResult* fit,
                          const std::optional<double>& reversal, const TConductivitySlope* slope, double t1,
                          double t2, const std::optional<TCalculation>& fitted, const TInputTexts& texts);

}  // namespace pnj
