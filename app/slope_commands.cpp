#include "app/slope_commands.h"

#include <optional>

#include "lab/activation_slope.h"
#include "lab/conductivity_slope.h"

namespace pnj {
namespace {

const TDopingInput* FittedDoping(const TWorkspace& workspace) {
  const std::optional<TWorkspaceFit>& fit = workspace.Fit();
  return fit && fit->result.status == TFitStatus::Fitted ? &fit->result.fitted : nullptr;
}

const TTransportFitResult* FittedTransport(const TWorkspace& workspace) {
  const std::optional<TWorkspaceTransportFit>& fit = workspace.TransportFit();
  return fit && fit->result.status == TTransportFitStatus::Fitted ? &fit->result : nullptr;
}

// The texts' doping as the calculate command reads them, or the report's error.
template <typename TCommand>
TRunReport WithTexts(const TWorkspace& workspace, const TInputTexts& texts, TCommand command) {
  const TParsedInput parsed = ParseDopingInput(texts, workspace.DecimalSymbol());
  if (!parsed.error) return command(parsed.input);
  TRunReport report;
  report.error = parsed.error;
  return report;
}

}  // namespace

TRunReport ActivationSlopeCommand(const TWorkspace& workspace, const TDopingInput& doping, double t1,
                                  double t2) {
  TRunReport report;
  const std::optional<TMeasuredData>& data = workspace.Measured();
  if (!data) return report;
  const TDopingInput* fitted = FittedDoping(workspace);
  report.slope = FitActivationSlope(*data, t1, t2, fitted ? *fitted : doping, workspace.Model());
  return report;
}

TRunReport ActivationSlopeCommand(const TWorkspace& workspace, const TInputTexts& doping, double t1,
                                  double t2) {
  if (!workspace.Measured() || FittedDoping(workspace))
    return ActivationSlopeCommand(workspace, TDopingInput{}, t1, t2);
  return WithTexts(workspace, doping, [&](const TDopingInput& input) {
    return ActivationSlopeCommand(workspace, input, t1, t2);
  });
}

TRunReport ConductivitySlopeCommand(const TWorkspace& workspace, const TDopingInput& doping, double t1,
                                    double t2) {
  TRunReport report;
  const std::optional<TTransportData>& data = workspace.Transport();
  if (!data) return report;
  const TTransportFitResult* fitted = FittedTransport(workspace);
  report.conductivitySlope = fitted ? FitConductivitySlope(*data, t1, t2, fitted->fitted, fitted->fittedModel)
                                    : FitConductivitySlope(*data, t1, t2, doping, workspace.Model());
  return report;
}

TRunReport ConductivitySlopeCommand(const TWorkspace& workspace, const TInputTexts& doping, double t1,
                                    double t2) {
  if (!workspace.Transport() || FittedTransport(workspace))
    return ConductivitySlopeCommand(workspace, TDopingInput{}, t1, t2);
  return WithTexts(workspace, doping, [&](const TDopingInput& input) {
    return ConductivitySlopeCommand(workspace, input, t1, t2);
  });
}

}  // namespace pnj
