#pragma once

#include <optional>
#include <string>

#include "core/calculation.h"
#include "core/number_text.h"
#include "lab/activation_slope.h"
#include "lab/density_data.h"
#include "lab/density_fit.h"

// A fit and a slope of measured data as text lines ("# " in front, above a table or CSV) and as JSON.
namespace pnj {

// The "# " lines above a table or CSV, in language: "# data: FILE, 25 points of n (cm^-3)"; the fit's
// values ± σ, correlations, χ²/dof and points used, or what it could not determine, with the hint; the
// slope. A fit that gave no values is told on standard error too.
std::string FitLines(const TFitResult& fit, const TMeasuredData& data,
                     TLanguage language = MessageLanguage());
std::string SlopeLines(const TSlopeResult& slope, const TMeasuredData& data, double t1, double t2,
                       TLanguage language = MessageLanguage());
std::string DataLine(const TMeasuredData& data, TLanguage language = MessageLanguage());
// A "# data:" line (ending in a newline) with what the reader understood beyond the plain case at its end,
// then one "# line 8: R_H empty, point skipped" line per point left out.
std::string WithReading(const std::string& dataLine, const TDataReading& reading,
                        TLanguage language = MessageLanguage());
// A slope's range of temperatures: "20 to 40 K", "20〜40 K".
std::string SlopeRangeText(double t1, double t2, TLanguage language = MessageLanguage());

// {"data": ..., "fit": ... or null, "slope": ... or null, "calculations": [the fitted one] or []}; the
// fit's and the slope's "status" is the stable key of lab/fit_outcome.h, their prose in the messages'
// language.
std::string MeasuredJson(const TMeasuredData& data, const TFitResult* fit, const TSlopeResult* slope,
                         double t1, double t2, const std::optional<TCalculation>& fitted,
                         const TInputTexts& texts);

}  // namespace pnj
