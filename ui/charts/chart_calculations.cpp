// The chart's curves per kept calculation, its detached windows and its data copy.
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtGui/QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <utility>

#include "ui/charts/chart.h"
#include "ui/views/chart_data_text.h"
#include "ui/views/drawn_line.h"
#include "ui/views/legend_lines.h"

namespace pnj {

void TChart::SetCalculationSource(TCalculationCurveSource source) {
  calculationSource_ = std::move(source);
  for (TChart* copy : DetachedCharts()) copy->SetCalculationSource(calculationSource_);
  RebuildCalculationCurves();
}

std::vector<TCalculationCurveData> TChart::CalculationCurves() const {
  return calculationSource_ ? calculationSource_() : std::vector<TCalculationCurveData>{};
}

void TChart::RefreshCalculationCurves() {
  RebuildCalculationCurves();
  for (TChart* copy : DetachedCharts()) copy->RefreshCalculationCurves();
}

void TChart::SetColourByCalculation(bool on) {
  for (TChart* copy : DetachedCharts()) copy->SetColourByCalculation(on);
  if (on == colourByCalculation_) return;
  colourByCalculation_ = on;
  if (colourByCalculationAction_->isChecked() != on) colourByCalculationAction_->setChecked(on);
  drawn_->setVisible(!on);
  chart()->legend()->setVisible(on);
  RebuildCalculationCurves();
  ShowWalls();
}

std::vector<QLineSeries*> TChart::CalculationSeries() const {
  std::vector<QLineSeries*> shown;
  for (const auto& [id, series] : calculationSeries_) shown.push_back(series);
  return shown;
}

TChart* TChart::OpenDetachedWindow() {
  auto* copy = new TChart(bottom_.settings, left_.settings, this);
  copy->BecomeWindowOf(*this);
  copy->SetNumberSymbols(decimalSymbol_, thousandsSeparator_);
  // The same points in the same order; later ones reach it through AddPlotPoint.
  copy->series_ = series_;
  copy->dirty_ = true;
  copy->SetCalculationSource(calculationSource_);
  copy->SetColourByCalculation(colourByCalculation_);
  copy->AddLargeTextAction(tr("大きな文字"));
  ShowDetached(copy);
  return copy;
}

std::vector<TChart*> TChart::DetachedCharts() const {
  std::vector<TChart*> open;
  for (TChartFrame* copy : DetachedFrames()) open.push_back(static_cast<TChart*>(copy));
  return open;
}

void TChart::RebuildCalculationCurves() {
  std::vector<TCalculationCurveData> curves;
  if (colourByCalculation_) curves = CalculationCurves();
  // The series of calculations no longer kept go, and so do those after the first that is out of
  // order (a calculation kept again moves to the end); the rest stay and new ones are appended.
  std::size_t keep = 0;
  while (keep < calculationSeries_.size() && keep < curves.size() &&
         calculationSeries_[keep].first == curves[keep].id)
    ++keep;
  for (std::size_t i = keep; i < calculationSeries_.size(); ++i) {
    chart()->removeSeries(calculationSeries_[i].second);
    delete calculationSeries_[i].second;
  }
  calculationSeries_.resize(keep);
  bool added = false;
  for (std::size_t i = 0; i < curves.size(); ++i) {
    const TCalculationCurveData& curve = curves[i];
    if (i >= calculationSeries_.size()) {
      auto* series = new QLineSeries();
      chart()->addSeries(series);
      series->attachAxis(bottom_.axis);
      series->attachAxis(left_.axis);
      calculationSeries_.emplace_back(curve.id, series);
      added = true;
    }
    QLineSeries* series = calculationSeries_[i].second;
    if (series->name() != curve.name) series->setName(curve.name);
    if (series->pen().color() != curve.colour || series->pen().widthF() != 1.5 * TextScale()) {
      QPen pen(curve.colour);
      pen.setWidthF(1.5 * TextScale());
      series->setPen(pen);
    }
    // A calculation comes in increasing T, so decreasing 1000/T; the line wants increasing x.
    std::vector<TChartPoint> ordered = curve.points;
    std::stable_sort(ordered.begin(), ordered.end(), [](const TChartPoint& a, const TChartPoint& b) {
      return std::isnan(a.x) ? false : std::isnan(b.x) || a.x < b.x;
    });
    QList<QPointF> points;
    for (const TDrawnPoint& point : DrawnLine(ordered, left_.settings.scale, left_.axis->min()))
      points.append(QPointF(point.x, point.y));
    if (series->points() != points) series->replace(points);
  }
  // The red line has no entry: its name is empty.
  for (QLegendMarker* marker : chart()->legend()->markers(drawn_)) marker->setVisible(false);
  FitLegendNames();
  if (added) ShowWalls();
}

void TChart::FitLegendNames() {
  // Qt Charts cuts a name wider than the room it gives the legend beside the plot ("ΔEd1=45 meV,
  // Nd1=1e14, …" under large text). Each name goes on as many lines as keep it within a quarter of
  // the chart's width, broken between its parts; the series keep their names for the data copy.
  QLegend* legend = chart()->legend();
  const QFontMetricsF metrics(legend->font());
  const double width = 0.25 * this->width();
  for (const auto& [id, series] : calculationSeries_) {
    const std::vector<std::string> lines =
        LegendLines(series->name().toStdString(), width, [&metrics](const std::string& text) {
          return metrics.horizontalAdvance(QString::fromStdString(text));
        });
    QStringList escaped;
    for (const std::string& line : lines) escaped.append(QString::fromStdString(line).toHtmlEscaped());
    const QString label = escaped.join(QStringLiteral("<br>"));
    for (QLegendMarker* marker : legend->markers(series))
      if (marker->label() != label) marker->setLabel(label);
  }
}

std::string TChart::DataText() const {
  if (colourByCalculation_) {
    // The curves drawn: one column per calculation.
    std::vector<TNamedPoints> calculations;
    for (const TCalculationCurveData& curve : CalculationCurves())
      calculations.push_back({curve.name.toStdString(), curve.points});
    return CalculationColumnsText(bottom_.settings.title.toStdString(), left_.settings.title.toStdString(),
                                  calculations, decimalSymbol_);
  }
  return PointsText(bottom_.settings.title.toStdString(), left_.settings.title.toStdString(),
                    series_.Points(), decimalSymbol_);
}

}  // namespace pnj
