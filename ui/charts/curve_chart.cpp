#include "ui/charts/curve_chart.h"
#include "ui/charts/chart_zoom.h"

#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QFontMetricsF>
#include <QtWidgets/QGraphicsLayout>

#include <algorithm>
#include <cmath>

#include "ui/views/chart_data_text.h"
#include "ui/views/cursor_values.h"
#include "ui/views/text_scale.h"
#include "ui/views/value_ticks.h"

namespace pnj {
namespace {

struct TAxisLook {
  double max;
  double interval;
  const char* title;
};

TAxisLook LookOf(TTemperatureAxis axis) {
  if (axis == TTemperatureAxis::Temperature)
    return {kHighestChartTemperature, 100, QT_TRANSLATE_NOOP("pnj::TCurveChart", "温度 T [K]")};
  return {100, 10, "1000/T [1/K]"};
}

}  // namespace

QFont PageFont(int pixelSize) {
  QFont font;
  font.setFamilies({QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Noto Sans JP"),
                    QStringLiteral("IPAPGothic"), QStringLiteral("sans-serif")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixelSize);
  return font;
}

TCurveChart::TCurveChart(const QString& leftTitle, double bottom, double top, bool switchable,
                         QWidget* parent)
    : TChartFrame(kLabelPixels, parent),
      bottom_(bottom),
      top_(top),
      leftTitle_(leftTitle),
      switchable_(switchable) {
  setFocusPolicy(Qt::NoFocus);
  QChart* c = chart();
  c->setBackgroundRoundness(0);
  c->setDropShadowEnabled(false);
  c->setBackgroundBrush(palette().window());
  c->setMargins(QMargins(4, 2, 8, 2));
  c->layout()->setContentsMargins(0, 0, 0, 0);
  c->legend()->setAlignment(Qt::AlignBottom);
  c->legend()->setFont(PageFont(kLabelPixels));

  bottomAxis_ = new QValueAxis();
  leftAxis_ = new QValueAxis();
  for (QValueAxis* a : {bottomAxis_, leftAxis_}) {
    a->setTitleFont(PageFont(kTitlePixels));
    a->setLabelsFont(PageFont(kLabelPixels));
    a->setGridLinePen(QPen(Qt::gray, 1, Qt::DotLine));
    a->setTickType(QValueAxis::TicksDynamic);
    a->setTickAnchor(0);
    // FitTicks keeps every label within its room; measuring each for eliding cost a layout's time.
    a->setTruncateLabels(false);
  }
  leftAxis_->setTitleText(leftTitle);
  leftAxis_->setRange(bottom, top);
  leftAxis_->setTickInterval(top - bottom > 10 ? 20 : 0.2);
  leftAxis_->setLabelFormat(top - bottom > 10 ? QStringLiteral("%.0f") : QStringLiteral("%.1f"));
  bottomAxis_->setLabelFormat(QStringLiteral("%.0f"));
  c->addAxis(bottomAxis_, Qt::AlignBottom);
  c->addAxis(leftAxis_, Qt::AlignLeft);

  // Added first so that every curve is drawn over them.
  const struct {
    const char* name;
    QColor color;
  } shades[] = {{QT_TR_NOOP("凍結"), QColor(80, 120, 255, 40)},
                {QT_TR_NOOP("飽和"), QColor(60, 200, 90, 40)},
                {QT_TR_NOOP("真性"), QColor(255, 150, 40, 50)}};
  for (std::size_t i = 0; i < shades_.size(); ++i) {
    // The area does not own its edges: the chart does, so they go with it.
    auto* area = new QAreaSeries(new QLineSeries(c), new QLineSeries(c));
    area->setName(tr(shades[i].name));
    area->setBrush(shades[i].color);
    area->setPen(Qt::NoPen);
    c->addSeries(area);
    area->attachAxis(bottomAxis_);
    area->attachAxis(leftAxis_);
    area->setVisible(false);
    shades_[i] = area;
  }

  if (switchable) {
    switchAxisAction_ = ContextMenu()->addAction(tr("横軸を 1000/T に切り替え"));
    connect(switchAxisAction_, &QAction::triggered, this, [this] {
      SetAxis(axis_ == TTemperatureAxis::Temperature ? TTemperatureAxis::InverseTemperature
                                                     : TTemperatureAxis::Temperature);
    });
  }
  AddCopyDataAction(tr("データをコピー"));
  AddSaveImageAction(tr("画像として保存…"));
  AddDetachAction(tr("別ウィンドウで表示"));
  pictureCaptionAction_ = ContextMenu()->addAction(tr("画像に入力とモデルを記入"));
  pictureCaptionAction_->setCheckable(true);
  pictureCaptionAction_->setChecked(true);
  followTimer_.setSingleShot(true);
  followTimer_.setInterval(0);
  connect(&followTimer_, &QTimer::timeout, this, [this] { SyncDetached(); });
  SetAxis(TTemperatureAxis::Temperature);
  connect(c, &QChart::plotAreaChanged, this, [this] { FitTicks(); });
  // A zoom keeps the labels at round steps too.
  for (QValueAxis* a : {bottomAxis_, leftAxis_})
    connect(a, &QValueAxis::rangeChanged, this, [this] { FitTicks(); });
  TChartZoom::Attach(this, TTickFitting::Never);
  SetReadout(shades_[0], [this](double x) { return ReadoutAt(x); });
}

QLineSeries* TCurveChart::AddCurve(const QString& name, const QPen& pen) {
  auto* series = new QLineSeries();
  series->setName(name);
  series->setPen(Scaled(pen));
  chart()->addSeries(series);
  series->attachAxis(bottomAxis_);
  series->attachAxis(leftAxis_);
  // Qt gives every new series a visible legend entry.
  TCurveEntry entry;
  entry.series = series;
  entry.pen = pen;
  entry.inLegend = true;
  curves_.push_back(std::move(entry));
  SetInLegend(series, !name.isEmpty());
  connect(series, &QLineSeries::visibleChanged, this, [this] { Changed(); });
  connect(series, &QLineSeries::nameChanged, this, [this] { Changed(); });
  Changed();
  return series;
}

TCurveChart::TCurveEntry& TCurveChart::Entry(QLineSeries* series) {
  return *std::find_if(curves_.begin(), curves_.end(),
                       [series](const auto& e) { return e.series == series; });
}

void TCurveChart::SetCurve(QLineSeries* series, const TCurve& points, bool flat) {
  TCurveEntry& entry = Entry(series);
  entry.points = points;
  entry.lowest = std::numeric_limits<double>::infinity();
  entry.highest = -std::numeric_limits<double>::infinity();
  for (const TCurvePoint& p : points) {
    if (!std::isfinite(p.value)) continue;
    entry.lowest = std::min(entry.lowest, p.value);
    entry.highest = std::max(entry.highest, p.value);
  }
  entry.flat = flat;
  Redraw(entry);
  Changed();
}

const TCurve& TCurveChart::CurvePoints(QLineSeries* series) const {
  return const_cast<TCurveChart*>(this)->Entry(series).points;
}

void TCurveChart::SetInLegend(QLineSeries* series, bool inLegend) {
  TCurveEntry& entry = Entry(series);
  // Every change lays the legend out again.
  if (entry.inLegend == inLegend) return;
  entry.inLegend = inLegend;
  for (QLegendMarker* marker : chart()->legend()->markers(series)) marker->setVisible(inLegend);
  Changed();
}

void TCurveChart::SetReadoutName(QLineSeries* series, const QString& name) {
  Entry(series).readoutName = name;
  Changed();
}

void TCurveChart::SetReadoutBlock(QLineSeries* series, const QString& calculation, const QString& quantity) {
  TCurveEntry& entry = Entry(series);
  entry.readoutCalculation = calculation;
  entry.readoutQuantity = quantity;
}

std::vector<QString> TCurveChart::ListedNames() const {
  std::vector<QString> names;
  for (const TCurveEntry& entry : curves_)
    if (Listed(entry)) names.push_back(ListedName(entry));
  return names;
}

void TCurveChart::RemoveCurve(QLineSeries* series) {
  curves_.erase(
      std::find_if(curves_.begin(), curves_.end(), [series](const auto& e) { return e.series == series; }));
  chart()->removeSeries(series);
  delete series;
  Changed();
}

bool TCurveChart::Listed(const TCurveEntry& entry) {
  return (entry.inLegend || !entry.readoutName.isEmpty()) && entry.series->isVisible();
}

QString TCurveChart::ListedName(const TCurveEntry& entry) {
  return entry.readoutName.isEmpty() ? entry.series->name() : entry.readoutName;
}

void TCurveChart::Redraw(const TCurveEntry& entry) {
  QList<QPointF> points;
  if (entry.flat && !entry.points.empty()) {
    // Across the whole axis, whichever way it runs.
    const double value = entry.points.front().value;
    points = {QPointF(bottomAxis_->min(), value), QPointF(bottomAxis_->max(), value)};
  } else {
    points.reserve(static_cast<qsizetype>(entry.points.size()));
    for (const TCurvePoint& p : entry.points) {
      const double x = AxisPosition(p.temperature, axis_);
      if (std::isfinite(x)) points.append(QPointF(x, p.value));
    }
  }
  entry.series->replace(points);
}

void TCurveChart::SetRegimes(const std::vector<TRegimeBand>& bands) {
  bands_ = bands;
  RedrawShades();
  Changed();
}

void TCurveChart::SetValueTop(double top) {
  if (top == top_) return;
  top_ = top;
  leftAxis_->setMax(top);
  RedrawShades();
  Changed();
  FitTicks();
}

void TCurveChart::RedrawShades() {
  const double axisMax = bottomAxis_->max();
  // Each shade's visibility changes at most once: every change re-lays the legend.
  std::array<bool, 3> shown{};
  for (const TRegimeBand& band : bands_) shown[static_cast<int>(band.kind)] = true;
  for (std::size_t i = 0; i < shades_.size(); ++i) {
    if (!shown[i]) shades_[i]->setVisible(false);
  }
  for (const TRegimeBand& band : bands_) {
    const double a = std::min(AxisPosition(band.from, axis_), axisMax);
    const double b = std::min(AxisPosition(band.to, axis_), axisMax);
    const double left = std::min(a, b);
    const double right = std::max(a, b);
    QAreaSeries* area = Shade(band.kind);
    const double top = leftAxis_->max();
    const double bottom = leftAxis_->min();
    area->upperSeries()->replace({QPointF(left, top), QPointF(right, top)});
    area->lowerSeries()->replace({QPointF(left, bottom), QPointF(right, bottom)});
    area->setVisible(true);
  }
}

void TCurveChart::SetAxis(TTemperatureAxis axis) {
  axis_ = axis;
  const TAxisLook look = LookOf(axis);
  bottomAxis_->setRange(0, look.max);
  bottomAxis_->setTickInterval(look.interval);
  bottomAxis_->setTitleText(tr(look.title));
  if (switchAxisAction_) {
    switchAxisAction_->setText(axis == TTemperatureAxis::Temperature ? tr("横軸を 1000/T に切り替え")
                                                                     : tr("横軸を T に切り替え"));
  }
  for (const TCurveEntry& entry : curves_) Redraw(entry);
  RedrawShades();
  Changed();
  FitTicks();
}

std::optional<TReadoutAt> TCurveChart::ReadoutAt(double x) const {
  // The temperatures of the listed curves; flat lines have a value everywhere.
  std::vector<double> temperatures;
  std::vector<double> positions;
  for (const TCurveEntry& entry : curves_) {
    if (!Listed(entry) || entry.flat) continue;
    for (const TCurvePoint& p : entry.points) {
      temperatures.push_back(p.temperature);
      positions.push_back(AxisPosition(p.temperature, axis_));
    }
  }
  const auto nearest = NearestIndex(positions, x);
  if (!nearest) return std::nullopt;
  const double temperature = temperatures[*nearest];
  std::vector<TReadoutValue> values;
  for (const TCurveEntry& entry : curves_) {
    if (!Listed(entry) || entry.points.empty()) continue;
    const bool ofCalculation = !entry.readoutCalculation.isEmpty();
    const std::string name = (ofCalculation ? entry.readoutQuantity : ListedName(entry)).toStdString();
    const std::string calculation = entry.readoutCalculation.toStdString();
    if (entry.flat) {
      values.push_back({name, entry.points.front().value, readoutUnit_, calculation});
      continue;
    }
    const auto at =
        std::find_if(entry.points.begin(), entry.points.end(),
                     [temperature](const TCurvePoint& p) { return p.temperature == temperature; });
    if (at != entry.points.end()) values.push_back({name, at->value, readoutUnit_, calculation});
  }
  return TReadoutAt{positions[*nearest],
                    QString::fromStdString(ReadoutText(temperature, values, decimalSymbol_))};
}

std::string TCurveChart::DataText() const {
  // The curves the readout lists, by the names it gives them.
  std::vector<TNamedCurve> listed;
  for (const TCurveEntry& entry : curves_) {
    if (!Listed(entry) || entry.points.empty()) continue;
    listed.push_back({ListedName(entry).toStdString(), entry.points, entry.flat});
  }
  return CurvesText(listed, decimalSymbol_);
}

void TCurveChart::Changed() {
  FitValueRange();
  FitLegend();
  if (!DetachedCharts().empty()) followTimer_.start();
}

void TCurveChart::FitValueRange() {
  double lowest = bottom_;
  double highest = top_;
  for (const TCurveEntry& entry : curves_) {
    if (!entry.series->isVisible()) continue;
    lowest = std::min(lowest, entry.lowest);
    highest = std::max(highest, entry.highest);
  }
  // A curve beyond the fixed range gets room, so it is not drawn on the frame.
  const double margin = 0.05 * (top_ - bottom_);
  if (lowest < bottom_) lowest -= margin;
  if (highest > top_) highest += margin;
  // Values past a quarter of the largest double are drawn at it, so that the span stays finite.
  constexpr double kFarthest = std::numeric_limits<double>::max() / 4;
  lowest = std::clamp(lowest, -kFarthest, bottom_);
  highest = std::clamp(highest, top_, kFarthest);
  if (lowest == leftAxis_->min() && highest == leftAxis_->max()) return;
  // The step before the range: Qt Charts lays out every tick of the present step over a new range at
  // once, 1e22 of them for an acceptor level 1e22 eV deep.
  const double step = ValueTicks(highest - lowest).interval;
  if (step > leftAxis_->tickInterval()) leftAxis_->setTickInterval(step);
  leftAxis_->setRange(lowest, highest);
  RedrawShades();
  FitTicks();
}

TValueTicks TCurveChart::ValueTicks(double span) const {
  // A label's height and a little, upright.
  const QFontMetricsF left(leftAxis_->labelsFont());
  return FitValueTicks(span, chart()->plotArea().height(), left.height() * 1.25);
}

void TCurveChart::FitTicks() {
  const QRectF plot = chart()->plotArea();
  // The widest label and its height, across.
  const TValueTicks value = ValueTicks(leftAxis_->max() - leftAxis_->min());
  const QFontMetricsF bottom(bottomAxis_->labelsFont());
  const double widest = bottom.horizontalAdvance(QString::number(bottomAxis_->max(), 'f', 0));
  const TValueTicks across =
      FitValueTicks(bottomAxis_->max() - bottomAxis_->min(), plot.width(), widest + bottom.height());
  for (auto [axis, ticks] : {std::pair{leftAxis_, value}, std::pair{bottomAxis_, across}}) {
    if (axis->tickInterval() != ticks.interval) axis->setTickInterval(ticks.interval);
    const QString format = QStringLiteral("%.%1f").arg(ticks.decimals);
    if (axis->labelFormat() != format) axis->setLabelFormat(format);
  }
}

}  // namespace pnj
