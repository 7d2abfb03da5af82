// The application layer's commands: what each changes in the workspace, what it tells, what it reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/calculation_commands.h"
#include "app/file_commands.h"
#include "core/model.h"
#include "tests/results/results_test_support.h"

namespace pnj {
namespace {

const TInputTexts kDefaultTexts{"39", "1e16", "45", "1e11"};

TEST(CalculateCommand, KeepsShowsAndAddsThePointsOfEveryCalculationMade) {
  TWorkspace workspace;
  std::vector<TWorkspaceChange> told;
  workspace.Subscribe([&told](TWorkspaceChange change) { told.push_back(change); });
  const TRunReport report = CalculateCommand(workspace, kDefaultTexts);
  ASSERT_FALSE(report.error);
  EXPECT_EQ(report.made, 1u);
  EXPECT_EQ(told, (std::vector<TWorkspaceChange>{TWorkspaceChange::Calculations, TWorkspaceChange::Shown}));
  ASSERT_EQ(workspace.Calculations().size(), 1u);
  EXPECT_EQ(workspace.ShownTexts(), kDefaultTexts);
  EXPECT_TRUE(testing::SameCells(workspace.Table(), testing::DefaultCalculation()));
  const TCalculation& made = workspace.Calculations()[0].calculation;
  ASSERT_EQ(workspace.Plotted().size(), made.rows.size());
  EXPECT_EQ(workspace.Plotted().back().x, made.rows.back().x);
  EXPECT_EQ(workspace.Plotted().back().holes, made.rows.back().holes);

  // The same texts again: still one kept calculation, but the red line takes the points once more.
  CalculateCommand(workspace, kDefaultTexts);
  EXPECT_EQ(workspace.Calculations().size(), 1u);
  EXPECT_EQ(workspace.Plotted().size(), 2 * made.rows.size());
  // Removing and undoing take no point away.
  RemoveAllCalculationsCommand(workspace);
  UndoRemovalCommand(workspace);
  EXPECT_EQ(workspace.Plotted().size(), 2 * made.rows.size());

  // A text that does not convert changes nothing and tells nothing.
  told.clear();
  const TRunReport bad = CalculateCommand(workspace, {"39", "1e16", "4x5", "1e11"});
  ASSERT_TRUE(bad.error);
  EXPECT_EQ(bad.error->input, 3);
  EXPECT_EQ(bad.made, 0u);
  EXPECT_TRUE(told.empty());
  EXPECT_EQ(workspace.Plotted().size(), 2 * made.rows.size());
}

TEST(CalculateFamilyCommand, KeepsTheMembersBeforeOneThatDoesNotConvertAndShowsTheLast) {
  TWorkspace workspace;
  std::vector<TWorkspaceChange> told;
  workspace.Subscribe([&told](TWorkspaceChange change) { told.push_back(change); });
  const TRunReport report =
      CalculateFamilyCommand(workspace, kDefaultTexts, {1, {"1e15", "2e15", "x", "4e15"}});
  ASSERT_TRUE(report.error);
  EXPECT_EQ(report.error->input, 2);
  EXPECT_EQ(report.made, 2u);
  // One notification for the family, one for the grid.
  EXPECT_EQ(told, (std::vector<TWorkspaceChange>{TWorkspaceChange::Calculations, TWorkspaceChange::Shown}));
  ASSERT_EQ(workspace.Calculations().size(), 2u);
  EXPECT_EQ(workspace.Calculations()[1].texts, (TInputTexts{"39", "2e15", "45", "1e11"}));
  EXPECT_EQ(workspace.ShownTexts(), workspace.Calculations()[1].texts);
  EXPECT_EQ(workspace.Plotted().size(), workspace.Calculations()[0].calculation.rows.size() +
                                            workspace.Calculations()[1].calculation.rows.size());

  // The first member does not convert: nothing at all.
  TWorkspace untouched;
  EXPECT_EQ(CalculateFamilyCommand(untouched, kDefaultTexts, {0, {"y", "40"}}).made, 0u);
  EXPECT_TRUE(untouched.Calculations().empty());
  EXPECT_FALSE(untouched.Shown());
}

// The front ends print what the report says was made: every member in order, even two of equal texts
// that the workspace keeps once; a model the solver cannot take calculates nothing, after the texts.
TEST(CalculateFamilyCommand, ReportsEveryMemberMadeAndRefusesAModelTheSolverCannotTake) {
  TWorkspace workspace;
  const TRunReport twice = CalculateFamilyCommand(workspace, kDefaultTexts, {1, {"1e15", "1e15", "1e16"}});
  ASSERT_EQ(twice.calculations.size(), 3u);
  EXPECT_EQ(workspace.Calculations().size(), 2u);
  EXPECT_EQ(twice.calculations[1].first, (TInputTexts{"39", "1e15", "45", "1e11"}));
  EXPECT_EQ(twice.calculations[2].second.input.donorDensity, 1e16);
  EXPECT_EQ(CalculateCommand(workspace, kDefaultTexts).calculations.size(), 1u);

  TWorkspace bad;
  TModel model = DefaultModel();
  model.donorDegeneracy = 0;
  bad.SetModel(model);
  for (const TRunReport& report : {CalculateCommand(bad, kDefaultTexts),
                                   CalculateFamilyCommand(bad, kDefaultTexts, {1, {"1e15", "1e16"}})}) {
    EXPECT_EQ(report.modelProblem, TModelProblem::DegeneracyNotPositive);
    EXPECT_FALSE(report.error);
    EXPECT_EQ(report.made, 0u);
    EXPECT_TRUE(report.calculations.empty());
  }
  EXPECT_TRUE(bad.Calculations().empty());
  EXPECT_TRUE(bad.Plotted().empty());
  // A text that does not convert is told first.
  const TRunReport both = CalculateCommand(bad, {"39", "x", "45", "1e11"});
  EXPECT_TRUE(both.error);
  EXPECT_EQ(both.modelProblem, TModelProblem::None);
}

TEST(RunReport, SumsRangeErrorsJoinsTemperaturesAndKeepsTheLastEnding) {
  TCalculation first;
  first.report.rangeErrors = 2;
  first.report.unconvergedTemperatures = {10, 20};
  first.endedBy = MakeError(TErrorCode::Overflow);
  TCalculation second;
  second.report.rangeErrors = 3;
  second.report.unconvergedTemperatures = {20, 30};
  TRunReport report;
  AddToReport(report, first);
  ASSERT_TRUE(report.endedBy);
  AddToReport(report, second);
  EXPECT_EQ(report.made, 2u);
  EXPECT_EQ(report.sweep.rangeErrors, 5);
  EXPECT_EQ(report.sweep.unconvergedTemperatures, (std::vector<double>{10, 20, 30}));
  EXPECT_FALSE(report.endedBy);
}

TEST(ResultsCommands, LoadAndClearChangeWhatTheGridShowsAndAFailedLoadNothing) {
  const testing::TTempFolder folder;
  TWorkspace workspace;
  CalculateCommand(workspace, kDefaultTexts);
  ASSERT_FALSE(SaveResultsCommand(workspace, folder / "r.txt").error);

  std::vector<TWorkspaceChange> told;
  workspace.Subscribe([&told](TWorkspaceChange change) { told.push_back(change); });
  ClearResultsCommand(workspace);
  EXPECT_FALSE(workspace.Shown());
  EXPECT_FALSE(workspace.TableHoldsData());
  EXPECT_EQ(workspace.Table().GetCell(1, 1), " ");
  EXPECT_FALSE(SaveTableCsvCommand(workspace, folder / "none.csv").error);
  EXPECT_FALSE(std::filesystem::exists(folder / "none.csv"));

  ASSERT_FALSE(LoadResultsCommand(workspace, folder / "r.txt").error);
  EXPECT_FALSE(workspace.Shown());
  EXPECT_TRUE(workspace.TableHoldsData());
  EXPECT_EQ(workspace.Table().GetCell(0, 1), testing::DefaultCalculation().GetCell(0, 1));
  EXPECT_EQ(told, (std::vector<TWorkspaceChange>{TWorkspaceChange::Shown, TWorkspaceChange::Shown}));

  told.clear();
  const TRunReport absent = LoadResultsCommand(workspace, folder / "absent.txt");
  EXPECT_EQ(testing::Code(absent.error), TErrorCode::FileOpenFailed);
  EXPECT_TRUE(told.empty());
  EXPECT_TRUE(workspace.TableHoldsData());
  ASSERT_FALSE(SaveTableCsvCommand(workspace, folder / "loaded.csv").error);
  EXPECT_TRUE(std::filesystem::exists(folder / "loaded.csv"));
}

// A workspace reopened looks as it was saved: each calculation in its colour, the grid on the one it showed.
// One whose colours and shown calculation are those opening gives writes neither, so its file is as before.
TEST(WorkspaceCommands, AReopenedWorkspaceKeepsItsColoursAndShownCalculation) {
  const testing::TTempFolder folder;
  TWorkspace plain;
  CalculateCommand(plain, kDefaultTexts);
  CalculateCommand(plain, {"39", "1e15", "45", "1e11"});
  ASSERT_FALSE(SaveWorkspaceCommand(plain, folder / "plain.json").error);
  const std::string plainText = testing::ReadBytes(folder / "plain.json");
  for (const char* key : {"\"colour\"", "\"shown\"", "\"fitted\""})
    EXPECT_EQ(plainText.find(key), std::string::npos) << key;

  TWorkspace workspace;
  const TInputTexts a{"39", "1e14", "45", "1e11"}, b{"39", "1e15", "45", "1e11"},
      c{"39", "1e17", "45", "1e11"};
  CalculateCommand(workspace, a);
  CalculateCommand(workspace, b);
  CalculateCommand(workspace, c);
  RemoveCalculationCommand(workspace, 0);      // b and c keep colours 1 and 2
  CalculateCommand(workspace, kDefaultTexts);  // takes colour 0
  workspace.SetShown(workspace.Calculations()[0].calculation, b);
  ASSERT_FALSE(SaveWorkspaceCommand(workspace, folder / "w.json").error);

  TWorkspace opened;
  CalculateCommand(opened, c);  // what was kept before gives no colour away
  const TRunReport report = OpenWorkspaceCommand(opened, folder / "w.json");
  ASSERT_FALSE(report.error);
  ASSERT_EQ(opened.Calculations().size(), 3u);
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(opened.Calculations()[k].texts, workspace.Calculations()[k].texts);
    EXPECT_EQ(opened.Calculations()[k].colour, workspace.Calculations()[k].colour);
  }
  EXPECT_EQ(opened.ShownTexts(), b);
  ASSERT_TRUE(opened.Shown());
  EXPECT_EQ(opened.Shown()->input.donorDensity, 1e15);
  // Saved again, the same file.
  ASSERT_FALSE(SaveWorkspaceCommand(opened, folder / "again.json").error);
  EXPECT_EQ(testing::ReadBytes(folder / "again.json"), testing::ReadBytes(folder / "w.json"));
}

// A workspace written under one decimal symbol and opened under the other: the boxes get texts the user's
// symbol reads, which make the same numbers again, and the calculations to come take the shown one's model.
TEST(WorkspaceCommands, OpenedUnderTheOtherDecimalSymbolItsTextsReadAndCalculateTheSame) {
  const auto with = [](TInputTexts texts, char symbol) {
    for (std::string& text : texts) std::replace(text.begin(), text.end(), '.', symbol);
    return texts;
  };
  const TInputTexts first{"39.5", "1.5e16", "45.25", "1e11"}, second{"41", "2.5e15", "45", "1e11"};
  const TModel germanium = *FindModelPreset("ge");
  for (const auto& [saved, opening] : {std::pair{'.', ','}, std::pair{',', '.'}}) {
    SCOPED_TRACE(std::string{saved} + " to " + opening);
    const testing::TTempFolder folder;
    TWorkspace workspace;
    workspace.SetDecimalSymbol(saved);
    ASSERT_FALSE(CalculateCommand(workspace, with(first, saved)).error);
    workspace.SetModel(germanium);
    ASSERT_FALSE(CalculateCommand(workspace, with(second, saved)).error);
    ASSERT_FALSE(SaveWorkspaceCommand(workspace, folder / "w.json").error);

    TWorkspace opened;
    opened.SetDecimalSymbol(opening);
    const TRunReport report = OpenWorkspaceCommand(opened, folder / "w.json");
    ASSERT_FALSE(report.error) << MessageText(*report.error);
    ASSERT_EQ(opened.Calculations().size(), 2u);
    EXPECT_EQ(opened.Calculations()[0].texts, with(first, opening));
    EXPECT_EQ(opened.ShownTexts(), with(second, opening));
    EXPECT_EQ(opened.Model(), germanium);

    // What the boxes hold, calculated again, gives the saved numbers.
    for (std::size_t k = 0; k < 2; ++k) {
      const TCalculation& before = workspace.Calculations()[k].calculation;
      TWorkspace again;
      again.SetDecimalSymbol(opening);
      again.SetModel(opened.Calculations()[k].calculation.model);
      ASSERT_FALSE(CalculateCommand(again, opened.Calculations()[k].texts).error);
      const TCalculation& after = again.Calculations()[0].calculation;
      ASSERT_EQ(after.rows.size(), before.rows.size());
      for (std::size_t row = 0; row < before.rows.size(); ++row) {
        EXPECT_EQ(after.rows[row].fermiLevel, before.rows[row].fermiLevel);
        EXPECT_EQ(after.rows[row].electrons, before.rows[row].electrons);
      }
    }
    // Saved under the user's symbol, it opens again.
    ASSERT_FALSE(SaveWorkspaceCommand(opened, folder / "again.json").error);
    TWorkspace reopened;
    reopened.SetDecimalSymbol(opening);
    EXPECT_FALSE(OpenWorkspaceCommand(reopened, folder / "again.json").error);
    EXPECT_EQ(reopened.ShownTexts(), with(second, opening));
  }
}

}  // namespace
}  // namespace pnj
