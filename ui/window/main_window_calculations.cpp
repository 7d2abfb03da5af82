// The window's calculations: the calculate command, families, the preview, the model and the readouts,
// each kept in the workspace and plotted on the three charts.
#include <optional>
#include <set>
#include <string_view>

#include "app/calculation_commands.h"
#include "core/number_text.h"
#include "ui/charts/calculation_colours.h"
#include "ui/texts/display_text.h"
#include "ui/views/cursor_values.h"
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
  for (TChart* chart : {fermiLevelChart, electronChart, holeChart}) chart->SetColourByCalculation(true);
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

std::vector<TCalculationCurveData> TMainWindow::CalculationCurves(double TResultRow::*quantity) const {
  const std::vector<TKeptCalculation>& kept = workspace_.Calculations();
  std::vector<TCalculationName> names;
  names.reserve(kept.size());
  for (const TKeptCalculation& k : kept)
    names.push_back({k.NameTexts(), ModelDisplayLabel(k.calculation.model).toStdString()});
  // The charts' legends name only what tells their calculations apart.
  const std::vector<std::string> legend =
      DistinguishingCaptions(names, MaterialDisplayName(DefaultModel().material).toStdString());
  std::vector<TCalculationCurveData> curves;
  curves.reserve(kept.size());
  for (std::size_t i = 0; i < kept.size(); ++i) {
    TCalculationCurveData curve{
        kept[i].id, QString::fromStdString(legend[i]), CalculationColour(kept[i].colour), {}};
    curve.points.reserve(kept[i].calculation.rows.size());
    for (const TResultRow& row : kept[i].calculation.rows) curve.points.push_back({row.x, row.*quantity});
    curves.push_back(std::move(curve));
  }
  return curves;
}

void TMainWindow::ShowWorkspaceChange(TWorkspaceChange change) {
  switch (change) {
    case TWorkspaceChange::Calculations:
      PlotNewPoints();
      for (TChart* chart : {fermiLevelChart, electronChart, holeChart}) chart->RefreshCalculationCurves();
      break;
    case TWorkspaceChange::Shown:
      ShowChanges();
      break;
    case TWorkspaceChange::Model:
      // The preview shows the input under the model now chosen.
      previewTimer->start();
      break;
    case TWorkspaceChange::Measured:  // the measurement page follows these itself
    case TWorkspaceChange::Fit:
    case TWorkspaceChange::Transport:
    case TWorkspaceChange::TransportFit:
      break;
  }
}

void TMainWindow::PlotNewPoints() {
  const std::vector<TPlottedPoint>& plotted = workspace_.Plotted();
  for (; plottedShown_ < plotted.size(); ++plottedShown_) {
    const TPlottedPoint& point = plotted[plottedShown_];
    fermiLevelChart->AddPlotPoint(point.x, point.fermiLevel);
    electronChart->AddPlotPoint(point.x, point.electrons);
    holeChart->AddPlotPoint(point.x, point.holes);
  }
  for (TChart* chart : {fermiLevelChart, electronChart, holeChart}) chart->FlushWhenShown();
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

namespace {

// Ef in eV; n and p in cm⁻³.
TReadoutUnit ReadoutUnitOf(const char* name) {
  return std::string_view(name) == "Ef" ? TReadoutUnit::ElectronVolt : TReadoutUnit::PerCubicCentimetre;
}

}  // namespace

std::optional<TReadoutAt> TMainWindow::CalculationReadout(const TChart& chart, const char* name,
                                                          double x) const {
  const std::vector<TCalculationCurveData> curves = chart.CalculationCurves();
  std::vector<double> xs;
  for (const TCalculationCurveData& curve : curves)
    for (const TChartPoint& p : curve.points) xs.push_back(p.x);
  const auto nearest = NearestIndex(xs, x);
  if (!nearest) return std::nullopt;
  const double at = xs[*nearest];
  // One block per kept calculation at this x, under its legend name; at most the last four.
  std::vector<TReadoutValue> values;
  for (const TCalculationCurveData& curve : curves) {
    for (const TChartPoint& p : curve.points) {
      if (p.x != at) continue;
      values.push_back({name, p.y, ReadoutUnitOf(name), curve.name.toStdString()});
      break;
    }
  }
  constexpr std::size_t kMostValues = 4;
  if (values.size() > kMostValues) values.erase(values.begin(), values.end() - kMostValues);
  return TReadoutAt{at, QString::fromStdString(ReadoutText(1000.0 / at, values, decimalSymbol_))};
}

TCursorReadout* TMainWindow::AddReadout(TChart* chart, const char* name) {
  TCursorReadout* readout =
      chart->SetReadout(chart->DrawnSeries(), [this, chart, name](double x) -> std::optional<TReadoutAt> {
        if (chart->ColourByCalculation()) return CalculationReadout(*chart, name, x);
        const auto& points = chart->Series().Points();
        std::vector<double> xs;
        xs.reserve(points.size());
        for (const TChartPoint& p : points) xs.push_back(p.x);
        const auto nearest = NearestIndex(xs, x);
        if (!nearest) return std::nullopt;
        const double at = xs[*nearest];
        // One value per calculation drawn at this x, the latest last; at most the last four.
        std::vector<TReadoutValue> values;
        for (const TChartPoint& p : points) {
          if (p.x == at) values.push_back({name, p.y, ReadoutUnitOf(name), {}});
        }
        constexpr std::size_t kMostValues = 4;
        if (values.size() > kMostValues) values.erase(values.begin(), values.end() - kMostValues);
        return TReadoutAt{at, QString::fromStdString(ReadoutText(1000.0 / at, values, decimalSymbol_))};
      });
  readout->SetLineShift([chart] { return chart->DrawnLineShift(); });
  return readout;
}

}  // namespace pnj
