#include "ui/charts/chart.h"

#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QFontMetricsF>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QGraphicsLayout>
#include <QtWidgets/QRubberBand>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "ui/views/chart_data_text.h"
#include "ui/views/drawn_line.h"
#include "ui/views/label_fitting.h"
#include "ui/views/text_scale.h"

namespace pnj {
namespace {

// Mincho-style serif with Japanese glyphs, for the title and the axis titles.
QFont ChartFont() {
  QFont font;
  font.setFamilies(
      {QStringLiteral("Noto Serif CJK JP"), QStringLiteral("DejaVu Serif"), QStringLiteral("serif")});
  font.setStyleHint(QFont::Serif);
  font.setPixelSize(12);
  return font;
}

// The labels are plain ASCII: a Latin serif whose lines are about 14 pixels high instead of the CJK
// font's 18, so the 18 decades of a hole-density axis fit one above the other. Qt Charts hides
// every label that would touch the one below it.
QFont LabelFont() {
  QFont font;
  font.setFamilies({QStringLiteral("DejaVu Serif"), QStringLiteral("Liberation Serif"),
                    QStringLiteral("Noto Serif"), QStringLiteral("serif")});
  font.setStyleHint(QFont::Serif);
  font.setPixelSize(12);
  return font;
}

std::vector<double> XValues(const TChartSeries& series) {
  std::vector<double> values;
  values.reserve(series.Count());
  for (const auto& point : series.Points()) values.push_back(point.x);
  return values;
}

std::vector<double> YValues(const TChartSeries& series) {
  std::vector<double> values;
  values.reserve(series.Count());
  for (const auto& point : series.Points()) values.push_back(point.y);
  return values;
}

constexpr int kLeftMargin = 4;
constexpr int kTopMargin = 2;
constexpr int kRightMargin = 12;
constexpr int kBottomMargin = 2;
// The height Qt Charts gives every line series' item.
constexpr double kSeriesZ = 4;

}  // namespace

TChart::TChart(const TAxisSettings& bottom, const TAxisSettings& left, QWidget* parent)
    : TChartFrame(LabelFont().pixelSize(), parent) {
  setFocusPolicy(Qt::NoFocus);
  QChart* c = chart();
  c->setTitle(QStringLiteral("TChart"));
  QFont titleFont = ChartFont();
  titleFont.setPointSize(9);
  c->setTitleFont(titleFont);
  c->setTitleBrush(Qt::blue);
  c->legend()->hide();
  // Beside the plot, one name per line: under it, Qt Charts would cut the names to share one line.
  c->legend()->setAlignment(Qt::AlignRight);
  QFont legendFont = LabelFont();
  legendFont.setPixelSize(10);
  c->legend()->setFont(legendFont);
  c->setBackgroundRoundness(0);
  c->setDropShadowEnabled(false);
  c->setBackgroundBrush(palette().window());
  // The layout's own 9-pixel border would cost the plot the height that one label per decade needs.
  c->layout()->setContentsMargins(0, 0, 0, 0);

  drawn_ = new QLineSeries();
  QPen pen(Qt::red);
  pen.setWidth(1);
  drawn_->setPen(pen);
  drawn_->setPointsVisible(false);
  c->addSeries(drawn_);
  walls_ = std::make_unique<TChartWalls>(c);

  SetUpAxis(bottom_, bottom, Qt::Horizontal);
  SetUpAxis(left_, left, Qt::Vertical);
  c->addAxis(bottom_.axis, Qt::AlignBottom);
  c->addAxis(left_.axis, Qt::AlignLeft);
  drawn_->attachAxis(bottom_.axis);
  drawn_->attachAxis(left_.axis);

  rubberBand_ = new QRubberBand(QRubberBand::Rectangle, viewport());
  rubberBand_->hide();

  AddSaveImageAction(tr("画像として保存…"));
  resetZoomAction_ = ContextMenu()->addAction(tr("ズームを元に戻す"));
  AddDetachAction(tr("別ウィンドウで表示"));
  colourByCalculationAction_ = ContextMenu()->addAction(tr("計算ごとに色分け"));
  colourByCalculationAction_->setCheckable(true);
  connect(colourByCalculationAction_, &QAction::toggled, this,
          [this](bool on) { SetColourByCalculation(on); });
  connect(resetZoomAction_, &QAction::triggered, this, [this] { ResetZoom(); });
  AddCopyDataAction(tr("データをコピー"));

  ApplyAutomaticRange(bottom_, {});
  ApplyAutomaticRange(left_, {});
  RebuildDrawnLine();
  RelabelAll();

  FitDepth();
  connect(c, &QChart::plotAreaChanged, this, [this] {
    RelabelAll();
    ShowWalls();
  });
  connect(bottom_.axis, &QValueAxis::rangeChanged, this, [this] { OnRangeChanged(); });
  connect(left_.axis, &QValueAxis::rangeChanged, this, [this] { OnRangeChanged(); });
}

void TChart::SetUpAxis(TAxis& axis, const TAxisSettings& settings, Qt::Orientation orientation) {
  axis.settings = settings;
  axis.orientation = orientation;
  axis.axis = new QCategoryAxis();
  QCategoryAxis* a = axis.axis;
  a->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  a->setTruncateLabels(false);
  a->setTitleText(settings.title);
  a->setTitleFont(ChartFont());
  a->setTitleBrush(Qt::black);
  a->setLabelsFont(LabelFont());
  a->setLabelsColor(Qt::black);
  a->setLinePen(QPen(Qt::black, 2));
  a->setGridLinePen(QPen(Qt::gray, 1, Qt::DotLine));
  a->setGridLineVisible(true);
  a->setMinorGridLineVisible(false);
  axis.marks = std::make_unique<TAxisMarks>(chart(), LabelFont());
  if (settings.scale == TAxisScale::Logarithmic) {
    // The chart draws these labels and grid lines itself; the axis' invisible labels keep their room.
    a->setLabelsBrush(QBrush(Qt::transparent));
    a->setGridLineVisible(false);
  }
}

int TChart::AddPlotPoint(double x, double y) {
  dirty_ = true;
  for (TChart* copy : DetachedCharts()) copy->AddPlotPoint(x, y);
  return series_.AddPlotPoint(x, y);
}

void TChart::Flush() {
  if (!dirty_) return;
  dirty_ = false;
  if (!userRange_) {
    ApplyAutomaticRange(bottom_, XValues(series_));
    ApplyAutomaticRange(left_, YValues(series_));
  }
  RebuildDrawnLine();
  RelabelAll();
}

void TChart::FlushWhenShown() {
  if (isVisible()) Flush();
  for (TChart* copy : DetachedCharts()) copy->FlushWhenShown();
}

void TChart::showEvent(QShowEvent* event) {
  Flush();
  QChartView::showEvent(event);
}

void TChart::resizeEvent(QResizeEvent* event) {
  TChartFrame::resizeEvent(event);
  FitLegendNames();
  FitDepth();
}

void TChart::ApplyTextScale(double scale) {
  const auto scaled = [scale](QFont font) {
    font.setPixelSize(ScaledPixelSize(font.pixelSize(), scale));
    return font;
  };
  for (TAxis* axis : {&bottom_, &left_}) {
    axis->axis->setLabelsFont(scaled(LabelFont()));
    axis->axis->setTitleFont(scaled(ChartFont()));
    axis->axis->setLinePen(QPen(Qt::black, 2 * scale));
    axis->marks->SetFont(scaled(LabelFont()));
  }
  QFont titleFont = ChartFont();
  titleFont.setPointSizeF(9 * scale);
  chart()->setTitleFont(titleFont);
  QFont legendFont = LabelFont();
  legendFont.setPixelSize(ScaledPixelSize(10, scale));
  chart()->legend()->setFont(legendFont);
  QPen pen = drawn_->pen();
  pen.setWidthF(scale);
  drawn_->setPen(pen);
  RebuildCalculationCurves();
  RelabelAll();
  FitDepth();
}

void TChart::FitDepth() {
  const QPointF shift = BackWallShift(size());
  const QMargins margins(kLeftMargin, kTopMargin + static_cast<int>(-shift.y()),
                         kRightMargin + static_cast<int>(shift.x()), kBottomMargin);
  if (chart()->margins() != margins) chart()->setMargins(margins);
  ShowWalls();
}

void TChart::ShowWalls() {
  const QPointF shift = BackWallShift(size());
  walls_->Show(chart()->plotArea(), shift);
  // The chart makes a line's item once laid out; only line items sit at this height, the red line's
  // first, since its series was added first.
  std::vector<QGraphicsItem*> lineItems;
  for (QGraphicsItem* item : chart()->childItems()) {
    if (item->zValue() == kSeriesZ && dynamic_cast<QGraphicsObject*>(item) != nullptr)
      lineItems.push_back(item);
  }
  if (lineItem_ == nullptr && !lineItems.empty()) lineItem_ = lineItems.front();
  // The title, which the chart lays out below the top margin, moves up into it, off the back wall.
  if (titleItem_ == nullptr) {
    for (QGraphicsItem* item : chart()->childItems()) {
      auto* text = dynamic_cast<QGraphicsTextItem*>(item);
      if (text != nullptr && text->toPlainText() == chart()->title()) titleItem_ = text;
    }
  }
  if (titleItem_ != nullptr) titleItem_->setTransform(QTransform::fromTranslate(0, shift.y()));
  // A transform, not a position: the chart places the item at the plot's corner itself.
  const QPointF lineShift = DrawnLineShift();
  for (QGraphicsItem* item : lineItems)
    item->setTransform(QTransform::fromTranslate(lineShift.x(), lineShift.y()));
}

QPointF TChart::DrawnLineShift() const {
  return BackWallShift(size()) / 2;
}

void TChart::SetNumberSymbols(char decimalSymbol, const std::string& thousandsSeparator) {
  decimalSymbol_ = decimalSymbol;
  thousandsSeparator_ = thousandsSeparator;
  RelabelAll();
}

void TChart::ResetZoom() {
  userRange_ = false;
  settingRanges_ = true;
  chart()->zoomReset();
  settingRanges_ = false;
  ApplyAutomaticRange(bottom_, XValues(series_));
  ApplyAutomaticRange(left_, YValues(series_));
  RebuildDrawnLine();
  RelabelAll();
}

void TChart::ApplyAutomaticRange(TAxis& axis, const std::vector<double>& values) {
  const TAxisSettings& settings = axis.settings;
  const auto fixed =
      settings.fixedRange ? std::optional(TAxisRange{settings.fixedMin, settings.fixedMax}) : std::nullopt;
  axis.extent = AxisExtent(settings.scale, fixed, values);
  settingRanges_ = true;
  axis.axis->setRange(axis.extent.range.min, axis.extent.range.max);
  settingRanges_ = false;
}

void TChart::RebuildDrawnLine() {
  const std::vector<TDrawnPoint> line = DrawnLine(series_.Points(), left_.settings.scale, left_.axis->min());
  QList<QPointF> points;
  points.reserve(static_cast<qsizetype>(line.size()));
  for (const TDrawnPoint& point : line) points.append(QPointF(point.x, point.y));
  drawn_->replace(points);
  RebuildCalculationCurves();
}

void TChart::Relabel(TAxis& axis) {
  const QCategoryAxis* a = axis.axis;
  const bool logarithmic = axis.settings.scale == TAxisScale::Logarithmic;
  std::vector<TAxisLabel> labels;
  if (!userRange_ && axis.extent.singleLabel) {
    const double value = axis.extent.labelValue;
    const std::string text = logarithmic ? FormatExponentNumber(value, decimalSymbol_)
                                         : FormatGroupedNumber(value, decimalSymbol_, thousandsSeparator_);
    labels.push_back({axis.extent.labelPosition, text});
  } else if (logarithmic) {
    labels = LogarithmicAxisLabels(a->min(), a->max(), decimalSymbol_);
  } else {
    const QRectF plot = chart()->plotArea();
    const bool horizontal = axis.orientation == Qt::Horizontal;
    const QFont font = a->labelsFont();
    const TLabelRoom room{
        horizontal,
        LabelRoomLength(horizontal, horizontal ? plot.width() : plot.height(),
                        chart()->size().toSize() == size(), horizontal ? width() : height()),
        QFontMetricsF(font).height()};
    labelWidths_.UseFont(font.key().toStdString(), [font](const std::string& text) {
      return QFontMetricsF(font).horizontalAdvance(QString::fromStdString(text));
    });
    labels =
        FitLinearAxisLabels(a->min(), a->max(), axis.settings.increment, decimalSymbol_, thousandsSeparator_,
                            room, [this](const std::string& text) { return labelWidths_.Width(text); });
  }
  if (!(labels == axis.shown && a->startValue() == a->min())) {
    axis.shown = labels;
    QCategoryAxis* editable = axis.axis;
    for (const QString& label : editable->categoriesLabels()) editable->remove(label);
    editable->setStartValue(editable->min());
    for (const TAxisLabel& label : labels)
      editable->append(QString::fromStdString(label.text), label.position);
  }
  ShowMarks(axis);
}

void TChart::ShowMarks(TAxis& axis) {
  const QCategoryAxis* a = axis.axis;
  TAxisMarkPlan plan{axis.orientation, chart()->plotArea(), a->min(), a->max(), {}, {}, {}};
  if (axis.settings.scale != TAxisScale::Logarithmic) {
    plan.minorTicks = MinorTickPositions(axis.shown);
  } else if (!userRange_ && axis.extent.singleLabel) {
    plan.labels = axis.shown;
  } else {
    const bool horizontal = axis.orientation == Qt::Horizontal;
    const double length = horizontal ? plan.plot.width() : plan.plot.height();
    // Zoomed in, the decades alone may leave one label or none.
    TLogAxisMarks marks = userRange_
                              ? FitZoomedLogarithmicAxisMarks(a->min(), a->max(), length,
                                                              a->labelsFont().pixelSize(), decimalSymbol_)
                              : FitLogarithmicAxisMarks(a->min(), a->max(), length,
                                                        a->labelsFont().pixelSize(), decimalSymbol_);
    plan.labels = std::move(marks.labels);
    plan.gridLines = std::move(marks.gridLines);
    plan.minorTicks = std::move(marks.minorTicks);
  }
  axis.marks->Show(plan);
}

void TChart::RelabelAll() {
  Relabel(bottom_);
  Relabel(left_);
}

void TChart::OnRangeChanged() {
  if (settingRanges_) return;
  if (DrawnLineFollowsBottom(series_.Points(), left_.settings.scale)) RebuildDrawnLine();
  RelabelAll();
}

}  // namespace pnj
