#include "app/calculation_commands.h"

#include <utility>
#include <vector>

namespace pnj {

TRunReport CalculateCommand(TWorkspace& workspace, const TInputTexts& texts) {
  TRunReport report;
  const TParsedInput parsed = ParseDopingInput(texts, workspace.DecimalSymbol());
  if (parsed.error) {
    report.error = parsed.error;
    return report;
  }
  if ((report.modelProblem = CheckModel(workspace.Model())) != TModelProblem::None) return report;
  const TCalculation calculation = Calculate(parsed.input, workspace.Model());
  AddToReport(report, calculation);
  report.calculations.emplace_back(texts, calculation);
  workspace.Keep(texts, calculation);
  workspace.SetShown(calculation, texts);
  return report;
}

TRunReport CalculateFamilyCommand(TWorkspace& workspace, const TInputTexts& current, const TFamily& family) {
  TRunReport report;
  const std::vector<TInputTexts> texts = FamilyMemberTexts(current, family);
  // The members are read as the calculate command reads them, up to the first that does not convert.
  std::vector<TMemberInput> members;
  for (const TInputTexts& member : texts) {
    const TParsedInput parsed = ParseDopingInput(member, workspace.DecimalSymbol());
    if (parsed.error) {
      report.error = parsed.error;
      break;
    }
    members.push_back({parsed.input, workspace.Model()});
  }
  if ((report.modelProblem = CheckModel(workspace.Model())) != TModelProblem::None) return report;
  std::vector<TCalculation> made = CalculateMembers(members);
  if (made.empty()) return report;
  std::vector<std::pair<TInputTexts, TCalculation>> kept;
  for (std::size_t k = 0; k < made.size(); ++k) {
    AddToReport(report, made[k]);
    kept.emplace_back(texts[k], made[k]);
  }
  report.calculations = kept;
  workspace.KeepAll(std::move(kept));
  workspace.SetShown(made.back(), texts[made.size() - 1]);
  return report;
}

TRunReport KeepCalculationCommand(TWorkspace& workspace, const TCalculation& calculation,
                                  const TInputTexts& texts, std::optional<TInputTexts> nameTexts) {
  TRunReport report;
  AddToReport(report, calculation);
  workspace.Keep(texts, calculation, std::move(nameTexts));
  return report;
}

TRunReport RemoveCalculationCommand(TWorkspace& workspace, std::size_t index) {
  workspace.Remove(index);
  return {};
}

TRunReport RemoveAllCalculationsCommand(TWorkspace& workspace) {
  workspace.RemoveAll();
  return {};
}

TRunReport UndoRemovalCommand(TWorkspace& workspace) {
  workspace.Undo();
  return {};
}

}  // namespace pnj
