#pragma once

#include <QtCharts/QLineSeries>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTabWidget>

#include <optional>
#include <string>
#include <vector>

#include "core/calculation.h"
#include "ui/curve_chart.h"

namespace pnj {

// The pages "バンド図" and "電離率": band edges, dopant levels, Ei and Ef against T, and the ionised
// fractions of the dopants, with the regimes of the calculation shown last shaded and named in a
// caption. A preview (the input being typed) is drawn dashed until the next kept calculation. A model
// other than the fixed one is named in the legend and the band diagram's title, and its Ec(T) drawn.
class TPhysicsPages {
 public:
  explicit TPhysicsPages(QTabWidget* pages);

  // A calculation of the calculate command: kept on both pages; ends the preview.
  void Keep(const TCalculation& calculation);
  // The input as typed: drawn dashed with its regimes, replacing the previous preview.
  void Preview(const TCalculation& calculation);
  // The input as typed does not convert: the preview goes and the hint tells why.
  void PreviewInvalid(const std::string& hint);
  void SetDecimalSymbol(char decimalSymbol);

  QWidget* bandPage;
  QWidget* ionisationPage;
  TCurveChart* bandChart;
  TCurveChart* ionisationChart;
  QLabel* bandCaption;
  QLabel* ionisationCaption;
  QLabel* bandHint;
  QLabel* ionisationHint;

  QLineSeries* conductionLine;
  QLineSeries* valenceLine;
  QLineSeries* donorLine;
  QLineSeries* acceptorLine;
  QLineSeries* intrinsicCurve;
  QLineSeries* previewFermiCurve;
  QLineSeries* previewDonorCurve;
  QLineSeries* previewAcceptorCurve;
  std::vector<QLineSeries*> fermiCurves;     // one per kept calculation, oldest first
  std::vector<QLineSeries*> donorCurves;     // one per kept calculation with Nd1 > 0
  std::vector<QLineSeries*> acceptorCurves;  // one per kept calculation with Na1 > 0

 private:
  void ShowRegimes(const TCalculation& calculation);
  void ShowHint(const QString& hint);
  void HidePreview();
  // Appends a kept curve and moves the legend entry to it from the one before.
  QLineSeries* AddKept(TCurveChart* chart, std::vector<QLineSeries*>& kept, const QString& name, QColor color,
                       const TCurve& points);
  // Ec, Ed1 and the model's name for the model of a kept calculation.
  void ShowModel(const TCalculation& calculation);
};

}  // namespace pnj
