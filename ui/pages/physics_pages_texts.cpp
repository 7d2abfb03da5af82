// What the band-diagram and ionisation pages say of their calculations: the names the readouts give
// them, the regime caption of the last one kept, and the notes on the model's limits.
#include <QtCore/QCoreApplication>

#include "core/calculation_names.h"
#include "core/model_limits.h"
#include "core/regimes.h"
#include "ui/charts/curve_chart.h"
#include "ui/pages/limit_notes.h"
#include "ui/pages/physics_pages.h"
#include "ui/texts/display_text.h"

namespace pnj {
void TPhysicsPages::ShowNames(const std::vector<std::string>& distinguishing) {
  // The data copy tells the calculations apart by what differs between them; the readout gives each
  // a block under that name (the whole caption, model included, when it is the only one).
  for (std::size_t i = 0; i < shown_.size(); ++i) {
    const QString calculation = QString::fromStdString(distinguishing[i]);
    const QString suffix = shown_.size() == 1 ? QString() : QStringLiteral(" (%1)").arg(calculation);
    const TShown& shown = shown_[i];
    const auto name = [&](TCurveChart* chart, QLineSeries* series, const QString& quantity) {
      chart->SetReadoutName(series, quantity + suffix);
      chart->SetReadoutBlock(series, calculation, quantity);
    };
    name(bandChart, shown.fermi, QStringLiteral("Ef"));
    if (shown.donors) name(ionisationChart, shown.donors, QStringLiteral("Nd1⁺/Nd1"));
    if (shown.acceptors) name(ionisationChart, shown.acceptors, QStringLiteral("Na1⁻/Na1"));
    const char* edgeNames[] = {"Ec", "Ev", "Ei"};
    for (std::size_t e = 0; e < shown.edges.size(); ++e)
      name(bandChart, shown.edges[e], QString::fromUtf8(edgeNames[e]));
  }
  ionisationChart->SetInLegend(donorKey, !donorCurves.empty());
  ionisationChart->SetInLegend(acceptorKey, !acceptorCurves.empty());
  PrepareCalculationMenu(-1);
}

void TPhysicsPages::ShowLast(const std::vector<std::string>& distinguishing) {
  const std::vector<TKeptCalculation>& kept = workspace_.Calculations();
  if (kept.empty()) {
    for (QLineSeries* s : {donorLine, acceptorLine, intrinsicCurve}) s->setVisible(false);
    for (auto [chart, label] :
         {std::pair{bandChart, bandCaption}, std::pair{ionisationChart, ionisationCaption}}) {
      chart->SetRegimes({});
      label->SetText({});
    }
    for (TCurveChart* chart : {bandChart, ionisationChart}) chart->chart()->setTitle({});
    ShowLimits(nullptr, {});
    return;
  }
  const TCalculation& last = kept.back().calculation;
  ShowModel(last);
  // Ei depends on T and the model alone: the one curve follows the calculation kept last.
  bandChart->SetCurve(intrinsicCurve, IntrinsicLevelCurve(last));
  for (QLineSeries* s : {donorLine, acceptorLine}) s->setVisible(true);
  intrinsicCurve->setVisible(!edgesOfEach_);
  // With several kept, the caption names the one whose regimes it tells.
  const QString name = kept.size() > 1 ? QString::fromStdString(distinguishing.back()) : QString();
  ShowRegimes(last, name);
}

void TPhysicsPages::ShowRegimes(const TCalculation& calculation, const QString& name) {
  const TRegimes regimes = FindRegimes(calculation);
  QString caption = RegimeDisplayText(regimes);
  const TLimitNotes limits = LimitNotes(calculation);
  if (!limits.caption.isEmpty())
    caption = QCoreApplication::translate("pnj::TPhysicsPages", "%1、%2").arg(caption, limits.caption);
  if (!name.isEmpty())
    caption = QCoreApplication::translate("pnj::TPhysicsPages", "%1: %2").arg(name, caption);
  const auto bands = RegimeBands(regimes, 0, kHighestChartTemperature);
  for (auto [chart, label] :
       {std::pair{bandChart, bandCaption}, std::pair{ionisationChart, ionisationCaption}}) {
    chart->SetRegimes(bands);
    // Cut at the page's edge when longer: the whole of it on hover.
    label->SetText(caption, caption);
  }
  ShowLimits(&calculation, limits);
}

void TPhysicsPages::ShowLimits(const TCalculation* calculation, const TLimitNotes& limits) {
  for (QLineSeries* mark : degenerateMarks) bandChart->RemoveCurve(mark);
  degenerateMarks.clear();
  notes_.clear();
  allNotes_.clear();
  if (calculation != nullptr) {
    notes_ = limits.line;
    allNotes_ = limits.all;
    QPen pen(QColor(220, 0, 0, 90), 9);
    pen.setCosmetic(true);
    pen.setCapStyle(Qt::FlatCap);
    for (const TDegenerateRange& range : DegenerateRanges(*calculation)) {
      TCurve along;
      for (const TResultRow& row : calculation->rows) {
        if (row.temperature < range.first || row.temperature > range.last) continue;
        along.push_back(
            {row.temperature, range.edge == TBandEdge::Conduction ? row.conductionEdge : row.valenceEdge});
      }
      QLineSeries* mark = bandChart->AddCurve(QCoreApplication::translate("pnj::TPhysicsPages", "縮退"), pen);
      bandChart->SetCurve(mark, along);
      // The readout names the band edge the mark lies on: "Ec（縮退） = 1.120 eV", not "縮退 = …".
      const QString edge = range.edge == TBandEdge::Conduction ? QStringLiteral("Ec") : QStringLiteral("Ev");
      bandChart->SetReadoutName(mark,
                                QCoreApplication::translate("pnj::TPhysicsPages", "%1（縮退）").arg(edge));
      bandChart->SetInLegend(mark, degenerateMarks.empty());
      degenerateMarks.push_back(mark);
    }
  }
  ShowHint(hint_);
}

void TPhysicsPages::ShowHint(const QString& hint) {
  hint_ = hint;
  // An input that does not convert comes first; otherwise the model's limits, each in full in the tooltip.
  const QString style =
      hint.isEmpty() ? QStringLiteral("color: #a04000;") : QStringLiteral("color: #b00000;");
  for (TElidedLabel* label : {bandHint, ionisationHint}) {
    label->setStyleSheet(style);
    if (hint.isEmpty())
      label->SetText(notes_, allNotes_);
    else
      label->SetText(hint);
  }
}

}  // namespace pnj
