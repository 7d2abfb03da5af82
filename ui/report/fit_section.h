#pragma once

#include <optional>

#include "ui/report/lab_report.h"
#include "workspace/workspace.h"

namespace pnj {

// The lab report's part on the workspace's measured data and their fit: where the data came from, the
// free and fixed parameters, the fit's values with uncertainties, χ²/dof and correlations as the
// measurement page prints them (or what the data leave undetermined, with the hint), the chart with its
// residuals, and the data table. None without both data and a fit.
std::optional<TReportSection> FitReportSection(const TWorkspace& workspace, const TReportChart& chart);

}  // namespace pnj
