#pragma once

#include <QtCharts/QAreaSeries>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtWidgets/QGraphicsTextItem>
#include <QtWidgets/QMenu>

#include <array>
#include <limits>
#include <string>
#include <vector>

#include "ui/charts/chart_frame.h"
#include "ui/charts/cursor_readout.h"
#include "ui/views/cursor_values.h"
#include "ui/views/page_curves.h"
#include "ui/views/value_ticks.h"

namespace pnj {

// The right end of the temperature axis: the calculations run from 10 to 1000 K.
constexpr double kHighestChartTemperature = 1000;

// A chart of several named curves against temperature, on fixed ranges, with the temperature
// ranges of the regimes shaded behind them. The curves are kept against T; the bottom axis shows T
// (0 to 1000 K) or, when switchable and switched from the context menu, 1000/T (0 to 100).
class TCurveChart : public TChartFrame {
  Q_OBJECT

 public:
  TCurveChart(const QString& leftTitle, double bottom, double top, bool switchable,
              QWidget* parent = nullptr);

  // A new, empty curve drawn with pen; the legend names it when name is not empty.
  QLineSeries* AddCurve(const QString& name, const QPen& pen);
  // Replaces a curve's points; a flat line gives its value everywhere in the readout.
  void SetCurve(QLineSeries* series, const TCurve& points, bool flat = false);
  const TCurve& CurvePoints(QLineSeries* series) const;
  // Whether the legend (and with it the readout) lists the curve.
  void SetInLegend(QLineSeries* series, bool inLegend);
  // The readout lists a curve out of the legend too when it has a name of its own there.
  void SetReadoutName(QLineSeries* series, const QString& name);
  // In the readout, the curve's value goes under its calculation's name as quantity ("Ef"), one
  // block per calculation; without it, under the readout name among the values of none.
  void SetReadoutBlock(QLineSeries* series, const QString& calculation, const QString& quantity);
  // The names the readout and the data copy list, in the chart's order.
  std::vector<QString> ListedNames() const;
  // Takes the curve off the chart and deletes it.
  void RemoveCurve(QLineSeries* series);

  void SetRegimes(const std::vector<TRegimeBand>& bands);
  // The top of the value axis, for a model whose band gap is wider than the fixed one.
  void SetValueTop(double top);
  QAreaSeries* Shade(TRegimeKind kind) const { return shades_[static_cast<int>(kind)]; }

  void SetAxis(TTemperatureAxis axis);
  TTemperatureAxis Axis() const { return axis_; }
  void SetDecimalSymbol(char decimalSymbol) { decimalSymbol_ = decimalSymbol; }
  // The unit of the values in the readout.
  void SetReadoutUnit(TReadoutUnit unit) { readoutUnit_ = unit; }

  QValueAxis* BottomAxis() const { return bottomAxis_; }
  QValueAxis* LeftAxis() const { return leftAxis_; }
  QAction* SwitchAxisAction() const { return switchAxisAction_; }
  // "画像に入力とモデルを記入", on from the start: a saved picture carries PictureCaption() as its title.
  QAction* PictureCaptionAction() const { return pictureCaptionAction_; }
  // The inputs and model of the curves drawn, one line for a picture; empty for none.
  void SetPictureCaption(const QString& caption);
  const QString& PictureCaption() const { return pictureCaption_; }
  // Around the saving of a picture: the caption, wrapped to the chart's width, above the plot
  // while the option is on and there is one; then the chart as it was.
  void ShowPictureCaption();
  void HidePictureCaption();
  // The caption drawn while a picture is saved; none otherwise.
  QGraphicsTextItem* PictureCaptionItem() const { return pictureCaptionItem_; }
  // "データをコピー": T, then one column per curve the legend lists, under the legend names.
  std::string DataText() const override;

  // "別ウィンドウで表示": the same chart in a resizable window of its own, titled with this chart's
  // windowTitle(). It draws what this chart draws and follows every later change of it (the curves,
  // their names and visibility, the regimes, the axis, the title); closing it changes nothing else.
  TCurveChart* OpenDetachedWindow();
  std::vector<TCurveChart*> DetachedCharts() const;
  // Brings the detached windows up to date now rather than once control returns to the event loop.
  void SyncDetached();

 protected:
  void OpenDetached() override { OpenDetachedWindow(); }
  void ApplyTextScale(double scale) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The pixel sizes of the page's fonts, which a detached window scales.
  static constexpr int kLabelPixels = 11;
  static constexpr int kTitlePixels = 12;
  static constexpr int kChartTitlePixels = 13;

  struct TCurveEntry {
    QLineSeries* series = nullptr;
    QPen pen;  // as given, before any scale
    TCurve points;
    // The finite values' extent, kept with the points: the range is fitted after every change, and a
    // page with a hundred calculations has tens of thousands of points.
    double lowest = std::numeric_limits<double>::infinity();
    double highest = -std::numeric_limits<double>::infinity();
    bool flat = false;
    bool inLegend = false;
    QString readoutName;
    QString readoutCalculation;
    QString readoutQuantity;
  };

  TCurveEntry& Entry(QLineSeries* series);
  // The curves the readout and the data copy list: drawn, and in the legend or named for the readout.
  static bool Listed(const TCurveEntry& entry);
  static QString ListedName(const TCurveEntry& entry);
  void Redraw(const TCurveEntry& entry);
  void RedrawShades();
  std::optional<TReadoutAt> ReadoutAt(double x) const;

  double bottom_;
  double top_;
  TTemperatureAxis axis_ = TTemperatureAxis::Temperature;
  char decimalSymbol_ = '.';
  TReadoutUnit readoutUnit_ = TReadoutUnit::None;
  QValueAxis* bottomAxis_;
  QValueAxis* leftAxis_;
  std::array<QAreaSeries*, 3> shades_{};
  std::vector<TRegimeBand> bands_;
  std::vector<TCurveEntry> curves_;
  QAction* switchAxisAction_ = nullptr;

  // Draws what source draws, at this chart's text scale.
  void Follow(const TCurveChart& source);
  // A change a detached window has to follow, carried out once per turn of the event loop.
  void Changed();
  QPen Scaled(QPen pen) const;
  // The value axis spans the fixed range and every curve drawn, energies above Ec and below Ev too.
  void FitValueRange();
  // Label steps and formats that fit the plot at the labels' font, so Qt Charts elides none.
  void FitTicks();
  // The value axis's label step for a span of values.
  TValueTicks ValueTicks(double span) const;
  // A detached window's legend: under the plot while its entries fit one line there, else beside
  // it, one entry a line, so Qt Charts cuts no name.
  void FitLegend();

  QString leftTitle_;
  bool switchable_ = false;
  QAction* pictureCaptionAction_ = nullptr;
  QString pictureCaption_;
  QGraphicsTextItem* pictureCaptionItem_ = nullptr;
  QMargins marginsBeforePicture_;
  QTimer followTimer_;
};

// The fonts of the new pages: a Japanese sans-serif of the given pixel size.
QFont PageFont(int pixelSize);

}  // namespace pnj
