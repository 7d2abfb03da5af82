#include "ui/window/headless_report.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QString>

#include <cstddef>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/calculation_commands.h"
#include "app/lab_commands.h"
#include "lab/data_table.h"
#include "results/safe_file.h"
#include "ui/dialogs/user_dialogs.h"
#include "ui/pages/measurement_page.h"
#include "ui/texts/display_text.h"
#include "ui/texts/fit_text.h"
#include "ui/window/main_window.h"
#include "workspace/workspace_file.h"

namespace pnj {
namespace {

// The window's messages have no one to read them: the report carries its notes itself.
class TNoDialogs : public IUserDialogs {
 public:
  std::optional<std::string> AskSaveFileName(const std::string&) override { return std::nullopt; }
  std::optional<std::string> AskOpenFileName(const std::string&) override { return std::nullopt; }
  void ShowError(const std::string&) override {}
  void ShowInformation(const std::string&) override {}
};

// --data FILE as pnjunction-sweep reads it: column 1 is T, column 2 the quantity and column 3, where the
// table has one, its uncertainty. Nothing and the exit status (1 unreadable, 2 not valid data) on failure.
std::optional<TMeasuredData> ReadData(const TReportOptions& options, int& status) {
  const std::string& fileName = options.calculation.dataFile;
  std::string text;
  if (const std::optional<TError> error = ReadWholeFile(fileName, kMaxDataFileBytes, text)) {
    const QString cannotRead =
        QCoreApplication::translate("pnj::TMeasurementPage", "測定データを読めません: %1")
            .arg(QString::fromStdString(fileName));
    std::fprintf(stderr, "pnjunction: %s\n", DataFileErrorText(*error, cannotRead).toStdString().c_str());
    status = 1;
    return std::nullopt;
  }
  // As pnjunction-sweep --data reads it, its --unit choices too.
  TMeasuredDataResult read = ReadMeasuredFile(text, options.calculation.dataQuantity,
                                              options.calculation.hallFactor, options.calculation.dataUnits);
  if (!read.data) {
    std::fprintf(stderr, "pnjunction: %s: %s\n", fileName.c_str(), DataErrorMessage(read.error).c_str());
    status = 2;
    return std::nullopt;
  }
  read.data->source = fileName;
  return read.data;
}

}  // namespace

int RunHeadlessReport(const TReportOptions& options) {
  std::optional<TMeasuredData> data;
  if (options.calculation.data) {
    int status = 0;
    data = ReadData(options, status);
    if (!data) return status;
  }
  TNoDialogs dialogs;
  TMainWindow window(dialogs);
  // On the offscreen platform nothing reaches a screen; shown, the charts lay themselves out as on one.
  window.show();
  // The options are read with "." (a workspace file with its own symbol); the window's commands read
  // texts with the user's decimal symbol.
  const auto userTexts = [&window](TInputTexts texts, char symbol) {
    for (std::string& text : texts)
      for (char& c : text)
        if (c == symbol) c = window.DecimalSymbol();
    return texts;
  };
  std::vector<TWorkspaceEntry> entries{{options.calculation.inputs, options.calculation.model}};
  char fileDecimalSymbol = '.';
  std::size_t shownEntry = 0;
  if (options.calculation.workspace) {
    const TWorkspaceRead read = ReadWorkspaceFile(options.calculation.workspaceFile);
    if (read.error) {
      std::fprintf(stderr, "pnjunction: %s\n", DisplayText(*read.error).toStdString().c_str());
      // A file refused unread, over the cap, is one that cannot be read, as a data file over its cap is.
      const bool unreadable = read.error->code == TErrorCode::FileOpenFailed ||
                              read.error->code == TErrorCode::FileReadFailed ||
                              read.error->code == TErrorCode::WorkspaceTooLarge;
      return unreadable ? 1 : 2;
    }
    entries = read.document.entries;
    fileDecimalSymbol = read.document.decimalSymbol;
    shownEntry = read.document.shown.value_or(entries.empty() ? 0 : entries.size() - 1);
  }
  // Each calculation through the calculate command, so every chart draws it; the grid shows the last.
  TWorkspace& workspace = window.Workspace();
  TInputTexts lastTexts;
  if (options.calculation.workspace && !entries.empty()) {
    // As the window opens a workspace: each calculation in its colour under its name, the one shown at
    // saving in the grid, the charts drawn per calculation.
    std::vector<std::pair<TInputTexts, TCalculation>> calculations;
    std::vector<TKeptLook> looks;
    for (const TWorkspaceEntry& entry : entries) {
      const TDopingInput input = ParseDopingInput(entry.texts, fileDecimalSymbol).input;
      calculations.emplace_back(userTexts(entry.texts, fileDecimalSymbol), Calculate(input, entry.model));
      looks.push_back({entry.colour, entry.fitted ? std::optional(FitNameTexts(input, window.DecimalSymbol()))
                                                  : std::nullopt});
    }
    lastTexts = calculations[shownEntry].first;
    const TCalculation shown = calculations[shownEntry].second;
    workspace.SetModel(entries[shownEntry].model);
    workspace.Replace(std::move(calculations), looks);
    workspace.SetShown(shown, lastTexts);
    window.ShowEachCalculation();
  } else {
    for (const TWorkspaceEntry& entry : entries) {
      lastTexts = userTexts(entry.texts, fileDecimalSymbol);
      workspace.SetModel(entry.model);
      CalculateCommand(workspace, lastTexts);
    }
  }
  if (!workspace.Shown()) {
    std::fprintf(stderr, "pnjunction: nothing was calculated\n");
    return 2;
  }
  // The fit from the inputs as the start and the fixed values, as the page's fit button makes it.
  if (data) {
    workspace.SetMeasured(std::move(data));
    FitCommand(workspace, lastTexts, options.calculation.fitFree);
  }
  if (const std::optional<std::string> failure = window.WriteLabReport(options.reportFile, options.paper)) {
    std::fprintf(stderr, "pnjunction: %s\n", failure->c_str());
    return 1;
  }
  return 0;
}

}  // namespace pnj
