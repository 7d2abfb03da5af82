#pragma once

#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCore/QPointer>
#include <QtGui/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QRubberBand>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/charts/chart_frame.h"
#include "ui/charts/chart_marks.h"
#include "ui/charts/chart_walls.h"
#include "ui/views/axis_labels.h"
#include "ui/views/chart_series.h"
#include "ui/views/label_fitting.h"
#include "ui/views/mouse_navigation.h"

namespace pnj {

// One kept calculation as a chart draws it while it draws one curve per calculation.
struct TCalculationCurveData {
  std::uint64_t id = 0;  // the workspace's, so the curve drawn for it stays the same series
  QString name;          // its legend entry
  QColor colour;
  std::vector<TChartPoint> points;  // in the calculation's order
};

// The kept calculations a chart draws, read afresh each time: the chart keeps no list of its own.
using TCalculationCurveSource = std::function<std::vector<TCalculationCurveData>()>;

struct TAxisSettings {
  TAxisScale scale = TAxisScale::Linear;
  bool fixedRange = false;  // otherwise automatic: data minimum to maximum
  double fixedMin = 0;
  double fixedMax = 0;
  double increment = 0;  // smallest label step of a linear axis; 0 for none
  QString title;
};

// One chart with its one red line. The program's points live in Series(); the line drawn is a copy
// that Flush() hands over in one piece, so a calculation costs one redraw, not one per point. In
// the copy, the points that follow one another at one x are cut down to the vertical span they
// draw, so the drawing costs the same after the hundredth calculation as after the first.
// A logarithmic axis is drawn as log10 of the values on a linear axis with labels of our own.
// Mouse: left drag down-right zooms into the rectangle, left drag up or left undoes the zoom,
// right drag scrolls, the wheel zooms about the cursor, a double click undoes the zoom, a right click
// without a drag opens the context menu (save as picture, undo the zoom). While zoomed or scrolled, new
// points do not change the ranges.
class TChart : public TChartFrame {
  Q_OBJECT

 public:
  TChart(const TAxisSettings& bottom, const TAxisSettings& left, QWidget* parent = nullptr);

  // Inserts by the x order of TChartSeries and marks the chart for Flush().
  int AddPlotPoint(double x, double y);
  // Where the curves per calculation come from; the detached windows read the same.
  void SetCalculationSource(TCalculationCurveSource source);
  // The kept calculations changed: redraws their curves here and in every detached window.
  void RefreshCalculationCurves();
  // The curves the source gives now (none without a source).
  std::vector<TCalculationCurveData> CalculationCurves() const;

  // "計算ごとに色分け": one curve per calculation in its colour, with a legend, instead of the one red
  // line through every point. The points, their order and the ranges stay as they are.
  void SetColourByCalculation(bool on);
  bool ColourByCalculation() const { return colourByCalculation_; }
  // The curves drawn per calculation while the option is on, oldest first; empty while it is off.
  std::vector<QLineSeries*> CalculationSeries() const;
  // Brings the drawn line, the automatic ranges and the labels up to date, if points were added.
  void Flush();
  // Flush() now if the chart is on screen; a hidden chart catches up when it is shown, so a
  // calculation re-maps only the chart the user sees.
  void FlushWhenShown();

  // The separators of the labels; relabels at once.
  void SetNumberSymbols(char decimalSymbol, const std::string& thousandsSeparator);

  bool IsUserRange() const { return userRange_; }
  // The line is drawn at the middle of the depth: this far from the plot area, in chart pixels.
  QPointF DrawnLineShift() const;
  void ResetZoom();

  QAction* ResetZoomAction() const { return resetZoomAction_; }
  QAction* ColourByCalculationAction() const { return colourByCalculationAction_; }
  // "データをコピー": the points as two tab-separated columns under the axis titles, in the
  // window's decimal symbol; while drawn per calculation, one value column per calculation.
  std::string DataText() const override;

  // "別ウィンドウで表示": the same chart in a resizable window of its own, titled with this chart's
  // windowTitle(). It gets every point this chart gets, draws the same kept calculations and follows
  // this chart's options, so it follows later calculations; closing it deletes it and changes nothing else.
  TChart* OpenDetachedWindow();
  // The detached windows still open.
  std::vector<TChart*> DetachedCharts() const;
  // A detached window's "大きな文字" (the frame's) doubles its text, lines and marks again.

  const TChartSeries& Series() const { return series_; }
  QLineSeries* DrawnSeries() const { return drawn_; }
  QCategoryAxis* BottomAxis() const { return bottom_.axis; }
  QCategoryAxis* LeftAxis() const { return left_.axis; }
  // The labels, grid lines and minor ticks drawn by the chart itself (the labels of a logarithmic axis).
  const TAxisMarks& BottomMarks() const { return *bottom_.marks; }
  const TAxisMarks& LeftMarks() const { return *left_.marks; }
  const TChartWalls& Walls() const { return *walls_; }
  // The line's item, moved to the middle of the 3D frame's depth.
  QGraphicsItem* LineItem() const { return lineItem_; }

 protected:
  void OpenDetached() override { OpenDetachedWindow(); }
  void ApplyTextScale(double scale) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  struct TAxis {
    TAxisSettings settings;
    QCategoryAxis* axis = nullptr;
    Qt::Orientation orientation = Qt::Horizontal;
    TAxisExtent extent;  // as the data or the fixed range set it, before any zoom
    std::vector<TAxisLabel> shown;
    std::unique_ptr<TAxisMarks> marks;
  };

  void SetUpAxis(TAxis& axis, const TAxisSettings& settings, Qt::Orientation orientation);
  void ApplyAutomaticRange(TAxis& axis, const std::vector<double>& values);
  void RebuildDrawnLine();
  void RebuildCalculationCurves();
  // The legend's names on as many lines as they need beside the plot, so none is cut.
  void FitLegendNames();
  void Relabel(TAxis& axis);
  void ShowMarks(TAxis& axis);
  void RelabelAll();
  // Room for the back wall, the walls themselves and the line at the middle of the depth.
  void FitDepth();
  void ShowWalls();
  void OnRangeChanged();
  void OpenContextMenu(const QPoint& globalPosition);
  // Carries out what the mouse navigation asks; false when the event is the view's own.
  bool Navigate(const TNavigationStep& step, QMouseEvent& event);

  TChartSeries series_;
  QLineSeries* drawn_ = nullptr;
  TAxis bottom_;
  TAxis left_;
  bool dirty_ = false;
  bool userRange_ = false;
  bool settingRanges_ = false;
  char decimalSymbol_ = '.';
  std::string thousandsSeparator_ = ",";
  TLabelWidthCache labelWidths_;

  TMouseNavigation navigation_;
  QRubberBand* rubberBand_ = nullptr;

  QAction* resetZoomAction_ = nullptr;
  QAction* colourByCalculationAction_ = nullptr;
  TCalculationCurveSource calculationSource_;
  // The series drawn per kept calculation while the option is on, in the source's order.
  std::vector<std::pair<std::uint64_t, QLineSeries*>> calculationSeries_;
  bool colourByCalculation_ = false;
  std::unique_ptr<TChartWalls> walls_;
  QGraphicsItem* lineItem_ = nullptr;
  QGraphicsItem* titleItem_ = nullptr;
};

}  // namespace pnj
