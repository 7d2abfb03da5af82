// The slope commands: which doping and model judge the slope, and what the texts do.
#include "app/slope_commands.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/lab_commands.h"
#include "lab/activation_slope.h"
#include "lab/conductivity_slope.h"

namespace pnj {
namespace {

// Electrons freezing out onto a 45 meV donor, n ∝ T^(3/4) exp(-ΔEd/2kT) far below Nd = 1e18:
// uncompensated against Na = 1e9, compensated against Na = 1e16.
TWorkspace FreezeOut() {
  TWorkspace workspace;
  TDataValues values(2);
  for (double t = 20; t <= 40; t += 5) {
    values[0].push_back(t);
    values[1].push_back(1e16 * std::pow(t, 0.75) * std::exp(-0.0225 / (8.617333262e-5 * t)));
  }
  EXPECT_FALSE(ImportMeasuredValuesCommand(workspace, values, TMeasuredQuantity::Electrons, 1).dataError);
  return workspace;
}

TWorkspaceFit ConvergedFit(const TDopingInput& fitted) {
  TWorkspaceFit fit;
  fit.result.status = TFitStatus::Fitted;
  fit.result.fitted = fitted;
  return fit;
}

TEST(SlopeCommands, ActivationSlopeIsJudgedByTheConvergedFitElseByTheGivenDoping) {
  const TDopingInput uncompensated{45, 1e18, 45, 1e9}, compensated{45, 1e18, 45, 1e16};
  TWorkspace workspace = FreezeOut();
  const TSlopeResult own = *ActivationSlopeCommand(workspace, uncompensated, 40, 20).slope;
  EXPECT_EQ(own.status, TSlopeStatus::Fitted);
  EXPECT_EQ(own.regime, TSlopeRegime::UncompensatedFreezeOut);
  EXPECT_NEAR(own.estimate * 1e3, 45, 0.01);
  const TRunReport typed = ActivationSlopeCommand(workspace, TInputTexts{"45", "1e18", "45", "1e16"}, 20, 40);
  ASSERT_TRUE(typed.slope);
  EXPECT_EQ(typed.slope->regime, TSlopeRegime::CompensatedFreezeOut);
  // Texts that do not convert say so, and give no slope.
  const TRunReport bad = ActivationSlopeCommand(workspace, TInputTexts{"45", "1e16", "x", "1e11"}, 20, 40);
  ASSERT_TRUE(bad.error);
  EXPECT_EQ(bad.error->input, 3);
  EXPECT_FALSE(bad.slope);

  // A converged fit's doping judges it, whatever is given or typed; one that did not converge does not.
  workspace.SetFit(ConvergedFit(compensated));
  EXPECT_EQ(ActivationSlopeCommand(workspace, uncompensated, 20, 40).slope->regime,
            TSlopeRegime::CompensatedFreezeOut);
  const TRunReport unread = ActivationSlopeCommand(workspace, TInputTexts{"", "", "", ""}, 20, 40);
  EXPECT_FALSE(unread.error);
  ASSERT_TRUE(unread.slope);
  EXPECT_EQ(unread.slope->regime, TSlopeRegime::CompensatedFreezeOut);
  TWorkspaceFit failed = ConvergedFit(compensated);
  failed.result.status = TFitStatus::Undetermined;
  workspace.SetFit(failed);
  EXPECT_EQ(ActivationSlopeCommand(workspace, uncompensated, 20, 40).slope->regime,
            TSlopeRegime::UncompensatedFreezeOut);

  // Without data nothing, and the texts are not read.
  const TRunReport none = ActivationSlopeCommand(TWorkspace{}, TInputTexts{"x", "", "", ""}, 20, 40);
  EXPECT_FALSE(none.error || none.slope);
}

TEST(SlopeCommands, ConductivitySlopeTakesTheConvergedTransportFitsModel) {
  TWorkspace workspace;
  TTransportColumns columns;
  columns.resistiveKind = TResistiveColumn::Resistivity;
  columns.resistive = 1;
  const TDataValues values = {{400, 425, 450, 475, 500}, {40, 20, 11, 6.5, 4}};
  ASSERT_FALSE(ImportTransportValuesCommand(workspace, values, columns, {}).dataError);
  const TDopingInput undoped{45, 1e10, 45, 0}, doped{45, 1e17, 45, 0};
  const TModel germanium = *FindModelPreset("ge");

  const TConductivitySlope own = *ConductivitySlopeCommand(workspace, undoped, 400, 500).conductivitySlope;
  EXPECT_TRUE(own.intrinsic);
  EXPECT_EQ(own.points, 5);
  const TConductivitySlope bySilicon =
      FitConductivitySlope(*workspace.Transport(), 400, 500, undoped, workspace.Model());
  EXPECT_EQ(own.mobilityExponent, bySilicon.mobilityExponent);

  TWorkspaceTransportFit fit;
  fit.result.status = TTransportFitStatus::Fitted;
  fit.result.fitted = doped;
  fit.result.fittedModel = germanium;
  workspace.SetTransportFit(fit);
  const TRunReport fitted = ConductivitySlopeCommand(workspace, TInputTexts{"x", "", "", ""}, 400, 500);
  EXPECT_FALSE(fitted.error);
  ASSERT_TRUE(fitted.conductivitySlope);
  const TConductivitySlope byFit = FitConductivitySlope(*workspace.Transport(), 400, 500, doped, germanium);
  EXPECT_EQ(fitted.conductivitySlope->intrinsic, byFit.intrinsic);
  EXPECT_EQ(fitted.conductivitySlope->mobilityExponent, byFit.mobilityExponent);
  EXPECT_NE(byFit.mobilityExponent, bySilicon.mobilityExponent);

  workspace.SetTransportFit(std::nullopt);
  const TRunReport bad = ConductivitySlopeCommand(workspace, TInputTexts{"x", "", "", ""}, 400, 500);
  ASSERT_TRUE(bad.error);
  EXPECT_FALSE(bad.conductivitySlope);
}

}  // namespace
}  // namespace pnj
