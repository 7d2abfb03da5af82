#pragma once

#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>
#include <QtGui/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/calculation.h"
#include "lab/activation_slope.h"
#include "lab/density_fit.h"
#include "ui/charts/chart_frame.h"
#include "ui/dialogs/user_dialogs.h"
#include "ui/pages/transport_fit_window.h"
#include "workspace/workspace.h"

namespace pnj {

// The page "測定とフィット" after "電離率": the workspace's measured points with error bars on log10 n
// against 1000/T, the kept calculations' curves, the fitted curve and its residuals below; the free
// parameters, the fit's values with uncertainties, correlations and χ²/dof ("計算として保持" keeps the
// fitted parameters as a calculation), and the activation energy over a 1000/T range of two boxes.
class TMeasurementPage {
 public:
  // input: the window's input texts (the start and the fixed parameters).
  TMeasurementPage(QTabWidget* pages, QWidget* after, TWorkspace& workspace, IUserDialogs& dialogs,
                   std::function<TInputTexts()> input);
  ~TMeasurementPage();
  TMeasurementPage(const TMeasurementPage&) = delete;
  TMeasurementPage& operator=(const TMeasurementPage&) = delete;

  // "測定データを開く…": asks for a file and its columns; a bad file is named by line and column and
  // nothing changes.
  void OpenMeasuredData();
  void Fit();
  void KeepFit();
  void Slope();

  QWidget* page;
  TChartFrame* chartView;
  TChartFrame* residualView;
  QScatterSeries* measuredPoints;
  QLineSeries* fittedCurve;
  QScatterSeries* residualPoints;
  std::vector<QLineSeries*> errorBars;
  std::vector<QLineSeries*> keptCurves;
  QValueAxis* bottomAxis;
  QValueAxis* leftAxis;
  // "測定データを開く…" (OpenMeasuredData), at the right end of the page's tool row; the other pages' rows
  // have a button of their own for it.
  QAction* openAction;
  QToolButton* openButton;
  // "画像として保存…" of the measured points' chart (the window carries it out).
  QAction* saveImageAction;
  std::array<QCheckBox*, kFitParameterCount> freeBoxes;
  QPushButton* fitButton;
  QLabel* fitLabel;
  QPushButton* keepButton;
  QLineEdit* slopeFromEdit;  // 1000/T [1/K]
  QLineEdit* slopeToEdit;
  QPushButton* slopeButton;
  QPushButton* transportButton;  // "輸送フィットを表示": brings the closed window back
  QLabel* slopeLabel;
  // The workspace's fit, or none.
  const TFitResult* LastFit() const { return workspace_.Fit() ? &workspace_.Fit()->result : nullptr; }
  // "輸送フィット", made when the workspace first holds transport data (read here, or in a workspace file);
  // null before.
  TTransportFitWindow* TransportFit() const { return transport_.get(); }

 private:
  void Sync();
  void ShowFit();
  void ShowTransportFit();

  TWorkspace& workspace_;
  IUserDialogs& dialogs_;
  std::function<TInputTexts()> input_;
  std::unique_ptr<TTransportFitWindow> transport_;
  int subscription_ = 0;
  // The kept calculations changed while the page was not on screen: it redraws them when shown.
  bool stale_ = false;
};

}  // namespace pnj
