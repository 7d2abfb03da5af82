#include "ui/pages/physics_pages.h"

#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCore/QCoreApplication>
#include <QtGui/QFontMetrics>

#include <algorithm>

#include "app/calculation_commands.h"
#include "core/messages.h"
#include "core/model_limits.h"
#include "core/regimes.h"
#include "ui/charts/calculation_colours.h"
#include "ui/charts/curve_chart.h"
#include "ui/pages/limit_notes.h"
#include "ui/pages/physics_page_parts.h"
#include "ui/texts/display_text.h"
#include "ui/texts/menu_reason.h"

namespace pnj {
namespace {

// Energy from a little below Ev to a little above Ec.
constexpr double kEnergyMargin = 0.1;
constexpr int kFewestRows = 2;

QString PhysicsPagesTr(const char* source) {
  return QCoreApplication::translate("pnj::TPhysicsPages", source);
}

QPen Pen(QColor color, Qt::PenStyle style = Qt::SolidLine, qreal width = 1.5) {
  QPen pen(color, width, style);
  pen.setCosmetic(true);
  return pen;
}

TCurve FlatLine(double value) {
  return {{0, value}, {kHighestChartTemperature, value}};
}

// A legend name with the model appended, "Ef (Si, フェルミ・ディラック)"; the name alone for the fixed model.
QString Named(const char* name, const TModel& model) {
  const QString label = ModelDisplayLabel(model);
  QString text = PhysicsPagesTr(name);
  if (!label.isEmpty()) text += QStringLiteral(" (%1)").arg(label);
  return text;
}

}  // namespace

TPhysicsPages::TPhysicsPages(QTabWidget* pages, TWorkspace& workspace) : workspace_(workspace) {
  const double ec = TMaterialConstants::kConductionBandEdge;
  const double ev = TMaterialConstants::kValenceBandEdge;
  auto band = MakePage(pages, QT_TRANSLATE_NOOP("pnj::TPhysicsPages", "バンド図"),
                       new TCurveChart(QCoreApplication::translate("pnj::TPhysicsPages", "エネルギー [eV]"),
                                       ev - kEnergyMargin, ec + kEnergyMargin, true));
  bandPage = band.page;
  bandCaption = band.caption;
  bandChart = band.chart;
  bandHint = band.hint;
  bandList = band.list;
  auto ionisation = MakePage(
      pages, QT_TRANSLATE_NOOP("pnj::TPhysicsPages", "電離率"),
      new TCurveChart(QCoreApplication::translate("pnj::TPhysicsPages", "電離率 [%]"), 0, 105, false));
  ionisationPage = ionisation.page;
  ionisationCaption = ionisation.caption;
  ionisationChart = ionisation.chart;
  ionisationHint = ionisation.hint;
  ionisationList = ionisation.list;

  bandChart->SetReadoutUnit(TReadoutUnit::ElectronVolt);
  ionisationChart->SetReadoutUnit(TReadoutUnit::Percent);
  conductionLine = bandChart->AddCurve(QStringLiteral("Ec"), Pen(Qt::black, Qt::SolidLine, 2));
  valenceLine = bandChart->AddCurve(QStringLiteral("Ev"), Pen(Qt::black, Qt::SolidLine, 2));
  donorLine = bandChart->AddCurve(QStringLiteral("Ed1"), Pen(QColor(0, 110, 200), Qt::DashDotLine));
  acceptorLine = bandChart->AddCurve(QStringLiteral("Ea1"), Pen(QColor(180, 0, 180), Qt::DashDotLine));
  intrinsicCurve = bandChart->AddCurve(QStringLiteral("Ei"), Pen(Qt::darkGray, Qt::DashLine));
  previewFermiCurve = bandChart->AddCurve(QCoreApplication::translate("pnj::TPhysicsPages", "Ef(入力中)"),
                                          Pen(QColor(230, 120, 0), Qt::DashLine, 2));
  previewDonorCurve =
      ionisationChart->AddCurve(QCoreApplication::translate("pnj::TPhysicsPages", "Nd1⁺(入力中)"),
                                Pen(QColor(0, 110, 200), Qt::DashLine, 2));
  previewAcceptorCurve =
      ionisationChart->AddCurve(QCoreApplication::translate("pnj::TPhysicsPages", "Na1⁻(入力中)"),
                                Pen(QColor(180, 0, 180), Qt::DashLine, 2));
  donorKey = ionisationChart->AddCurve(QStringLiteral("Nd1⁺/Nd1"), Pen(Qt::darkGray, Qt::SolidLine, 2));
  acceptorKey = ionisationChart->AddCurve(QStringLiteral("Na1⁻/Na1"), Pen(Qt::darkGray, Qt::DashLine, 2));
  for (QLineSeries* key : {donorKey, acceptorKey}) {
    ionisationChart->SetInLegend(key, false);
    // A line sample, so the legend shows solid and dashed apart.
    for (QLegendMarker* marker : ionisationChart->chart()->legend()->markers(key))
      marker->setShape(QLegend::MarkerShapeFromSeries);
  }
  bandChart->SetCurve(conductionLine, FlatLine(ec), true);
  bandChart->SetCurve(valenceLine, FlatLine(ev), true);
  // The dopant levels appear with the first calculation kept.
  for (QLineSeries* s : {donorLine, acceptorLine, intrinsicCurve}) s->setVisible(false);
  HidePreview();

  calculationMenu = new QMenu(bandPage);
  // A greyed entry says why in its tooltip.
  calculationMenu->setToolTipsVisible(true);
  removeCalculationAction =
      calculationMenu->addAction(QCoreApplication::translate("pnj::TPhysicsPages", "この計算を消去"));
  removeAllAction =
      calculationMenu->addAction(QCoreApplication::translate("pnj::TPhysicsPages", "すべて消去"));
  undoAction = calculationMenu->addAction(QCoreApplication::translate("pnj::TPhysicsPages", "元に戻す"));
  calculationMenu->addSeparator();
  saveWorkspaceAction =
      calculationMenu->addAction(QCoreApplication::translate("pnj::TPhysicsPages", "ワークスペースを保存…"));
  openWorkspaceAction =
      calculationMenu->addAction(QCoreApplication::translate("pnj::TPhysicsPages", "ワークスペースを開く…"));
  calculationMenu->addSeparator();
  saveReportAction =
      calculationMenu->addAction(QCoreApplication::translate("pnj::TPhysicsPages", "レポートを PDF で保存…"));
  QObject::connect(removeCalculationAction, &QAction::triggered, calculationMenu, [this] {
    if (menuRow_ >= 0) RemoveCalculationCommand(workspace_, static_cast<std::size_t>(menuRow_));
  });
  QObject::connect(removeAllAction, &QAction::triggered, calculationMenu,
                   [this] { RemoveAllCalculationsCommand(workspace_); });
  QObject::connect(undoAction, &QAction::triggered, calculationMenu,
                   [this] { UndoRemovalCommand(workspace_); });
  for (QListWidget* list : {bandList, ionisationList}) {
    QObject::connect(list, &QWidget::customContextMenuRequested, list, [this, list](const QPoint& at) {
      PrepareCalculationMenu(list->indexAt(at).row());
      calculationMenu->popup(list->viewport()->mapToGlobal(at));
    });
  }
  for (TCurveChart* chart : {bandChart, ionisationChart}) {
    chart->ContextMenu()->addAction(removeAllAction);
    chart->ContextMenu()->addAction(undoAction);
    QObject::connect(chart->ContextMenu(), &QMenu::aboutToShow, chart,
                     [this] { PrepareCalculationMenu(-1); });
  }
  QObject::connect(pages, &QTabWidget::currentChanged, bandPage, [this] { ScrollToNewest(); });
  subscription_ = workspace_.Subscribe([this](TWorkspaceChange change) {
    if (change == TWorkspaceChange::Calculations) Sync();
  });
  Sync();
}

void TPhysicsPages::ScrollToNewest() {
  // Scrolling lays out every wrapped entry: a list on a page not shown scrolls when its page is.
  for (std::size_t k = 0; k < 2; ++k) {
    QListWidget* list = k == 0 ? bandList : ionisationList;
    if (!scrollPending_[k] || !list->isVisible()) continue;
    list->scrollToBottom();
    scrollPending_[k] = false;
  }
}

TPhysicsPages::~TPhysicsPages() {
  workspace_.Unsubscribe(subscription_);
}

void TPhysicsPages::PrepareCalculationMenu(int row) {
  menuRow_ = row >= 0 && static_cast<std::size_t>(row) < shown_.size() ? row : -1;
  removeCalculationAction->setEnabled(menuRow_ >= 0);
  removeAllAction->setEnabled(!shown_.empty());
  undoAction->setEnabled(workspace_.CanUndo());
  EnableWithReason(saveWorkspaceAction, !shown_.empty(), NoWorkspaceReason());
}

QLineSeries* TPhysicsPages::AddKept(TCurveChart* chart, const QString& name, const QPen& pen,
                                    const TCurve& points) {
  // The list under the chart names it, not the legend.
  QLineSeries* series = chart->AddCurve(name, pen);
  chart->SetInLegend(series, false);
  chart->SetCurve(series, points);
  return series;
}

void TPhysicsPages::Sync() {
  const std::vector<TKeptCalculation>& kept = workspace_.Calculations();
  const std::size_t before = shown_.size();
  // The entries up to the first that differs stay; the rest go and the workspace's follow, so a
  // calculation kept again (moved to the end) or removed costs only the entries after it.
  std::size_t same = 0;
  while (same < shown_.size() && same < kept.size() && shown_[same].id == kept[same].id) ++same;
  for (std::size_t i = shown_.size(); i > same; --i) {
    TakeShown(shown_[i - 1]);
    for (QListWidget* list : {bandList, ionisationList}) delete list->takeItem(static_cast<int>(i - 1));
  }
  shown_.resize(same);
  for (std::size_t i = same; i < kept.size(); ++i) AddShown(kept[i]);
  if (shown_.size() > before) {
    HidePreview();
    // A calculation was kept from the inputs: a hint that they did not convert is out of date.
    hint_.clear();
    scrollPending_ = {true, true};
    ScrollToNewest();
  }
  fermiCurves.clear();
  donorCurves.clear();
  acceptorCurves.clear();
  for (const TShown& shown : shown_) {
    fermiCurves.push_back(shown.fermi);
    if (shown.donors) donorCurves.push_back(shown.donors);
    if (shown.acceptors) acceptorCurves.push_back(shown.acceptors);
  }
  const bool modelsDiffer = std::any_of(kept.begin(), kept.end(), [&](const TKeptCalculation& k) {
    return !(k.calculation.model == kept.front().calculation.model);
  });
  ShowEdges(modelsDiffer);
  // What tells the calculations apart names them in the readouts and the caption.
  std::vector<TCalculationName> names;
  for (const TKeptCalculation& k : kept)
    names.push_back({k.NameTexts(), ModelDisplayLabel(k.calculation.model).toStdString()});
  const std::vector<std::string> distinguishing =
      DistinguishingCaptions(names, MaterialDisplayName(DefaultModel().material).toStdString());
  ShowNames(distinguishing);
  ShowLast(distinguishing);
  FitLists();
  // A picture names every calculation drawn with its model.
  QStringList captions;
  for (const TCalculationName& name : names)
    captions.append(QString::fromStdString(CalculationCaption(name)));
  for (TCurveChart* chart : {bandChart, ionisationChart})
    chart->SetPictureCaption(captions.join(QStringLiteral(" / ")));
}

void TPhysicsPages::FitLists() {
  for (auto [chart, list] : {std::pair{bandChart, bandList}, std::pair{ionisationChart, ionisationList}}) {
    const int row = list->count() > 0 ? list->sizeHintForRow(0) : QFontMetrics(list->font()).height();
    const int most =
        kFewestRows + std::max(0, kChartPlace.height() - LeastChartHeight(*chart)) / std::max(row, 1);
    const int rows = std::clamp(static_cast<int>(shown_.size()), kFewestRows, most);
    const int extra = std::max(0, (rows - kFewestRows) * row);
    const QRect place = kListPlace.adjusted(0, -extra, 0, 0);
    if (list->geometry() == place) continue;
    list->setGeometry(place);
    chart->setGeometry(kChartPlace.adjusted(0, 0, 0, -extra));
  }
}

void TPhysicsPages::AddShown(const TKeptCalculation& kept) {
  const TCalculation& calculation = kept.calculation;
  const TModel& model = calculation.model;
  const QColor colour = CalculationColour(kept.colour);
  TShown shown;
  shown.id = kept.id;
  shown.fermi =
      AddKept(bandChart, Named("Ef", model), Pen(colour, Qt::SolidLine, 2), FermiLevelCurve(calculation));
  if (auto donors = DonorIonisationCurve(calculation))
    shown.donors = AddKept(ionisationChart, Named("Nd1⁺/Nd1", model), Pen(colour, Qt::SolidLine, 2), *donors);
  if (auto acceptors = AcceptorIonisationCurve(calculation)) {
    shown.acceptors =
        AddKept(ionisationChart, Named("Na1⁻/Na1", model), Pen(colour, Qt::DashLine, 2), *acceptors);
  }
  const QIcon sample = LineSample(Pen(colour));
  const TCalculationName name{kept.NameTexts(), ModelDisplayLabel(model).toStdString()};
  const QString caption = QString::fromStdString(CalculationCaption(name));
  for (QListWidget* list : {bandList, ionisationList}) {
    list->addItem(new QListWidgetItem(sample, caption));
  }
  shown_.push_back(std::move(shown));
}

void TPhysicsPages::TakeShown(TShown& shown) {
  bandChart->RemoveCurve(shown.fermi);
  if (shown.donors) ionisationChart->RemoveCurve(shown.donors);
  if (shown.acceptors) ionisationChart->RemoveCurve(shown.acceptors);
  for (QLineSeries* edge : shown.edges) bandChart->RemoveCurve(edge);
  shown.edges.clear();
}

void TPhysicsPages::ShowEdges(bool ofEach) {
  const std::vector<TKeptCalculation>& kept = workspace_.Calculations();
  edgeCurves.clear();
  for (std::size_t i = 0; i < shown_.size(); ++i) {
    TShown& shown = shown_[i];
    if (!ofEach) {
      for (QLineSeries* edge : shown.edges) bandChart->RemoveCurve(edge);
      shown.edges.clear();
      continue;
    }
    if (shown.edges.empty()) {
      const TCalculation& calculation = kept[i].calculation;
      const QColor colour = CalculationColour(kept[i].colour);
      const TBandLevels levels = BandLevels(calculation);
      const QPen thin = Pen(colour, Qt::SolidLine, 1);
      shown.edges.push_back(AddKept(bandChart, QStringLiteral("Ec"), thin,
                                    IsDefaultModel(calculation.model) ? FlatLine(levels.conductionEdge)
                                                                      : ConductionEdgeCurve(calculation)));
      shown.edges.push_back(AddKept(bandChart, QStringLiteral("Ev"), thin, FlatLine(levels.valenceEdge)));
      shown.edges.push_back(AddKept(bandChart, QStringLiteral("Ei"), Pen(colour, Qt::DashLine, 1),
                                    IntrinsicLevelCurve(calculation)));
    }
    edgeCurves.insert(edgeCurves.end(), shown.edges.begin(), shown.edges.end());
  }
  // The black edges and Ei belong to one model; with several, each calculation's own say it.
  for (QLineSeries* s : {conductionLine, valenceLine}) s->setVisible(!ofEach);
  for (QLineSeries* s : {conductionLine, valenceLine, intrinsicCurve}) bandChart->SetInLegend(s, !ofEach);
  edgesOfEach_ = ofEach;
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
  // Room for Ec(0) of the widest gap kept.
  double top = std::max(TMaterialConstants::kConductionBandEdge, model.material.bandGapAtZero);
  for (const TKeptCalculation& kept : workspace_.Calculations())
    top = std::max(top, kept.calculation.model.material.bandGapAtZero);
  bandChart->SetValueTop(top + kEnergyMargin);
  // Both pages name the model their curves come from; the fixed model goes unnamed, as everywhere.
  const QString label = ModelDisplayLabel(model);
  const QString title = label.isEmpty()
                            ? QString()
                            : QCoreApplication::translate("pnj::TPhysicsPages", "モデル: %1").arg(label);
  for (TCurveChart* chart : {bandChart, ionisationChart}) chart->chart()->setTitle(title);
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
  ShowRegimes(calculation, {});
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

void TPhysicsPages::SetDecimalSymbol(char decimalSymbol) {
  bandChart->SetDecimalSymbol(decimalSymbol);
  ionisationChart->SetDecimalSymbol(decimalSymbol);
}

}  // namespace pnj
