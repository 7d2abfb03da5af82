#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/calculation.h"
#include "core/message_language.h"
#include "core/mobility_limits.h"
#include "core/model.h"
#include "lab/density_data.h"
#include "lab/density_fit.h"
#include "lab/transport_fit.h"

// The fits' results in words, as the desktop's measurement page and transport fit window print them
// (their Japanese, and the English of the desktop's translation), for the page's lab.
namespace pnj::web {

// "モデル: Ge、ボルツマン統計", or the fixed model's warning, one line.
std::string FitModelLine(const TModel& model, TLanguage language);

// The density fit: points and χ²/dof, each value ± σ, the correlations; or what is left open and the hint.
std::string DensityFitText(const TFitResult& fit, const TMeasuredData& data, TLanguage language);

// The transport fit: each value ± σ, χ²/dof, and the fitted calculation's sign reversal; or why none.
std::string TransportFitText(const TTransportFitResult& fit, const std::optional<TCalculation>& fitted,
                             TLanguage language);

// "R_H の符号反転: 378.4 K (105.2 °C)" and "R_H changes sign at 378.4 K (105.2 °C)".
std::string ReversalText(double temperature, TLanguage language);

// Where the mobility model stops holding, one line each, as the desktop's transport page says them.
std::vector<std::string> MobilityNotes(const TMobilityLimits& limits, TLanguage language);

}  // namespace pnj::web
