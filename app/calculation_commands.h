#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "app/run_report.h"
#include "core/calculation.h"
#include "core/family.h"
#include "workspace/workspace.h"

// The commands on the kept calculations, as every front end gives them. Each calculation made adds its
// points to the red line's history, in order; the grid shows what the command says.
namespace pnj {

// Calculates the texts (read with the workspace's decimal symbol) with its model, keeps the calculation
// and shows it in the grid. A text that does not convert changes nothing: the report's error names it;
// nor does a model the solver cannot take (the report's modelProblem, after the texts).
TRunReport CalculateCommand(TWorkspace& workspace, const TInputTexts& texts);

// One calculation per value of the family, each as CalculateCommand would make it with that value in its
// box; all kept with one notification, the last shown. A member whose texts do not convert ends the
// family before it (the report's error), as does a solver error after its member. The family loop of
// every front end: the report's calculations are the members made, in order, even two with equal texts.
// A model the solver cannot take calculates none (modelProblem).
TRunReport CalculateFamilyCommand(TWorkspace& workspace, const TInputTexts& current, const TFamily& family);

// One calculation to make as a front end read it: its texts and what they read as (Python takes a number
// as the double it is, and its text names it).
struct TReadMember {
  TInputTexts texts;
  TDopingInput input;
};

// The family loop of every front end: the members in order with the workspace's model, up to and
// including one a solver error ends (core/family.h CalculateMembers), all kept with one notification, the
// last shown; the report's calculations are the members made. calculate, when given, makes each one
// (Python's lets go of its lock meanwhile). A model the solver cannot take calculates none.
TRunReport CalculateMembersCommand(TWorkspace& workspace, const std::vector<TReadMember>& members,
                                   const TMemberCalculator& calculate = {});

// Keeps a calculation made elsewhere (a fit's) under texts, as the calculate command keeps one; the grid
// stays as it is. nameTexts, when given, name it instead of texts.
TRunReport KeepCalculationCommand(TWorkspace& workspace, const TCalculation& calculation,
                                  const TInputTexts& texts,
                                  std::optional<TInputTexts> nameTexts = std::nullopt);

// The calculation lists' menu: remove one, remove all, undo the last removal.
TRunReport RemoveCalculationCommand(TWorkspace& workspace, std::size_t index);
TRunReport RemoveAllCalculationsCommand(TWorkspace& workspace);
TRunReport UndoRemovalCommand(TWorkspace& workspace);

}  // namespace pnj
