#pragma once

#include <string>

#include "app/run_report.h"
#include "workspace/workspace.h"

// The file commands of every front end: workspace files, results files, the grid's CSV and the clear
// command. A command that fails leaves the workspace exactly as it was and tells no listener anything.
namespace pnj {

// Writes the kept calculations, their texts as typed with the workspace's decimal symbol, and its
// measured and transport data.
TRunReport SaveWorkspaceCommand(const TWorkspace& workspace, const std::string& fileName);
// Recalculates every entry of the file (each adds its points as the calculate command's do), replaces
// the kept calculations with them (one TWorkspace::Undo brings the old ones back), each in its colour and
// under its fitted name, and shows the one shown at saving (the last when none) in the grid, its model
// the workspace's; a file without calculations leaves the grid and the model as they are. The texts take
// the workspace's decimal symbol in place of the file's. Measured or transport data in the file replace
// the workspace's; a file without them leaves them. The report's calculations are the file's, in its
// order, each with its entry's texts (in the workspace's symbol) and model.
TRunReport OpenWorkspaceCommand(TWorkspace& workspace, const std::string& fileName);

// The same, telling only the error: saving with decimalSymbol instead of the workspace's.
std::optional<TError> SaveWorkspace(const TWorkspace& workspace, const std::string& fileName,
                                    char decimalSymbol);
std::optional<TError> OpenWorkspace(TWorkspace& workspace, const std::string& fileName);

// The grid's table as a results file, and back: a loaded table shows no calculation.
TRunReport SaveResultsCommand(const TWorkspace& workspace, const std::string& fileName);
TRunReport LoadResultsCommand(TWorkspace& workspace, const std::string& fileName);
// Every data cell blank, no calculation shown.
TRunReport ClearResultsCommand(TWorkspace& workspace);

// The grid's CSV: the shown calculation in the command line's form under a line naming its inputs and
// model, or a loaded table's four columns. Nothing to write when the grid holds neither.
TRunReport SaveTableCsvCommand(const TWorkspace& workspace, const std::string& fileName);

// The texts the shown calculation was made from; its numbers in the grid's form when they were not given.
TInputTexts ShownInputTexts(const TWorkspace& workspace);
// An input's numbers in the grid's form.
TInputTexts InputNumberTexts(const TDopingInput& input, char decimalSymbol);

}  // namespace pnj
