#pragma once

#include <QtCore/QTimer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/run_report.h"
#include "core/calculation.h"
#include "core/calculation_names.h"
#include "results/report_content.h"
#include "results/result_table.h"
#include "ui/charts/chart.h"
#include "ui/charts/cursor_readout.h"
#include "ui/dialogs/model_panel.h"
#include "ui/dialogs/user_dialogs.h"
#include "ui/pages/grid_caption.h"
#include "ui/pages/measurement_page.h"
#include "ui/pages/page_menu.h"
#include "ui/pages/physics_pages.h"
#include "ui/pages/result_grid.h"
#include "ui/pages/transport_page.h"
#include "ui/window/calculation_charts.h"
#include "workspace/workspace.h"

namespace pnj {

// A push button that also answers Enter when it has the focus; no button is a default button.
class TButton : public QPushButton {
  Q_OBJECT

 public:
  TButton(const QString& caption, QWidget* parent);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

// A file dialog's settings and the name last confirmed in it (empty until the first confirmation).
struct TFileDialogState {
  std::string fileName;
};

// The window's widgets and the names its file dialogs last confirmed. They are the window's own: other code
// works through its commands and the workspace, whose notifications every view follows; tests reach them
// through TMainWindowTestAccess.
struct TMainWindowParts {
  QLabel* titleLabel = nullptr;
  QLabel* donorDepthLabel = nullptr;
  QLineEdit* donorDepthEdit = nullptr;
  QLabel* donorDepthUnitLabel = nullptr;
  QLabel* donorDensityLabel = nullptr;
  QLineEdit* donorDensityEdit = nullptr;
  QLabel* donorDensityUnitLabel = nullptr;
  QLabel* acceptorDepthLabel = nullptr;
  QLineEdit* acceptorDepthEdit = nullptr;
  QLabel* acceptorDepthUnitLabel = nullptr;
  QLabel* acceptorDensityLabel = nullptr;
  QLineEdit* acceptorDensityEdit = nullptr;
  QLabel* acceptorDensityUnitLabel = nullptr;
  TButton* calculateButton = nullptr;
  TButton* closeButton = nullptr;
  TButton* saveButton = nullptr;
  TButton* loadButton = nullptr;
  TButton* clearButton = nullptr;
  // The input hint, in the left column under the buttons, on every page; empty while the input is valid.
  QLabel* inputHintLabel = nullptr;
  QTabWidget* pages = nullptr;
  QWidget* fermiLevelPage = nullptr;
  QWidget* electronPage = nullptr;
  QWidget* holePage = nullptr;
  QWidget* resultsPage = nullptr;
  TChart* fermiLevelChart = nullptr;
  TChart* electronChart = nullptr;
  TChart* holeChart = nullptr;
  TResultGrid* resultGrid = nullptr;
  TGridCaption* resultCaption = nullptr;  // the line naming the calculation the grid shows
  TPhysicsPages* physicsPages = nullptr;
  TMeasurementPage* measurementPage = nullptr;  // "測定とフィット"
  TTransportPage* transportPage = nullptr;      // "輸送特性"
  TPageMenu* pageMenu = nullptr;                // "ページ ▾": every page
  TModelPanel* modelPanel = nullptr;
  TButton* bandModelButton = nullptr;
  TButton* ionisationModelButton = nullptr;
  TButton* bandFamilyButton = nullptr;
  TButton* ionisationFamilyButton = nullptr;
  QTimer* previewTimer = nullptr;
  TCursorReadout* fermiLevelReadout = nullptr;
  TCursorReadout* electronReadout = nullptr;
  TCursorReadout* holeReadout = nullptr;
  TFileDialogState openDialog;
  TFileDialogState saveDialog;
  TFileDialogState csvDialog;
  TFileDialogState workspaceDialog;
  TFileDialogState reportDialog;
  TReportPaper reportPaper = TReportPaper::A4;  // the paper last chosen for a report
};

// The main window: four inputs, five commands, three charts and the result grid on four pages, then
// the band diagram and the ionised fractions on two more.
// Every control sits at a fixed place; nothing moves when the window is resized.
class TMainWindow : public QWidget, private TMainWindowParts {
  Q_OBJECT
  friend struct TMainWindowTestAccess;

 public:
  explicit TMainWindow(IUserDialogs& dialogs, QWidget* parent = nullptr);
  ~TMainWindow() override;

  // Calculate, close, save, load, clear.
  void calculate();
  void closeWindow();
  void saveResults();
  void loadResults();
  void clearResults();

  const TResultTable& ResultTable() const { return workspace_.Table(); }
  // The decimal symbol of the input boxes and the table's cells, from the user's locale.
  char DecimalSymbol() const { return decimalSymbol_; }

  // Calculates the input as typed for the preview on the band-diagram and ionisation pages; runs
  // when previewTimer fires, 250 ms after the last change of an input box.
  void updatePreview();
  // While typing: the line under the buttons names the input box whose text does not convert, says
  // why and gives an example, and the box is marked; both go as soon as every text converts.
  void ShowInputHint();

  // The model of the calculations to come: the fixed one until the model panel applies another.
  const TModel& Model() const { return workspace_.Model(); }
  void SetModel(const TModel& model);
  // What every view shows: the kept calculations, the one the grid shows, the model.
  TWorkspace& Workspace() { return workspace_; }
  const TWorkspace& Workspace() const { return workspace_; }
  // "ワークスペースを保存…" / "ワークスペースを開く…" of the calculation lists' menu. Opening
  // recalculates every entry (each adds its points to the three charts as the calculate command does),
  // replaces the kept calculations (undoable) in their colours and shows the one shown at saving in the
  // grid and the input boxes; the three charts then draw one curve per calculation. A bad file changes
  // nothing.
  void saveWorkspace();
  void openWorkspace();
  // "系列計算…" on the band-diagram and ionisation pages: asks for one input's values and keeps a
  // calculation for each, as the calculate command would with that value typed; the grid and the
  // varied box show the last. One message tells the range errors and misses of them all. The three
  // charts then draw one curve per calculation, as after opening a workspace.
  void calculateFamily();
  // The three charts' "計算ごとに色分け" on: several calculations at once would make the red line zigzag
  // between them. Calculating, as the red line is fixed, leaves the charts as they are.
  void ShowEachCalculation();

  // "モデル…" on the band-diagram and ionisation pages: shows the model panel, not modal.
  void showModelPanel();

  // "画像として保存…" of a chart's context menu: asks for a PNG or SVG name and writes the picture.
  void SaveChartImage(QChartView* chart);
  // "CSV として保存…" of the grid's context menu: the calculation shown in the command line's CSV
  // form, or a loaded table's four columns; enabled while the table holds either.
  void SaveTableCsv();
  // "レポートを PDF で保存…" of the calculation lists' and the grid's menus: asks for a PDF name and
  // writes the lab report of the calculation the grid shows; enabled while the grid shows one.
  void saveLabReport();
  // The same without asking: the message for the user when the report was not written.
  std::optional<std::string> WriteLabReport(const std::string& fileName,
                                            TReportPaper paper = TReportPaper::A4);

 protected:
  void changeEvent(QEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void ShowWorkspaceChange(TWorkspaceChange change);
  // Tells what a command reports: its error, then the range errors, the unconverged temperatures and
  // the solver error that ended its last calculation.
  void ShowRunReport(const TRunReport& report);
  // A results file command's failure: an open failure as information, any other as an error.
  void ShowFileError(const std::optional<TError>& error);
  // The grid, its caption and commands, and the input boxes take what the grid now shows.
  void ShowChanges();
  void ShowErrorDisplay(const QString& message);
  void ReadRegionalSettings();
  void FitOuterSize();
  TInputTexts InputTexts() const;
  void EnableFileActions();

  IUserDialogs& dialogs_;
  TWorkspace workspace_;
  char decimalSymbol_ = '.';
  bool outerSizeFitted_ = false;
  std::string lastImageFileName_;  // the last chart picture written, empty until one was
  std::unique_ptr<TCalculationCharts> calculationCharts_;
  std::unique_ptr<TPhysicsPages> physicsPagesOwner_;
  std::unique_ptr<TMeasurementPage> measurementPageOwner_;
  std::unique_ptr<TTransportPage> transportPageOwner_;
};

// The window font: a Japanese UI font at 12 pixels.
QFont WindowFont();

}  // namespace pnj
