// The window's calculations: the calculate command, families, the preview, the model and the readouts,
// each kept in the workspace and plotted on the three charts.
#include <optional>
#include <set>
#include <string_view>

#include "core/input_fields.h"
#include "core/number_text.h"
#include "ui/charts/calculation_colours.h"
#include "ui/views/cursor_values.h"
#include "ui/window/display_text.h"
#include "ui/window/main_window.h"

namespace pnj {

TInputTexts TMainWindow::InputTexts() const {
  return {donorDepthEdit->text().toStdString(), donorDensityEdit->text().toStdString(),
          acceptorDepthEdit->text().toStdString(), acceptorDensityEdit->text().toStdString()};
}

TInputTexts TMainWindow::ShownInputTexts() const {
  TInputTexts texts = workspace_.ShownTexts();
  if (texts != TInputTexts{} || !workspace_.Shown()) return texts;
  for (std::size_t k = 0; k < kInputFields.size(); ++k)
    texts[k] = FormatCellNumber(workspace_.Shown()->input.*kInputFields[k].value, decimalSymbol_);
  return texts;
}

void TMainWindow::calculate() {
  const TParsedInput parsed = ParseDopingInput(InputTexts(), decimalSymbol_);
  if (parsed.error) {
    ShowErrorDisplay(DisplayText(*parsed.error));
    return;
  }
  const TCalculation calculation = Calculate(parsed.input, Model());
  // The calculation kept replaces any preview of the same texts still waiting.
  previewTimer->stop();
  KeepCalculation(calculation, InputTexts());
  ShowCalculation(calculation, InputTexts(), calculation.report);
}

void TMainWindow::calculateFamily() {
  const TInputTexts current = InputTexts();
  const std::optional<TFamily> family = dialogs_.AskFamily(current, decimalSymbol_);
  if (!family || family->values.empty()) return;
  const std::vector<TInputTexts> members = FamilyMemberTexts(current, *family);
  // The other boxes are read as the calculate command reads them: an invalid one calculates nothing.
  if (const TParsedInput first = ParseDopingInput(members.front(), decimalSymbol_); first.error) {
    ShowErrorDisplay(DisplayText(*first.error));
    return;
  }
  previewTimer->stop();
  // One message for the whole family, as for one calculation.
  TSweepReport report;
  std::set<double> unconverged;
  std::vector<std::pair<TInputTexts, TCalculation>> made;
  std::size_t lastMember = 0;
  for (std::size_t member = 0; member < members.size(); ++member) {
    const TInputTexts& texts = members[member];
    const TParsedInput parsed = ParseDopingInput(texts, decimalSymbol_);
    if (parsed.error) {
      ShowErrorDisplay(DisplayText(*parsed.error));
      break;
    }
    TCalculation calculation = Calculate(parsed.input, Model());
    PlotCalculation(calculation);
    report.rangeErrors += calculation.report.rangeErrors;
    unconverged.insert(calculation.report.unconvergedTemperatures.begin(),
                       calculation.report.unconvergedTemperatures.end());
    const bool ended = calculation.endedBy.has_value();
    made.emplace_back(texts, std::move(calculation));
    lastMember = member;
    // A solver error ends the family where it would end a single calculation.
    if (ended) break;
  }
  if (made.empty()) return;
  TCalculation last = made.back().second;
  const TInputTexts lastTexts = made.back().first;
  workspace_.KeepAll(std::move(made));
  report.unconvergedTemperatures.assign(unconverged.begin(), unconverged.end());
  // The boxes show the input of the calculation the grid shows.
  QLineEdit* const edits[] = {donorDepthEdit, donorDensityEdit, acceptorDepthEdit, acceptorDensityEdit};
  edits[family->input]->setText(QString::fromStdString(members[lastMember][family->input]));
  previewTimer->stop();
  ShowCalculation(last, lastTexts, report);
}

void TMainWindow::ShowCalculation(const TCalculation& calculation, const TInputTexts& texts,
                                  const TSweepReport& report) {
  table_.ShowCalculation(calculation, decimalSymbol_);
  workspace_.SetShown(calculation, texts);
  ShowChanges();
  // One message each instead of one box per exponential or per temperature.
  if (report.rangeErrors > 0) dialogs_.ShowError(RangeErrorDisplayText(report.rangeErrors).toStdString());
  if (!report.unconvergedTemperatures.empty()) {
    dialogs_.ShowInformation(UnconvergedDisplayText(report.unconvergedTemperatures).toStdString());
  }
  if (calculation.endedBy) ShowErrorDisplay(DisplayText(*calculation.endedBy));
}

void TMainWindow::KeepCalculation(const TCalculation& calculation, const TInputTexts& texts) {
  // Every calculation made adds its points, even one kept before with the same texts and model.
  PlotCalculation(calculation);
  workspace_.Keep(texts, calculation);
}

std::vector<TCalculationCurveData> TMainWindow::CalculationCurves(double TResultRow::*quantity) const {
  const std::vector<TKeptCalculation>& kept = workspace_.Calculations();
  std::vector<TCalculationName> names;
  names.reserve(kept.size());
  for (const TKeptCalculation& k : kept)
    names.push_back({k.texts, ModelDisplayLabel(k.calculation.model).toStdString()});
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
      for (TChart* chart : {fermiLevelChart, electronChart, holeChart}) chart->RefreshCalculationCurves();
      break;
    case TWorkspaceChange::Model:
      // The preview shows the input under the model now chosen.
      previewTimer->start();
      break;
    case TWorkspaceChange::Shown:
    case TWorkspaceChange::Measured:  // the measurement page follows these itself
    case TWorkspaceChange::Fit:
    case TWorkspaceChange::Transport:
    case TWorkspaceChange::TransportFit:
      break;
  }
}

void TMainWindow::PlotCalculation(const TCalculation& calculation) {
  for (const TResultRow& row : calculation.rows) {
    fermiLevelChart->AddPlotPoint(row.x, row.fermiLevel);
    electronChart->AddPlotPoint(row.x, row.electrons);
    holeChart->AddPlotPoint(row.x, row.holes);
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
  auto* readout = new TCursorReadout(
      chart, chart->DrawnSeries(), [this, chart, name](double x) -> std::optional<TReadoutAt> {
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
