#pragma once

#include <QtCharts/QAbstractSeries>
#include <QtCharts/QChartView>
#include <QtCore/QObject>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>

#include <functional>
#include <optional>

namespace pnj {

// Where the readout's line goes (an abscissa of the chart) and what it tells there.
struct TReadoutAt {
  double x = 0;
  QString text;
};
// Given the abscissa under the cursor, the nearest data point's abscissa and text; none hides.
using TReadoutProvider = std::function<std::optional<TReadoutAt>(double x)>;

// A vertical line and a text box that follow the mouse over a chart's plot area. It watches the
// view's viewport as an event filter and passes every event on, so zoom, scroll and menus work as
// before; it only adds two child widgets that let the mouse through.
class TCursorReadout : public QObject {
  Q_OBJECT

 public:
  // series: any series on the chart's axes, for mapping pixels to values.
  TCursorReadout(QChartView* view, QAbstractSeries* series, TReadoutProvider provider);

  // Where the chart draws its line relative to its plot area (a chart with depth draws it at the
  // middle of the depth); the readout reads and marks the line there.
  void SetLineShift(std::function<QPointF()> shift) { lineShift_ = std::move(shift); }

  // As a mouse move without buttons at this viewport point would.
  void ShowAt(const QPoint& viewportPoint);
  void Hide();

  bool IsShown() const { return !label_->isHidden(); }
  // The readout's lines (shown in two columns when they are too many for the view's height).
  QString Text() const { return text_; }
  // The line's place in viewport pixels.
  int LineX() const { return line_->x(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QChartView* view_;
  std::function<QPointF()> lineShift_;
  QAbstractSeries* series_;
  TReadoutProvider provider_;
  QFrame* line_;
  QLabel* label_;
  QString text_;
};

}  // namespace pnj
