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

TRunReport CalculateMembersCommand(TWorkspace& workspace, const std::vector<TReadMember>& members,
                                   const TMemberCalculator& calculate) {
  TRunReport report;
  if ((report.modelProblem = CheckModel(workspace.Model())) != TModelProblem::None) return report;
  std::vector<TMemberInput> inputs;
  inputs.reserve(members.size());
  for (const TReadMember& member : members) inputs.push_back({member.input, workspace.Model()});
  std::vector<TCalculation> made = CalculateMembers(inputs, calculate);
  if (made.empty()) return report;
  for (std::size_t k = 0; k < made.size(); ++k) {
    AddToReport(report, made[k]);
    report.calculations.emplace_back(members[k].texts, std::move(made[k]));
  }
  workspace.KeepAll(report.calculations);
  workspace.SetShown(report.calculations.back().second, report.calculations.back().first);
  return report;
}

TRunReport CalculateFamilyCommand(TWorkspace& workspace, const TInputTexts& current, const TFamily& family) {
  // The members are read as the calculate command reads them, up to the first that does not convert.
  std::vector<TReadMember> members;
  std::optional<TError> error;
  for (const TInputTexts& texts : FamilyMemberTexts(current, family)) {
    const TParsedInput parsed = ParseDopingInput(texts, workspace.DecimalSymbol());
    if (parsed.error) {
      error = parsed.error;
      break;
    }
    members.push_back({texts, parsed.input});
  }
  TRunReport report = CalculateMembersCommand(workspace, members);
  report.error = std::move(error);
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
