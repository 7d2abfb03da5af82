#include "app/file_commands.h"

#include <utility>
#include <vector>

#include "app/fit_names.h"
#include "core/input_fields.h"
#include "core/number_text.h"
#include "results/csv_caption.h"
#include "results/csv_export.h"
#include "results/results_file.h"
#include "workspace/workspace_file.h"

namespace pnj {

std::optional<TError> SaveWorkspace(const TWorkspace& workspace, const std::string& fileName,
                                    char decimalSymbol) {
  return SaveWorkspaceFile(fileName, {decimalSymbol, WorkspaceEntries(workspace.Calculations()),
                                      workspace.Measured(), workspace.Transport(), ShownEntry(workspace)});
}

std::optional<TError> OpenWorkspace(TWorkspace& workspace, const std::string& fileName) {
  return OpenWorkspaceCommand(workspace, fileName).error;
}

TRunReport SaveWorkspaceCommand(const TWorkspace& workspace, const std::string& fileName) {
  TRunReport report;
  report.error = SaveWorkspace(workspace, fileName, workspace.DecimalSymbol());
  return report;
}

TRunReport OpenWorkspaceCommand(TWorkspace& workspace, const std::string& fileName) {
  TRunReport report;
  TWorkspaceRead read = ReadWorkspaceFile(fileName);
  if (read.error) {
    report.error = std::move(read.error);
    return report;
  }
  // The texts go to the input boxes and back into files under the user's decimal symbol.
  std::vector<std::pair<TInputTexts, TCalculation>> calculations =
      CalculateWorkspace(read.document, workspace.DecimalSymbol());
  for (const auto& [texts, calculation] : calculations) {
    AddToReport(report, calculation);
  }
  report.calculations = calculations;
  // Each comes back in its colour and under its name, and the grid shows what it showed.
  std::vector<TKeptLook> looks;
  for (const TWorkspaceEntry& entry : read.document.entries) {
    TKeptLook look{entry.colour, std::nullopt};
    if (entry.fitted)
      look.nameTexts = FitNameTexts(ParseDopingInput(entry.texts, read.document.decimalSymbol).input,
                                    workspace.DecimalSymbol());
    looks.push_back(std::move(look));
  }
  std::optional<TCalculation> last;
  TInputTexts lastTexts;
  if (!calculations.empty()) {
    const std::size_t shown = read.document.shown.value_or(calculations.size() - 1);
    last = calculations[shown].second;
    lastTexts = calculations[shown].first;
    // The calculations to come take the model of the one shown, as its texts in the boxes do.
    if (const TModel& model = read.document.entries[shown].model; model != workspace.Model())
      workspace.SetModel(model);
  }
  workspace.Replace(std::move(calculations), looks);
  if (read.document.measured) workspace.SetMeasured(std::move(read.document.measured));
  if (read.document.transport) workspace.SetTransport(std::move(read.document.transport));
  if (last) workspace.SetShown(std::move(last), lastTexts);
  return report;
}

TRunReport SaveResultsCommand(const TWorkspace& workspace, const std::string& fileName) {
  TRunReport report;
  report.error = SaveResultsFile(workspace.Table(), fileName, workspace.DecimalSymbol());
  return report;
}

TRunReport LoadResultsCommand(TWorkspace& workspace, const std::string& fileName) {
  TRunReport report;
  TResultTable table = workspace.Table();
  report.error = LoadResultsFile(table, fileName, workspace.DecimalSymbol());
  // A failed load leaves the table, and so the calculation it shows, as it was.
  if (!report.error) workspace.ShowTable(table);
  return report;
}

TRunReport ClearResultsCommand(TWorkspace& workspace) {
  workspace.ClearTable();
  return {};
}

TInputTexts InputNumberTexts(const TDopingInput& input, char decimalSymbol) {
  TInputTexts texts;
  for (std::size_t k = 0; k < kInputFields.size(); ++k)
    texts[k] = FormatCellNumber(input.*kInputFields[k].value, decimalSymbol);
  return texts;
}

TInputTexts ShownInputTexts(const TWorkspace& workspace) {
  const TInputTexts& texts = workspace.ShownTexts();
  if (texts != TInputTexts{} || !workspace.Shown()) return texts;
  return InputNumberTexts(workspace.Shown()->input, workspace.DecimalSymbol());
}

TRunReport SaveTableCsvCommand(const TWorkspace& workspace, const std::string& fileName) {
  TRunReport report;
  if (!workspace.TableHoldsData()) return report;
  std::string text;
  if (workspace.Shown()) {
    // The first line names the inputs as typed and the model (results/csv_caption.h); spreadsheets and
    // pandas (comment="#") read past it. A loaded results file has no inputs to name: plain header.
    text =
        CsvCaption(ShownInputTexts(workspace), workspace.Shown()->model) + CalculationCsv(*workspace.Shown());
  } else {
    report.error = ResultTableCsv(workspace.Table(), workspace.DecimalSymbol(), text);
  }
  if (!report.error) report.error = SaveCsvFile(fileName, text);
  return report;
}

}  // namespace pnj
