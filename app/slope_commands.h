#pragma once

#include "app/run_report.h"
#include "workspace/workspace.h"

// The slope commands on measured data: a straight line through ln(y T^-a) against 1/kT over a range of
// temperatures, for the densities' activation energy and for σ's intrinsic slope. The range is
// [min(t1, t2), max(t1, t2)] in K; what the slope means is judged against a doping, the fitted one when
// the workspace's fit converged (it holds what the data say), else the one given. The workspace stays as
// it was; nothing without data.
namespace pnj {

// The activation energy of the measured densities (lab/activation_slope.h), in the report's slope.
TRunReport ActivationSlopeCommand(const TWorkspace& workspace, const TDopingInput& doping, double t1,
                                  double t2);
// The same, the doping read from the texts as the calculate command reads them, only when no converged
// fit gives it: a text that does not convert is then the report's error.
TRunReport ActivationSlopeCommand(const TWorkspace& workspace, const TInputTexts& doping, double t1,
                                  double t2);

// The intrinsic slope of the transport data's σ (lab/conductivity_slope.h), in the report's
// conductivitySlope; with the transport fit's fitted model when it converged, else the workspace's.
TRunReport ConductivitySlopeCommand(const TWorkspace& workspace, const TDopingInput& doping, double t1,
                                    double t2);
TRunReport ConductivitySlopeCommand(const TWorkspace& workspace, const TInputTexts& doping, double t1,
                                    double t2);

}  // namespace pnj
