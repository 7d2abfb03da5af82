// The window's file commands: results files, CSV, chart pictures and workspace files.
#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <optional>

#include "app/file_commands.h"
#include "ui/charts/chart_image.h"
#include "ui/charts/picture_name.h"
#include "ui/texts/display_text.h"
#include "ui/window/main_window.h"

namespace pnj {

void TMainWindow::saveWorkspace() {
  const auto name = dialogs_.AskWorkspaceSaveFileName(workspaceDialog.fileName);
  if (!name) return;
  workspaceDialog.fileName = *name;
  if (const TRunReport report = SaveWorkspaceCommand(workspace_, *name); report.error)
    ShowErrorDisplay(DisplayText(*report.error));
}

void TMainWindow::openWorkspace() {
  const auto name = dialogs_.AskWorkspaceOpenFileName(workspaceDialog.fileName);
  if (!name) return;
  workspaceDialog.fileName = *name;
  const TRunReport report = OpenWorkspaceCommand(workspace_, *name);
  if (!report.error && report.made > 0) ShowEachCalculation();
  ShowRunReport(report);
}

void TMainWindow::saveResults() {
  const auto name = dialogs_.AskSaveFileName(saveDialog.fileName);
  if (!name) return;
  saveDialog.fileName = *name;
  ShowFileError(SaveResultsCommand(workspace_, *name).error);
}

void TMainWindow::loadResults() {
  const auto name = dialogs_.AskOpenFileName(openDialog.fileName);
  if (!name) return;
  openDialog.fileName = *name;
  ShowFileError(LoadResultsCommand(workspace_, *name).error);
}

void TMainWindow::clearResults() {
  ClearResultsCommand(workspace_);
}

void TMainWindow::SaveChartImage(QChartView* chart) {
  // Offer a name that says what the picture shows, in the folder and format of the last one written.
  const QString stem = PictureFileStem(*chart);
  QString suggestion = stem + QStringLiteral(".png");
  if (!lastImageFileName_.empty()) {
    const QFileInfo last(QString::fromStdString(lastImageFileName_));
    suggestion = last.dir().filePath(stem + QLatin1Char('.') + last.suffix());
  }
  const auto name = dialogs_.AskImageFileName(suggestion.toStdString());
  if (!name) return;
  // The new pages' pictures say what they show: their inputs and model, for the picture only.
  auto* curves = qobject_cast<TCurveChart*>(chart);
  if (curves != nullptr) curves->ShowPictureCaption();
  const auto failure = SaveViewImage(*chart, *name);
  if (curves != nullptr) curves->HidePictureCaption();
  if (failure) {
    ShowErrorDisplay(QString::fromStdString(*failure));
    return;
  }
  lastImageFileName_ = *name;
}

void TMainWindow::SaveTableCsv() {
  if (!workspace_.TableHoldsData()) return;
  const auto name = dialogs_.AskCsvFileName(csvDialog.fileName);
  if (!name) return;
  csvDialog.fileName = *name;
  if (const TRunReport report = SaveTableCsvCommand(workspace_, *name); report.error)
    ShowErrorDisplay(DisplayText(*report.error));
}

void TMainWindow::ShowFileError(const std::optional<TError>& error) {
  if (!error) return;
  // An open failure is told as information; every other failure through the error display.
  if (error->code == TErrorCode::FileOpenFailed) {
    dialogs_.ShowInformation(DisplayText(*error).toStdString());
  } else {
    ShowErrorDisplay(DisplayText(*error));
  }
}

}  // namespace pnj
