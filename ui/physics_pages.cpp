#include "ui/physics_pages.h"

#include <QtCore/QCoreApplication>

#include <algorithm>

#include "core/messages.h"
#include "core/regimes.h"
#include "ui/display_text.h"

namespace pnj {
namespace {

constexpr double kHighestTemperature = 1000;
// Energy from a little below Ev to a little above Ec.
constexpr double kEnergyMargin = 0.1;

QString Tr(const char* source) {
  return QCoreApplication::translate("pnj::TPhysicsPages", source);
}

QPen Pen(QColor color, Qt::PenStyle style = Qt::SolidLine, qreal width = 1.5) {
  QPen pen(color, width, style);
  pen.setCosmetic(true);
  return pen;
}

TCurve FlatLine(double value) {
  return {{0, value}, {kHighestTemperature, value}};
}

// A legend name with the model appended, "Ef (Si, フェルミ・ディラック)"; the name alone for the fixed model.
QString Named(const char* name, const TModel& model) {
  const QString label = ModelDisplayLabel(model);
  QString text = Tr(name);
  if (!label.isEmpty()) text += QStringLiteral(" (%1)").arg(label);
  return text;
}

struct TPageParts {
  QWidget* page;
  QLabel* caption;
  TCurveChart* chart;
  QLabel* hint;
};

TPageParts MakePage(QTabWidget* pages, const char* title, TCurveChart* chart) {
  auto* page = new QWidget();
  pages->addTab(page, Tr(title));
  auto* caption = new QLabel(page);
  caption->setFont(PageFont(12));
  caption->setGeometry(8, 2, 500, 18);
  chart->setParent(page);
  chart->setGeometry(0, 20, 513, 344);
  auto* hint = new QLabel(page);
  hint->setFont(PageFont(12));
  hint->setStyleSheet(QStringLiteral("color: #b00000;"));
  hint->setGeometry(8, 364, 500, 18);
  return {page, caption, chart, hint};
}

}  // namespace

TPhysicsPages::TPhysicsPages(QTabWidget* pages) {
  const double ec = TMaterialConstants::kConductionBandEdge;
  const double ev = TMaterialConstants::kValenceBandEdge;
  auto band = MakePage(pages, QT_TRANSLATE_NOOP("pnj::TPhysicsPages", "バンド図"),
                       new TCurveChart(Tr(QT_TRANSLATE_NOOP("pnj::TPhysicsPages", "エネルギー [eV]")),
                                       ev - kEnergyMargin, ec + kEnergyMargin, true));
  bandPage = band.page;
  bandCaption = band.caption;
  bandChart = band.chart;
  bandHint = band.hint;
  auto ionisation =
      MakePage(pages, QT_TRANSLATE_NOOP("pnj::TPhysicsPages", "電離率"),
               new TCurveChart(Tr(QT_TRANSLATE_NOOP("pnj::TPhysicsPages", "電離率 [%]")), 0, 105, false));
  ionisationPage = ionisation.page;
  ionisationCaption = ionisation.caption;
  ionisationChart = ionisation.chart;
  ionisationHint = ionisation.hint;

  conductionLine = bandChart->AddCurve(QStringLiteral("Ec"), Pen(Qt::black, Qt::SolidLine, 2));
  valenceLine = bandChart->AddCurve(QStringLiteral("Ev"), Pen(Qt::black, Qt::SolidLine, 2));
  donorLine = bandChart->AddCurve(QStringLiteral("Ed1"), Pen(QColor(0, 110, 200), Qt::DashDotLine));
  acceptorLine = bandChart->AddCurve(QStringLiteral("Ea1"), Pen(QColor(180, 0, 180), Qt::DashDotLine));
  intrinsicCurve = bandChart->AddCurve(QStringLiteral("Ei"), Pen(Qt::darkGray, Qt::DashLine));
  previewFermiCurve = bandChart->AddCurve(Tr(QT_TRANSLATE_NOOP("pnj::TPhysicsPages", "Ef(入力中)")),
                                          Pen(QColor(230, 120, 0), Qt::DashLine, 2));
  previewDonorCurve = ionisationChart->AddCurve(Tr(QT_TRANSLATE_NOOP("pnj::TPhysicsPages", "Nd1⁺(入力中)")),
                                                Pen(QColor(0, 110, 200), Qt::DashLine, 2));
  previewAcceptorCurve = ionisationChart->AddCurve(
      Tr(QT_TRANSLATE_NOOP("pnj::TPhysicsPages", "Na1⁻(入力中)")), Pen(QColor(180, 0, 180), Qt::DashLine, 2));
  bandChart->SetCurve(conductionLine, FlatLine(ec), true);
  bandChart->SetCurve(valenceLine, FlatLine(ev), true);
  // The dopant levels appear with the first calculation kept.
  for (QLineSeries* s : {donorLine, acceptorLine, intrinsicCurve}) s->setVisible(false);
  HidePreview();
}

QLineSeries* TPhysicsPages::AddKept(TCurveChart* chart, std::vector<QLineSeries*>& kept, const QString& name,
                                    QColor color, const TCurve& points) {
  if (!kept.empty()) {
    // Earlier calculations stay as thin, pale lines without a legend entry.
    QLineSeries* before = kept.back();
    chart->SetInLegend(before, false);
    before->setPen(Pen(color.lighter(160), Qt::SolidLine, 1));
  }
  QLineSeries* series = chart->AddCurve(name, Pen(color, Qt::SolidLine, 2));
  chart->SetCurve(series, points);
  kept.push_back(series);
  return series;
}

void TPhysicsPages::Keep(const TCalculation& calculation) {
  HidePreview();
  ShowModel(calculation);
  // Ei depends on T and the model alone, so one curve serves every calculation of the model.
  bandChart->SetCurve(intrinsicCurve, IntrinsicLevelCurve(calculation));
  for (QLineSeries* s : {donorLine, acceptorLine, intrinsicCurve}) s->setVisible(true);
  const TModel& model = calculation.model;
  AddKept(bandChart, fermiCurves, Named("Ef", model), Qt::red, FermiLevelCurve(calculation));
  if (auto donors = DonorIonisationCurve(calculation)) {
    AddKept(ionisationChart, donorCurves, Named("Nd1⁺/Nd1", model), QColor(0, 110, 200), *donors);
  }
  if (auto acceptors = AcceptorIonisationCurve(calculation)) {
    AddKept(ionisationChart, acceptorCurves, Named("Na1⁻/Na1", model), QColor(180, 0, 180), *acceptors);
  }
  ShowRegimes(calculation);
}

void TPhysicsPages::ShowModel(const TCalculation& calculation) {
  const TBandLevels levels = BandLevels(calculation);
  const TModel& model = calculation.model;
  if (IsDefaultModel(model)) {
    bandChart->SetCurve(conductionLine, FlatLine(levels.conductionEdge), true);
    bandChart->SetCurve(donorLine, FlatLine(levels.donorLevel), true);
  } else {
    bandChart->SetCurve(conductionLine, ConductionEdgeCurve(calculation));
    bandChart->SetCurve(donorLine, DonorLevelCurve(calculation));
  }
  bandChart->SetCurve(acceptorLine, FlatLine(levels.acceptorLevel), true);
  // Room for Ec(0) of a gap wider than the fixed one.
  bandChart->SetValueTop(
      std::max(TMaterialConstants::kConductionBandEdge, model.material.bandGapAtZero) + kEnergyMargin);
  const QString label = ModelDisplayLabel(model);
  bandChart->chart()->setTitle(
      label.isEmpty() ? QString() : Tr(QT_TRANSLATE_NOOP("pnj::TPhysicsPages", "モデル: %1")).arg(label));
}

void TPhysicsPages::Preview(const TCalculation& calculation) {
  ShowHint({});
  const TModel& model = calculation.model;
  previewFermiCurve->setName(Named(QT_TRANSLATE_NOOP("pnj::TPhysicsPages", "Ef(入力中)"), model));
  previewDonorCurve->setName(Named(QT_TRANSLATE_NOOP("pnj::TPhysicsPages", "Nd1⁺(入力中)"), model));
  previewAcceptorCurve->setName(Named(QT_TRANSLATE_NOOP("pnj::TPhysicsPages", "Na1⁻(入力中)"), model));
  bandChart->SetCurve(previewFermiCurve, FermiLevelCurve(calculation));
  previewFermiCurve->setVisible(true);
  bandChart->SetInLegend(previewFermiCurve, true);
  if (!intrinsicCurve->isVisible()) {
    bandChart->SetCurve(intrinsicCurve, IntrinsicLevelCurve(calculation));
    intrinsicCurve->setVisible(true);
  }
  const auto donors = DonorIonisationCurve(calculation);
  const auto acceptors = AcceptorIonisationCurve(calculation);
  for (auto [series, curve] :
       {std::pair{previewDonorCurve, &donors}, std::pair{previewAcceptorCurve, &acceptors}}) {
    ionisationChart->SetCurve(series, curve->value_or(TCurve{}));
    series->setVisible(curve->has_value());
    ionisationChart->SetInLegend(series, curve->has_value());
  }
  ShowRegimes(calculation);
}

void TPhysicsPages::PreviewInvalid(const std::string& hint) {
  HidePreview();
  ShowHint(QString::fromStdString(hint));
}

void TPhysicsPages::HidePreview() {
  for (auto [chart, series] :
       {std::pair{bandChart, previewFermiCurve}, std::pair{ionisationChart, previewDonorCurve},
        std::pair{ionisationChart, previewAcceptorCurve}}) {
    chart->SetCurve(series, {});
    series->setVisible(false);
    chart->SetInLegend(series, false);
  }
}

void TPhysicsPages::ShowRegimes(const TCalculation& calculation) {
  const TRegimes regimes = FindRegimes(calculation);
  const QString caption = RegimeDisplayText(regimes);
  const auto bands = RegimeBands(regimes, 0, kHighestTemperature);
  for (auto [chart, label] :
       {std::pair{bandChart, bandCaption}, std::pair{ionisationChart, ionisationCaption}}) {
    chart->SetRegimes(bands);
    label->setText(caption);
  }
}

void TPhysicsPages::ShowHint(const QString& hint) {
  bandHint->setText(hint);
  ionisationHint->setText(hint);
}

void TPhysicsPages::SetDecimalSymbol(char decimalSymbol) {
  bandChart->SetDecimalSymbol(decimalSymbol);
  ionisationChart->SetDecimalSymbol(decimalSymbol);
}

}  // namespace pnj
