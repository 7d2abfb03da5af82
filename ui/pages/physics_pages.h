#pragma once

#include <QtCharts/QLineSeries>
#include <QtGui/QAction>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTabWidget>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/calculation.h"
#include "core/calculation_names.h"
#include "ui/charts/curve_chart.h"
#include "ui/pages/elided_label.h"
#include "ui/pages/limit_notes.h"
#include "workspace/workspace.h"

namespace pnj {

// The pages "バンド図" and "電離率": band edges, dopant levels, Ei and Ef against T, and the ionised
// fractions of the dopants, with the regimes of the calculation kept last shaded and named in a
// caption. They show the workspace's kept calculations: each has its own colour and an entry, named
// by its inputs, in the list under each chart; the list's context menu removes one calculation or
// all, undoes a removal, and saves or opens a workspace. A preview (the input being typed) is drawn
// dashed until the next kept calculation. A model other than the fixed one is named in the entry and
// the band diagram's title, and its Ec(T) drawn; when the kept calculations differ in their models,
// each one's Ec, Ev and Ei are drawn thin in its colour.
class TPhysicsPages {
 public:
  TPhysicsPages(QTabWidget* pages, TWorkspace& workspace);
  ~TPhysicsPages();
  TPhysicsPages(const TPhysicsPages&) = delete;
  TPhysicsPages& operator=(const TPhysicsPages&) = delete;

  std::size_t KeptCount() const { return shown_.size(); }
  // The input as typed: drawn dashed with its regimes, replacing the previous preview.
  void Preview(const TCalculation& calculation);
  // The input as typed does not convert: the preview goes and the hint tells why.
  void PreviewInvalid(const std::string& hint);
  void SetDecimalSymbol(char decimalSymbol);

  QWidget* bandPage;
  QWidget* ionisationPage;
  TCurveChart* bandChart;
  TCurveChart* ionisationChart;
  TElidedLabel* bandCaption;
  TElidedLabel* ionisationCaption;
  TElidedLabel* bandHint;
  TElidedLabel* ionisationHint;
  // The legend of the kept calculations, one entry each, oldest first, the same on both pages.
  QListWidget* bandList;
  QListWidget* ionisationList;
  // The lists' context menu: "この計算を消去" (the entry under the mouse), "すべて消去", "元に戻す",
  // "ワークスペースを保存…", "ワークスペースを開く…" and "レポートを PDF で保存…" (the window carries
  // out the last three).
  QMenu* calculationMenu;
  QAction* removeCalculationAction;
  QAction* removeAllAction;
  QAction* undoAction;
  QAction* saveWorkspaceAction;
  QAction* openWorkspaceAction;
  // "レポートを PDF で保存…": the lab report of the calculation the grid shows (the window carries it out
  // and enables it while there is one).
  QAction* saveReportAction;
  // Readies the menu for the entry at row (-1: none), as a right click there does.
  void PrepareCalculationMenu(int row);

  QLineSeries* conductionLine;
  QLineSeries* valenceLine;
  QLineSeries* donorLine;
  QLineSeries* acceptorLine;
  QLineSeries* intrinsicCurve;
  QLineSeries* previewFermiCurve;
  QLineSeries* previewDonorCurve;
  QLineSeries* previewAcceptorCurve;
  // The ionisation page's key to its line styles: solid for donors, dashed for acceptors.
  QLineSeries* donorKey;
  QLineSeries* acceptorKey;
  std::vector<QLineSeries*> fermiCurves;     // one per kept calculation, oldest first
  std::vector<QLineSeries*> donorCurves;     // one per kept calculation with Nd1 > 0
  std::vector<QLineSeries*> acceptorCurves;  // one per kept calculation with Na1 > 0
  // Thin Ec, Ev and Ei of each kept calculation, only while their models differ.
  std::vector<QLineSeries*> edgeCurves;
  // The degenerate ranges of the calculation the caption describes, as wide translucent marks on its band
  // edge, one per range.
  std::vector<QLineSeries*> degenerateMarks;

 private:
  // The series drawn for one kept calculation of the workspace.
  struct TShown {
    std::uint64_t id = 0;
    QLineSeries* fermi = nullptr;
    QLineSeries* donors = nullptr;     // none for Nd1 = 0
    QLineSeries* acceptors = nullptr;  // none for Na1 = 0
    std::vector<QLineSeries*> edges;   // Ec, Ev, Ei while the models differ
  };

  // Brings the curves and lists in line with the workspace.
  void Sync();
  void AddShown(const TKeptCalculation& kept);
  void TakeShown(TShown& shown);
  void ShowEdges(bool ofEach);
  // distinguishing: what tells each kept calculation apart, in the workspace's order.
  void ShowNames(const std::vector<std::string>& distinguishing);
  void ShowLast(const std::vector<std::string>& distinguishing);
  void ShowRegimes(const TCalculation& calculation, const QString& name);
  void ShowHint(const QString& hint);
  // The degenerate marks and the notes of the calculation the caption describes; none for nullptr.
  void ShowLimits(const TCalculation* calculation, const TLimitNotes& limits);
  // The lists grow with their entries from two rows into the chart above them, as far as it can spare.
  void FitLists();
  // The newest entry in sight in each list, now for a list on screen, else when its page is shown.
  void ScrollToNewest();
  void HidePreview();
  QLineSeries* AddKept(TCurveChart* chart, const QString& name, const QPen& pen, const TCurve& points);
  // Ec, Ed1 and the model's name for the model of a kept calculation.
  void ShowModel(const TCalculation& calculation);

  TWorkspace& workspace_;
  int subscription_ = 0;
  std::vector<TShown> shown_;  // in the workspace's order
  int menuRow_ = -1;
  std::array<bool, 2> scrollPending_{};  // band list, ionisation list
  bool edgesOfEach_ = false;             // the kept calculations differ in their models
  QString hint_;                         // why the input typed does not convert; empty when it does
  QString notes_;                        // where the model stops holding, shown while there is no hint
  QString allNotes_;
};

}  // namespace pnj
