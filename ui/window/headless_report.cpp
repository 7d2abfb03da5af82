#include "ui/window/headless_report.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QString>

#include <cstdio>
#include <optional>
#include <string>

#include "app/calculation_commands.h"
#include "app/file_commands.h"
#include "app/lab_commands.h"
#include "ui/dialogs/user_dialogs.h"
#include "ui/pages/measurement_page.h"
#include "ui/texts/display_text.h"
#include "ui/texts/fit_text.h"
#include "ui/window/main_window.h"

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

// --data FILE through the import command, as pnjunction-sweep reads it: column 1 is T, column 2 the
// quantity and column 3, where the table has one, its uncertainty; or the transport columns given. 0 when
// read; else the exit status (1 unreadable, 2 not valid data), the message told.
int ImportData(TWorkspace& workspace, const TReportOptions& options) {
  const TSweepOptions& calculation = options.calculation;
  const std::string& fileName = calculation.dataFile;
  // Transport columns (--column vh and the like) read ρ and R_H, as pnjunction-sweep reads them.
  const TRunReport report =
      calculation.transportData
          ? ImportTransportDataCommand(workspace, fileName, calculation.transportColumns,
                                       calculation.transportRead)
          : ImportMeasuredFileCommand(workspace, fileName, calculation.dataQuantity, calculation.hallFactor,
                                      calculation.dataUnits);
  if (report.dataError) {
    std::fprintf(stderr, "pnjunction: %s: %s\n", fileName.c_str(),
                 DataErrorMessage(*report.dataError).c_str());
    return 2;
  }
  if (report.error) {
    const QString cannotRead =
        QCoreApplication::translate("pnj::TMeasurementPage", "測定データを読めません: %1")
            .arg(QString::fromStdString(fileName));
    std::fprintf(stderr, "pnjunction: %s\n",
                 DataFileErrorText(*report.error, cannotRead).toStdString().c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int RunHeadlessReport(const TReportOptions& options) {
  // A data file that does not read writes nothing: tried before the window is made.
  if (options.calculation.data) {
    TWorkspace trial;
    if (const int status = ImportData(trial, options)) return status;
  }
  TNoDialogs dialogs;
  TMainWindow window(dialogs);
  // On the offscreen platform nothing reaches a screen; shown, the charts lay themselves out as on one.
  window.show();
  TWorkspace& workspace = window.Workspace();
  if (options.calculation.workspace) {
    // As the window opens a workspace: each calculation in its colour under its name, the one shown at
    // saving in the grid with its model, the charts drawn per calculation.
    const TRunReport report = OpenWorkspaceCommand(workspace, options.calculation.workspaceFile);
    if (report.error) {
      std::fprintf(stderr, "pnjunction: %s\n", DisplayText(*report.error).toStdString().c_str());
      // A file refused unread, over the cap, is one that cannot be read, as a data file over its cap is.
      const bool unreadable = report.error->code == TErrorCode::FileOpenFailed ||
                              report.error->code == TErrorCode::FileReadFailed ||
                              report.error->code == TErrorCode::WorkspaceTooLarge;
      return unreadable ? 1 : 2;
    }
    if (report.made > 0) window.ShowEachCalculation();
  } else {
    // The options are read with "."; the window's commands read texts with the user's decimal symbol.
    TInputTexts texts = options.calculation.inputs;
    for (std::string& text : texts)
      for (char& c : text)
        if (c == '.') c = window.DecimalSymbol();
    workspace.SetModel(options.calculation.model);
    CalculateCommand(workspace, texts);
  }
  if (!workspace.Shown()) {
    std::fprintf(stderr, "pnjunction: nothing was calculated\n");
    return 2;
  }
  // The fit from the shown calculation's inputs as the start and the fixed values, as the page's fit
  // button makes it.
  if (options.calculation.data) {
    if (const int status = ImportData(workspace, options)) return status;
    if (options.calculation.transportData)
      TransportFitCommand(workspace, workspace.Shown()->input, options.calculation.transportFitFree);
    else
      FitCommand(workspace, workspace.Shown()->input, options.calculation.fitFree);
  }
  if (const std::optional<std::string> failure = window.WriteLabReport(options.reportFile, options.paper)) {
    std::fprintf(stderr, "pnjunction: %s\n", failure->c_str());
    return 1;
  }
  return 0;
}

}  // namespace pnj
