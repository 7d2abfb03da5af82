#include "ui/pages/transport_page.h"

#include "ui/charts/chart_zoom.h"

#include <QtCharts/QChart>
#include <QtCore/QCoreApplication>
#include <QtWidgets/QGraphicsLayout>
#include <QtWidgets/QMenu>

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

#include "core/mobility_limits.h"
#include "core/transport.h"
#include "ui/charts/calculation_colours.h"
#include "ui/pages/mobility_notes.h"
#include "ui/pages/page_chart.h"
#include "ui/pages/page_tools.h"
#include "ui/views/transport_curves.h"

namespace pnj {
namespace {

constexpr int kTransportChartHeight = 152;

void AttachToEveryAxis(QChart* chart, QAbstractSeries* series) {
  chart->addSeries(series);
  for (QAbstractAxis* axis : chart->axes()) series->attachAxis(axis);
}

QScatterSeries* Markers(QChart* chart, const QColor& fill) {
  auto* markers = new QScatterSeries();
  markers->setMarkerSize(6);
  markers->setColor(fill);
  markers->setBorderColor(Qt::black);
  AttachToEveryAxis(chart, markers);
  return markers;
}

QList<QPointF> Points(const TCurvePoints& points) {
  QList<QPointF> list;
  list.reserve(static_cast<qsizetype>(points.size()));
  for (const auto& [x, y] : points) list.append({x, y});
  return list;
}

// The smallest and largest y of the points, widened to whole decades with a little room.
struct TSpan {
  double low = std::numeric_limits<double>::infinity();
  double high = -std::numeric_limits<double>::infinity();
  void Add(double value) {
    if (!std::isfinite(value)) return;  // a range to infinity would take ticks without end
    low = std::min(low, value);
    high = std::max(high, value);
  }
  void SetOn(QValueAxis* axis, double emptyLow, double emptyHigh) const {
    if (!(low <= high)) {
      axis->setTickType(QValueAxis::TicksFixed);
      return axis->setRange(emptyLow, emptyHigh);
    }
    const double bottom = std::floor(low - 0.1), top = std::ceil(high + 0.1);
    // A tick at every decade, or every second or third when they are many; the step before the range,
    // which Qt Charts would otherwise lay out with the step it had.
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(bottom);
    axis->setTickInterval(std::ceil((top - bottom) / 5));
    axis->setRange(bottom, top);
  }
};

}  // namespace

TTransportPage::TTransportPage(QTabWidget* pages, QWidget* after, TWorkspace& workspace)
    : workspace_(workspace) {
  page = new QWidget();
  page->setObjectName("TransportPage");
  pages->insertTab(pages->indexOf(after) + 1, page,
                   QCoreApplication::translate("pnj::TTransportPage", "輸送特性"));

  resistivityBottom = new QValueAxis();
  resistivityLeft = new QValueAxis();
  resistivityLeft->setTitleText(QCoreApplication::translate("pnj::TTransportPage", "log10 ρ [Ω cm]"));
  resistivityView = MakePageChartView(MakePageChart(resistivityBottom, resistivityLeft), page);
  // Under the tool row, which the window adds; the two share what is left above the check box.
  resistivityView->setGeometry(0, kToolRowHeight, 510, kTransportChartHeight);
  hallBottom = new QValueAxis();
  hallLeft = new QValueAxis();
  hallLeft->setTitleText(QCoreApplication::translate("pnj::TTransportPage", "log10 |R_H| [cm³/C]"));
  hallView = MakePageChartView(MakePageChart(hallBottom, hallLeft), page);
  hallView->setGeometry(0, kToolRowHeight + kTransportChartHeight, 510, kTransportChartHeight);
  auto* pictures = new QMenu(page);
  saveImageAction = new QAction(QCoreApplication::translate("pnj::TTransportPage", "画像として保存…"), page);
  saveImageAction->setMenu(pictures);
  for (auto [view, action, name] :
       {std::tuple{resistivityView, &resistivityImageAction,
                   QT_TRANSLATE_NOOP("pnj::TTransportPage", "抵抗率 ρ")},
        std::tuple{hallView, &hallImageAction, QT_TRANSLATE_NOOP("pnj::TTransportPage", "ホール係数 R_H")}}) {
    const QString title = QCoreApplication::translate("pnj::TTransportPage", name);
    view->setWindowTitle(title);  // names its picture
    *action = pictures->addAction(title + QStringLiteral("…"));
  }
  for (QChartView* view : {resistivityView, hallView}) TChartZoom::Attach(view, TTickFitting::AfterZoom);
  // Two charts share the page's height: smaller axis texts leave the titles whole.
  for (QValueAxis* axis : {resistivityBottom, resistivityLeft, hallBottom, hallLeft}) {
    axis->setLabelFormat("%g");
    QFont title = axis->titleFont(), labels = axis->labelsFont();
    title.setPixelSize(9);
    labels.setPixelSize(10);
    axis->setTitleFont(title);
    axis->setLabelsFont(labels);
  }
  // Nor does the room the tool row takes cut them: the plots reach to the views' edges.
  for (QChartView* view : {resistivityView, hallView})
    view->chart()->layout()->setContentsMargins(0, 0, 0, 0);
  measuredResistivity = Markers(resistivityView->chart(), Qt::black);
  measuredPositiveHall = Markers(hallView->chart(), Qt::black);
  // Hollow: the curve shows through the ring.
  measuredNegativeHall = Markers(hallView->chart(), Qt::transparent);

  inverseBox = new QCheckBox(QCoreApplication::translate("pnj::TTransportPage", "横軸 1000/T"), page);
  inverseBox->setGeometry(4, 332, 100, 20);
  styleNote =
      new QLabel(QCoreApplication::translate("pnj::TTransportPage", "実線 R_H > 0, 破線 R_H < 0"), page);
  styleNote->setGeometry(364, 332, 146, 20);
  caption = new QLabel(page);
  caption->setGeometry(106, 331, 256, 39);
  caption->setWordWrap(true);
  caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  caption->setObjectName("TransportCaption");
  QFont small = styleNote->font();
  if (small.pointSizeF() > 0) {
    small.setPointSizeF(small.pointSizeF() * 0.85);
  } else {
    small.setPixelSize(std::max(8, small.pixelSize() * 85 / 100));
  }
  styleNote->setFont(small);

  QObject::connect(inverseBox, &QCheckBox::toggled, page, [this] { Sync(); });
  // Like the measurement page: kept curves are laid again only when the page is on screen.
  subscription_ = workspace_.Subscribe([this, pages](TWorkspaceChange change) {
    if (change == TWorkspaceChange::Model || change == TWorkspaceChange::Measured ||
        change == TWorkspaceChange::Fit)
      return;
    if (pages->currentWidget() == page) {
      Sync();
    } else {
      stale_ = true;
    }
  });
  QObject::connect(pages, &QTabWidget::currentChanged, page, [this, pages] {
    if (stale_ && pages->currentWidget() == page) Sync();
  });
  Sync();
}

TTransportPage::~TTransportPage() {
  workspace_.Unsubscribe(subscription_);
}

void TTransportPage::AddCurves(const TCalculation& calculation, const QColor& colour, qreal width) {
  const TTransportCurves drawn = TransportCurves(calculation, inverseBox->isChecked());
  const auto add = [&](QChart* chart, const TCurvePoints& points, Qt::PenStyle style) {
    auto* series = new QLineSeries();
    series->setPen(QPen(colour, width, style));
    series->replace(Points(points));
    AttachToEveryAxis(chart, series);
    curves.push_back(series);
  };
  add(resistivityView->chart(), drawn.resistivity, Qt::SolidLine);
  for (const TCurvePoints& run : drawn.positiveHall) add(hallView->chart(), run, Qt::SolidLine);
  for (const TCurvePoints& run : drawn.negativeHall) add(hallView->chart(), run, Qt::DashLine);
}

void TTransportPage::Sync() {
  stale_ = false;
  for (QLineSeries* series : curves) {
    series->chart()->removeSeries(series);
    delete series;
  }
  curves.clear();
  const bool inverse = inverseBox->isChecked();
  const auto x = [inverse](double temperature) { return inverse ? 1000 / temperature : temperature; };
  for (const TKeptCalculation& kept : workspace_.Calculations())
    AddCurves(kept.calculation, CalculationColour(kept.colour), 1.5);
  const std::optional<TWorkspaceTransportFit>& fit = workspace_.TransportFit();
  const TCalculation* fittedCalculation = fit && fit->fitted ? &*fit->fitted : nullptr;
  if (fittedCalculation) AddCurves(*fittedCalculation, QColor(200, 30, 30), 2);

  QList<QPointF> rho, positive, negative;
  if (const std::optional<TTransportData>& data = workspace_.Transport()) {
    for (const TTransportPoint& p : data->points) {
      if (p.hasResistivity) rho.append({x(p.temperature), std::log10(p.resistivity)});
      // R_H = 0 has no place on a log axis.
      if (p.hasHall && p.hallCoefficient != 0)
        (p.hallCoefficient > 0 ? positive : negative)
            .append({x(p.temperature), std::log10(std::fabs(p.hallCoefficient))});
    }
  }
  measuredResistivity->replace(rho);
  measuredPositiveHall->replace(positive);
  measuredNegativeHall->replace(negative);

  // The x range: the measured points' with a margin when there are any, else the whole sweep.
  double xLow = inverse ? 0 : 0, xHigh = inverse ? 100 : 1000;
  const QList<QPointF> markers = rho + positive + negative;
  if (!markers.isEmpty()) {
    const auto [lo, hi] = std::minmax_element(
        markers.begin(), markers.end(), [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });
    const double margin = std::max(0.1 * (hi->x() - lo->x()), inverse ? 0.1 : 10.0);
    xLow = std::max(0.0, lo->x() - margin);
    xHigh = hi->x() + margin;
  }
  TSpan rhoSpan, hallSpan;
  for (QLineSeries* series : curves) {
    TSpan& span = series->chart() == resistivityView->chart() ? rhoSpan : hallSpan;
    for (const QPointF& p : series->points())
      if (p.x() >= xLow && p.x() <= xHigh) span.Add(p.y());
  }
  for (const QPointF& p : rho) rhoSpan.Add(p.y());
  for (const QPointF& p : positive + negative) hallSpan.Add(p.y());
  for (QValueAxis* axis : {resistivityBottom, hallBottom}) {
    axis->setRange(xLow, xHigh);
    axis->setTitleText(inverse ? QCoreApplication::translate("pnj::TTransportPage", "1000/T [1/K]")
                               : QCoreApplication::translate("pnj::TTransportPage", "T [K]"));
  }
  rhoSpan.SetOn(resistivityLeft, -2, 4);
  hallSpan.SetOn(hallLeft, 0, 6);
  for (QValueAxis* axis : {resistivityBottom, hallBottom}) axis->applyNiceNumbers();

  // The caption speaks of the fitted calculation, else of the last kept, else of the one the grid shows.
  const std::vector<TKeptCalculation>& kept = workspace_.Calculations();
  const TCalculation* subject = fittedCalculation    ? fittedCalculation
                                : !kept.empty()      ? &kept.back().calculation
                                : workspace_.Shown() ? &*workspace_.Shown()
                                                     : nullptr;
  if (subject == nullptr || subject->rows.empty()) {
    caption->clear();
    return;
  }
  const std::optional<double> reversal = HallSignReversal(*subject);
  QString text =
      reversal ? QCoreApplication::translate("pnj::TTransportPage", "R_H の符号反転: %1 K (%2 °C)")
                     .arg(QString::number(*reversal, 'f', 1), QString::number(*reversal - 273.15, 'f', 1))
               : QCoreApplication::translate("pnj::TTransportPage", "符号反転なし");
  // Past the temperatures of the mobility's source the number is an extrapolation: said so. Degenerate
  // rows count where the axis shows them.
  TMobilityLimits limits = MobilityLimits(*subject, reversal);
  const double tLow = inverse ? (xHigh > 0 ? 1000 / xHigh : 0) : xLow;
  const double tHigh = inverse ? (xLow > 0 ? 1000 / xLow : std::numeric_limits<double>::infinity()) : xHigh;
  std::erase_if(limits.degenerateImpurityScattering,
                [&](const TDegenerateRange& r) { return r.last < tLow || r.first > tHigh; });
  const QStringList notes = MobilityNotes(limits);
  for (const QString& note : notes) text += "\n" + note;
  // Three lines, or two that wrap, fit the caption's height only in the smaller type; what still does
  // not fit is whole in the tooltip.
  const auto wrappedHeight = [&](const QFont& font) {
    return QFontMetrics(font)
        .boundingRect(caption->contentsRect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text)
        .height();
  };
  QFont font = page->font();
  const bool fits = wrappedHeight(font) <= caption->contentsRect().height();
  if (!fits) {
    if (font.pointSizeF() > 0) {
      font.setPointSizeF(font.pointSizeF() * 0.8);
    } else {
      font.setPixelSize(std::max(8, font.pixelSize() * 80 / 100));
    }
  }
  caption->setFont(font);
  caption->setText(text);
  caption->setToolTip(wrappedHeight(font) > caption->contentsRect().height() ? text : QString());
}

}  // namespace pnj
