// A curve chart's own window: opening and following it, its text scale and legend, and the caption
// of a saved picture.
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtGui/QFontMetricsF>
#include <QtWidgets/QGraphicsLayout>

#include <algorithm>
#include <cmath>

#include "ui/charts/curve_chart.h"
#include "ui/views/text_scale.h"

namespace pnj {

TCurveChart* TCurveChart::OpenDetachedWindow() {
  auto* copy = new TCurveChart(leftTitle_, bottom_, top_, switchable_, this);
  copy->BecomeWindowOf(*this);
  // The page's own commands (removing calculations, undo) work from the window too.
  const std::vector<QAction*> own = {switchAxisAction_, CopyDataAction(), SaveImageAction(), DetachAction(),
                                     pictureCaptionAction_};
  for (QAction* action : ContextMenu()->actions()) {
    if (std::find(own.begin(), own.end(), action) == own.end()) copy->ContextMenu()->addAction(action);
  }
  copy->ContextMenu()->removeAction(copy->DetachAction());
  copy->AddLargeTextAction(tr("大きな文字"));
  copy->Follow(*this);
  ShowDetached(copy);
  return copy;
}

std::vector<TCurveChart*> TCurveChart::DetachedCharts() const {
  std::vector<TCurveChart*> open;
  for (TChartFrame* copy : DetachedFrames()) open.push_back(static_cast<TCurveChart*>(copy));
  return open;
}

void TCurveChart::FitLegend() {
  // The pages keep their legend under the plot.
  if (LargeTextAction() == nullptr) return;
  QLegend* legend = chart()->legend();
  const QFontMetricsF metrics(legend->font());
  // Each entry: its mark, the gaps around it and its name. The legend hides the marks it has no
  // room for itself, so the entries are counted from the chart's own list.
  double needed = 0;
  const auto add = [&](const QString& name) {
    needed += metrics.horizontalAdvance(name) + 2.5 * metrics.height();
  };
  for (const QAreaSeries* shade : shades_)
    if (shade->isVisible()) add(shade->name());
  for (const TCurveEntry& entry : curves_)
    if (entry.inLegend && entry.series->isVisible()) add(entry.series->name());
  const Qt::Alignment alignment = needed > width() ? Qt::AlignRight : Qt::AlignBottom;
  if (legend->alignment() != alignment) legend->setAlignment(alignment);
}

void TCurveChart::SyncDetached() {
  followTimer_.stop();
  for (TCurveChart* copy : DetachedCharts()) copy->Follow(*this);
}

void TCurveChart::Follow(const TCurveChart& source) {
  // A handful of curves: drawing them all again is simpler than matching them up, and cheap.
  while (!curves_.empty()) RemoveCurve(curves_.back().series);
  for (const TCurveEntry& entry : source.curves_) {
    QLineSeries* series = AddCurve(entry.series->name(), entry.pen);
    SetInLegend(series, entry.inLegend);
    SetReadoutName(series, entry.readoutName);
    SetReadoutBlock(series, entry.readoutCalculation, entry.readoutQuantity);
    SetCurve(series, entry.points, entry.flat);
    series->setVisible(entry.series->isVisible());
    const auto markers = source.chart()->legend()->markers(entry.series);
    if (!markers.isEmpty()) {
      for (QLegendMarker* marker : chart()->legend()->markers(series))
        marker->setShape(markers.front()->shape());
    }
  }
  decimalSymbol_ = source.decimalSymbol_;
  readoutUnit_ = source.readoutUnit_;
  if (axis_ != source.axis_) SetAxis(source.axis_);
  SetValueTop(source.top_);
  SetRegimes(source.bands_);
  chart()->setTitle(source.chart()->title());
  pictureCaption_ = source.pictureCaption_;
  pictureCaptionAction_->setChecked(source.pictureCaptionAction_->isChecked());
}

void TCurveChart::SetPictureCaption(const QString& caption) {
  if (caption == pictureCaption_) return;
  pictureCaption_ = caption;
  Changed();
}

void TCurveChart::ShowPictureCaption() {
  if (pictureCaptionItem_ != nullptr || !pictureCaptionAction_->isChecked() || pictureCaption_.isEmpty())
    return;
  constexpr int kInset = 8;
  constexpr int kSmallestCaptionPixels = 8;
  pictureCaptionItem_ = new QGraphicsTextItem(pictureCaption_, chart());
  pictureCaptionItem_->setTextWidth(chart()->size().width() - 2 * kInset);
  pictureCaptionItem_->setPos(kInset, 0);
  // Wrapped to the width, in at most a fifth of the height: smaller type first, then the end cut.
  const double room = chart()->size().height() / 5;
  const auto tooTall = [&] { return pictureCaptionItem_->boundingRect().height() > room; };
  int pixels = ScaledPixelSize(kTitlePixels, TextScale());
  pictureCaptionItem_->setFont(PageFont(pixels));
  while (tooTall() && pixels > kSmallestCaptionPixels) pictureCaptionItem_->setFont(PageFont(--pixels));
  QString shown = pictureCaption_;
  while (tooTall() && shown.size() > 1) {
    shown.chop(std::max<qsizetype>(1, shown.size() / 20));
    pictureCaptionItem_->setPlainText(shown + QStringLiteral("…"));
  }
  // Room above the title for every line of it.
  marginsBeforePicture_ = chart()->margins();
  QMargins margins = marginsBeforePicture_;
  margins.setTop(margins.top() + static_cast<int>(std::ceil(pictureCaptionItem_->boundingRect().height())));
  chart()->setMargins(margins);
  chart()->layout()->activate();
}

void TCurveChart::HidePictureCaption() {
  if (pictureCaptionItem_ == nullptr) return;
  delete pictureCaptionItem_;
  pictureCaptionItem_ = nullptr;
  chart()->setMargins(marginsBeforePicture_);
  chart()->layout()->activate();
}

QPen TCurveChart::Scaled(QPen pen) const {
  if (TextScale() != 1) pen.setWidthF(std::max(1.0, pen.widthF()) * TextScale());
  return pen;
}

void TCurveChart::ApplyTextScale(double scale) {
  for (QValueAxis* a : {bottomAxis_, leftAxis_}) {
    a->setTitleFont(PageFont(ScaledPixelSize(kTitlePixels, scale)));
    a->setLabelsFont(PageFont(ScaledPixelSize(kLabelPixels, scale)));
  }
  chart()->legend()->setFont(PageFont(ScaledPixelSize(kLabelPixels, scale)));
  chart()->setTitleFont(PageFont(ScaledPixelSize(kChartTitlePixels, scale)));
  for (const TCurveEntry& entry : curves_) entry.series->setPen(Scaled(entry.pen));
  FitTicks();
  FitLegend();
}

void TCurveChart::resizeEvent(QResizeEvent* event) {
  TChartFrame::resizeEvent(event);
  FitLegend();
}

}  // namespace pnj
