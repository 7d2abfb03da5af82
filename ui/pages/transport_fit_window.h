#pragma once

#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QWidget>

#include <array>
#include <functional>
#include <optional>

#include "core/calculation.h"
#include "lab/transport_data.h"
#include "lab/transport_fit.h"
#include "ui/dialogs/measured_data_dialog.h"
#include "ui/dialogs/user_dialogs.h"

namespace pnj {

// "輸送フィット": measured ρ(T) and R_H(T) with the fitted curves (log10 ρ and the signed R_H against T),
// the free parameters of the joint fit, and its values with uncertainties, χ²/dof, the undetermined ones
// with a hint, and the fitted model's sign-reversal temperature. A tool window beside the main window,
// opened by "測定データを開く…" when the dialog reads a table as transport.
class TTransportFitWindow {
 public:
  // input: the window's input texts read as numbers (the start and the fixed parameters); model: the
  // current model.
  TTransportFitWindow(QWidget* parent, std::function<TParsedInput()> input, std::function<TModel()> model);
  ~TTransportFitWindow();
  TTransportFitWindow(const TTransportFitWindow&) = delete;
  TTransportFitWindow& operator=(const TTransportFitWindow&) = delete;

  void SetData(TTransportData data);
  void Fit();

  const std::optional<TTransportData>& Data() const { return data_; }
  const std::optional<TTransportFitResult>& LastFit() const { return fit_; }
  const std::optional<TCalculation>& Fitted() const { return fitted_; }
  // Told of new points and of each fit (the page "輸送特性" draws them too).
  std::function<void(const TTransportData&, const std::optional<TCalculation>&)> changed;

  QWidget* window;
  QChartView* resistivityView;
  QChartView* hallView;
  QScatterSeries* measuredResistivity;
  QScatterSeries* measuredHall;
  QLineSeries* fittedResistivity;
  QLineSeries* fittedHall;
  std::array<QCheckBox*, kTransportParameterCount> freeBoxes;
  QPushButton* fitButton;
  QLabel* fitLabel;

 private:
  void Draw();

  std::function<TParsedInput()> input_;
  std::function<TModel()> model_;
  std::optional<TTransportData> data_;
  std::optional<TTransportFitResult> fit_;
  std::optional<TCalculation> fitted_;
};

// Reads the chosen file as transport into the window and shows it; a bad file is named by line and
// column and nothing changes. False when it was refused.
bool OpenTransportData(const TMeasuredDataChoice& choice, IUserDialogs& dialogs, TTransportFitWindow& window);

}  // namespace pnj
