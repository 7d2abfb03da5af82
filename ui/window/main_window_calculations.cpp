// The window's calculations: the calculate command, families, the preview and the model, each kept in the
// workspace, which every view follows.
#include <optional>

#include "app/calculation_commands.h"
#include "ui/texts/display_text.h"
#include "ui/window/main_window.h"

namespace pnj {

TInputTexts TMainWindow::InputTexts() const {
  return {donorDepthEdit->text().toStdString(), donorDensityEdit->text().toStdString(),
          acceptorDepthEdit->text().toStdString(), acceptorDensityEdit->text().toStdString()};
}

void TMainWindow::calculate() {
  ShowRunReport(CalculateCommand(workspace_, InputTexts()));
}

void TMainWindow::calculateFamily() {
  const TInputTexts current = InputTexts();
  const std::optional<TFamily> family = dialogs_.AskFamily(current, decimalSymbol_);
  if (!family || family->values.empty()) return;
  const TRunReport report = CalculateFamilyCommand(workspace_, current, *family);
  if (report.made == 0) {
    if (report.error) ShowErrorDisplay(DisplayText(*report.error));
    return;
  }
  ShowEachCalculation();
  ShowRunReport(report);
}

void TMainWindow::ShowEachCalculation() {
  calculationCharts_->ShowEachCalculation();
}

void TMainWindow::ShowRunReport(const TRunReport& report) {
  if (report.error) ShowErrorDisplay(DisplayText(*report.error));
  if (report.made == 0) return;
  // One message each instead of one box per exponential or per temperature.
  if (report.sweep.rangeErrors > 0)
    dialogs_.ShowError(RangeErrorDisplayText(report.sweep.rangeErrors).toStdString());
  if (!report.sweep.unconvergedTemperatures.empty())
    dialogs_.ShowInformation(UnconvergedDisplayText(report.sweep.unconvergedTemperatures).toStdString());
  if (report.endedBy) ShowErrorDisplay(DisplayText(*report.endedBy));
}

void TMainWindow::ShowWorkspaceChange(TWorkspaceChange change) {
  switch (change) {
    case TWorkspaceChange::Shown:
      ShowChanges();
      break;
    case TWorkspaceChange::Model:
      // The preview shows the input under the model now chosen.
      previewTimer->start();
      break;
    case TWorkspaceChange::Calculations:  // the charts and pages follow these themselves
    case TWorkspaceChange::Measured:
    case TWorkspaceChange::Fit:
    case TWorkspaceChange::Transport:
    case TWorkspaceChange::TransportFit:
      break;
  }
}

void TMainWindow::updatePreview() {
  previewTimer->stop();
  const TParsedInput parsed = ParseDopingInput(InputTexts(), decimalSymbol_);
  if (parsed.error) {
    physicsPages->PreviewInvalid(DisplayText(*parsed.error).toStdString());
    return;
  }
  physicsPages->Preview(Calculate(parsed.input, Model()));
}

void TMainWindow::ShowInputHint() {
  const TParsedInput parsed = ParseDopingInput(InputTexts(), decimalSymbol_);
  QLineEdit* const edits[] = {donorDepthEdit, donorDensityEdit, acceptorDepthEdit, acceptorDensityEdit};
  const int faulty = parsed.error ? parsed.error->input : 0;
  for (int i = 0; i < 4; ++i) {
    QLineEdit* edit = edits[i];
    const bool mark = faulty == i + 1;
    if (mark != !edit->styleSheet().isEmpty())
      edit->setStyleSheet(mark ? QStringLiteral("background: #ffd8d8;") : QString());
  }
  if (faulty < 1 || faulty > 4) {
    inputHintLabel->clear();
    return;
  }
  static constexpr const char* kNames[] = {"ΔEd1", "Nd1", "ΔEa1", "Na1"};
  // The window's starting texts are valid examples of each.
  static constexpr const char* kExamples[] = {"39", "1e16", "45", "1e11"};
  inputHintLabel->setText(tr("%1: %2（例: %3）")
                              .arg(QString::fromUtf8(kNames[faulty - 1]), DisplayText(*parsed.error),
                                   QString::fromUtf8(kExamples[faulty - 1])));
}

void TMainWindow::SetModel(const TModel& model) {
  workspace_.SetModel(model);
}

void TMainWindow::showModelPanel() {
  modelPanel->Fill(Model());
  modelPanel->ShowBeside(*this);
}

}  // namespace pnj
