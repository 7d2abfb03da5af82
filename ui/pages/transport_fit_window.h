#pragma once

#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QWidget>

#include <array>
#include <functional>

#include "core/calculation.h"
#include "lab/transport_data.h"
#include "lab/transport_fit.h"
#include "ui/charts/chart_frame.h"
#include "ui/dialogs/measured_data_dialog.h"
#include "ui/dialogs/user_dialogs.h"
#include "workspace/workspace.h"

namespace pnj {

// "輸送フィット": the workspace's measured ρ(T) and R_H(T) with the fitted curves (log10 ρ and the signed
// R_H against T), the free parameters of the joint fit, and its values with uncertainties, χ²/dof, the
// undetermined ones with a hint, and the fitted model's sign-reversal temperature; "計算として保持" keeps
// the fitted model as a calculation; the conductivity slope over a range of T from two boxes. A tool
// window beside the main window. The data and the fit are the workspace's: it keeps no copy.
class TTransportFitWindow {
 public:
  // input: the window's input texts (the start and the fixed parameters).
  TTransportFitWindow(QWidget* parent, TWorkspace& workspace, std::function<TInputTexts()> input);
  ~TTransportFitWindow();
  TTransportFitWindow(const TTransportFitWindow&) = delete;
  TTransportFitWindow& operator=(const TTransportFitWindow&) = delete;

  void Fit();
  void KeepFit();
  // The slope of ln(σ T^-3/2) over the boxes' range, in the fitted model when there is a fit and in the
  // window's input and model otherwise, as the command line's --slope takes it.
  void Slope();

  const std::optional<TTransportData>& Data() const { return workspace_.Transport(); }
  // The workspace's transport fit, or none.
  const TTransportFitResult* LastFit() const;

  QWidget* window;
  TChartFrame* resistivityView;
  TChartFrame* hallView;
  QScatterSeries* measuredResistivity;
  QScatterSeries* measuredHall;
  QLineSeries* fittedResistivity;
  QLineSeries* fittedHall;
  std::array<QCheckBox*, kTransportParameterCount> freeBoxes;
  QPushButton* fitButton;
  QPushButton* keepButton;
  QLabel* fitLabel;
  QLabel* slopeCaption;
  QLineEdit* slopeFromEdit;  // T [K]
  QLineEdit* slopeToEdit;
  QPushButton* slopeButton;
  QLabel* slopeLabel;

 private:
  void Sync();
  void Draw();

  TWorkspace& workspace_;
  std::function<TInputTexts()> input_;
  int subscription_ = 0;
};

// Reads the chosen file as transport into the workspace; a bad file is named by line and column and
// nothing changes. False when it was refused.
bool OpenTransportData(const TMeasuredDataChoice& choice, IUserDialogs& dialogs, TWorkspace& workspace);

}  // namespace pnj
