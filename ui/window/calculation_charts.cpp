#include "ui/window/calculation_charts.h"

#include <string>
#include <string_view>

#include "core/calculation_names.h"
#include "ui/charts/calculation_colours.h"
#include "ui/texts/display_text.h"
#include "ui/views/cursor_values.h"

namespace pnj {
namespace {

// Ef in eV; n and p in cm⁻³.
TReadoutUnit ReadoutUnitOf(const char* name) {
  return std::string_view(name) == "Ef" ? TReadoutUnit::ElectronVolt : TReadoutUnit::PerCubicCentimetre;
}

// A readout tells at most the last four values at one x.
constexpr std::size_t kMostValues = 4;

}  // namespace

TCalculationCharts::TCalculationCharts(TWorkspace& workspace, const std::array<TChart*, 3>& charts)
    : workspace_(workspace), charts_(charts) {
  charts_[0]->SetCalculationSource([this] { return Curves(&TResultRow::fermiLevel); });
  charts_[1]->SetCalculationSource([this] { return Curves(&TResultRow::electrons); });
  charts_[2]->SetCalculationSource([this] { return Curves(&TResultRow::holes); });
  subscription_ = workspace_.Subscribe([this](TWorkspaceChange change) { Follow(change); });
  AddReadout(charts_[0], "Ef");
  AddReadout(charts_[1], "n");
  AddReadout(charts_[2], "p");
}

TCalculationCharts::~TCalculationCharts() {
  workspace_.Unsubscribe(subscription_);
}

void TCalculationCharts::ShowEachCalculation() {
  for (TChart* chart : charts_) chart->SetColourByCalculation(true);
}

void TCalculationCharts::Follow(TWorkspaceChange change) {
  if (change != TWorkspaceChange::Calculations) return;
  PlotNewPoints();
  for (TChart* chart : charts_) chart->RefreshCalculationCurves();
}

void TCalculationCharts::PlotNewPoints() {
  const std::vector<TPlottedPoint>& plotted = workspace_.Plotted();
  for (; plotted_ < plotted.size(); ++plotted_) {
    const TPlottedPoint& point = plotted[plotted_];
    charts_[0]->AddPlotPoint(point.x, point.fermiLevel);
    charts_[1]->AddPlotPoint(point.x, point.electrons);
    charts_[2]->AddPlotPoint(point.x, point.holes);
  }
  for (TChart* chart : charts_) chart->FlushWhenShown();
}

std::vector<TCalculationCurveData> TCalculationCharts::Curves(double TResultRow::*quantity) const {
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

std::optional<TReadoutAt> TCalculationCharts::CalculationReadout(const TChart& chart, const char* name,
                                                                 double x) const {
  const std::vector<TCalculationCurveData> curves = chart.CalculationCurves();
  std::vector<double> xs;
  for (const TCalculationCurveData& curve : curves)
    for (const TChartPoint& p : curve.points) xs.push_back(p.x);
  const auto nearest = NearestIndex(xs, x);
  if (!nearest) return std::nullopt;
  const double at = xs[*nearest];
  // One block per kept calculation at this x, under its legend name.
  std::vector<TReadoutValue> values;
  for (const TCalculationCurveData& curve : curves) {
    for (const TChartPoint& p : curve.points) {
      if (p.x != at) continue;
      values.push_back({name, p.y, ReadoutUnitOf(name), curve.name.toStdString()});
      break;
    }
  }
  if (values.size() > kMostValues) values.erase(values.begin(), values.end() - kMostValues);
  return TReadoutAt{at, QString::fromStdString(ReadoutText(1000.0 / at, values, workspace_.DecimalSymbol()))};
}

std::optional<TReadoutAt> TCalculationCharts::LineReadout(const TChart& chart, const char* name,
                                                          double x) const {
  const auto& points = chart.Series().Points();
  std::vector<double> xs;
  xs.reserve(points.size());
  for (const TChartPoint& p : points) xs.push_back(p.x);
  const auto nearest = NearestIndex(xs, x);
  if (!nearest) return std::nullopt;
  const double at = xs[*nearest];
  // One value per calculation drawn at this x, the latest last.
  std::vector<TReadoutValue> values;
  for (const TChartPoint& p : points) {
    if (p.x == at) values.push_back({name, p.y, ReadoutUnitOf(name), {}});
  }
  if (values.size() > kMostValues) values.erase(values.begin(), values.end() - kMostValues);
  return TReadoutAt{at, QString::fromStdString(ReadoutText(1000.0 / at, values, workspace_.DecimalSymbol()))};
}

void TCalculationCharts::AddReadout(TChart* chart, const char* name) {
  TCursorReadout* readout =
      chart->SetReadout(chart->DrawnSeries(), [this, chart, name](double x) -> std::optional<TReadoutAt> {
        return chart->ColourByCalculation() ? CalculationReadout(*chart, name, x)
                                            : LineReadout(*chart, name, x);
      });
  readout->SetLineShift([chart] { return chart->DrawnLineShift(); });
}

}  // namespace pnj
