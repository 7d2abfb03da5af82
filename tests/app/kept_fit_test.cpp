// A fit kept as a calculation under the user's decimal symbol: its workspace file opens again.
#include <gtest/gtest.h>

#include <cstddef>

#include "app/file_commands.h"
#include "app/lab_commands.h"
#include "tests/results/results_test_support.h"

namespace pnj {
namespace {

// A converged fit whose values have fractions, as a real one has.
TWorkspaceFit FittedAt(const TDopingInput& fitted) {
  TWorkspaceFit fit;
  fit.result.status = TFitStatus::Fitted;
  fit.result.fitted = fitted;
  fit.model = DefaultModel();
  fit.fitted = Calculate(fitted, fit.model);
  return fit;
}

TEST(KeptFit, ItsTextsTakeTheDecimalSymbolSoItsWorkspaceOpensAgain) {
  const TDopingInput fitted{41.23456, 1.5e16, 45.5, 2.25e11};
  struct TCase {
    char symbol;
    TInputTexts texts;
    TInputTexts names;  // what its name shows: five significant digits at most
  };
  const TCase cases[] = {
      {'.', {"41.23456", "1.5e16", "45.5", "2.25e11"}, {"41.235", "1.5e16", "45.5", "2.25e11"}},
      {',', {"41,23456", "1,5e16", "45,5", "2,25e11"}, {"41,235", "1,5e16", "45,5", "2,25e11"}}};
  for (std::size_t k = 0; k < 2; ++k) {
    const TCase& c = cases[k];
    SCOPED_TRACE(c.symbol);
    TWorkspace workspace;
    workspace.SetDecimalSymbol(c.symbol);
    workspace.SetFit(FittedAt(fitted));
    KeepFitCommand(workspace);
    ASSERT_EQ(workspace.Calculations().size(), 1u);
    EXPECT_EQ(workspace.Calculations()[0].texts, c.texts);
    EXPECT_EQ(workspace.Calculations()[0].NameTexts(), c.names);

    const testing::TTempFolder folder;
    ASSERT_FALSE(SaveWorkspaceCommand(workspace, folder / "fit.pnjw").error);
    TWorkspace opened;
    opened.SetDecimalSymbol(c.symbol);
    const TRunReport report = OpenWorkspaceCommand(opened, folder / "fit.pnjw");
    ASSERT_FALSE(report.error) << MessageText(*report.error);
    ASSERT_EQ(opened.Calculations().size(), 1u);
    EXPECT_EQ(opened.Calculations()[0].texts, c.texts);
    EXPECT_EQ(opened.Calculations()[0].NameTexts(), c.names);
    EXPECT_EQ(opened.Calculations()[0].calculation.input.donorDepthMeV, fitted.donorDepthMeV);
    EXPECT_EQ(opened.Calculations()[0].calculation.input.acceptorDensity, fitted.acceptorDensity);

    // Under the other symbol its texts and name take that one.
    const TCase& other = cases[1 - k];
    TWorkspace elsewhere;
    elsewhere.SetDecimalSymbol(other.symbol);
    ASSERT_FALSE(OpenWorkspaceCommand(elsewhere, folder / "fit.pnjw").error);
    ASSERT_EQ(elsewhere.Calculations().size(), 1u);
    EXPECT_EQ(elsewhere.Calculations()[0].texts, other.texts);
    EXPECT_EQ(elsewhere.Calculations()[0].NameTexts(), other.names);
  }
}

TEST(KeptFit, NothingIsKeptWithoutAConvergedFit) {
  TWorkspace workspace;
  KeepFitCommand(workspace);
  TWorkspaceFit failed;
  failed.result.status = TFitStatus::Undetermined;
  workspace.SetFit(failed);
  KeepFitCommand(workspace);
  KeepTransportFitCommand(workspace);
  EXPECT_TRUE(workspace.Calculations().empty());
  EXPECT_TRUE(workspace.Plotted().empty());
}

}  // namespace
}  // namespace pnj
