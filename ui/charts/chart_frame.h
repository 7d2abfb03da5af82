#pragma once

#include <QtCharts/QAbstractSeries>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCore/QPointer>
#include <QtGui/QAction>
#include <QtWidgets/QMenu>

#include <string>
#include <vector>

#include "ui/charts/cursor_readout.h"

namespace pnj {

// What every chart of the window has around its plot, whatever it draws: the context menu with
// "データをコピー", "画像として保存…" and "別ウィンドウで表示", the detached windows with their
// "大きな文字", the text scale those windows draw at, and the cursor readout. A chart kind adds the
// entries it offers, in its own menu order and with its own captions, and draws the rest itself.
class TChartFrame : public QChartView {
  Q_OBJECT

 public:
  // labelPixels: the labels' pixel size on the page, which a detached window scales from.
  explicit TChartFrame(int labelPixels, QWidget* parent = nullptr);
  // A frame around a chart made elsewhere, with no detached windows.
  TChartFrame(QChart* chart, QWidget* parent);

  QMenu* ContextMenu() const { return contextMenu_; }
  QAction* CopyDataAction() const { return copyDataAction_; }
  QAction* SaveImageAction() const { return saveImageAction_; }
  QAction* DetachAction() const { return detachAction_; }
  // A detached window's "大きな文字"; none in the main window.
  QAction* LargeTextAction() const { return largeTextAction_; }

  // The menu entries, each added at the menu's end under the caption given.
  QAction* AddCopyDataAction(const QString& caption);
  QAction* AddSaveImageAction(const QString& caption);
  QAction* AddDetachAction(const QString& caption);

  // What "データをコピー" puts on the clipboard; nothing for a chart that offers no copy.
  virtual std::string DataText() const { return {}; }

  // How much larger than in the main window the text, lines and marks are drawn (1 there).
  double TextScale() const { return textScale_; }
  void SetTextScale(double scale);

  // The readout over the plot, once given one; series is any series on the chart's axes.
  TCursorReadout* Readout() const { return readout_; }
  TCursorReadout* SetReadout(QAbstractSeries* series, TReadoutProvider provider);

 signals:
  // "画像として保存…" was chosen here or in a detached window; the window asks for the file name.
  void SaveImageRequested(TChartFrame* shown);

 protected:
  // "別ウィンドウで表示" chosen: the kind makes its copy and shows it through the calls below.
  virtual void OpenDetached() {}

  // A copy of source becomes a resizable window of its own: titled and named as source is.
  void BecomeWindowOf(const QChartView& source);
  void AddLargeTextAction(const QString& caption);
  // Shows copy, made by BecomeWindowOf and filled by the kind, as a window of this chart: its picture
  // requests come from this chart, and closing it deletes it and changes nothing else.
  void ShowDetached(TChartFrame* copy);
  std::vector<TChartFrame*> DetachedFrames() const;

  // The scale changed: the kind redraws its text, lines and marks at it.
  virtual void ApplyTextScale(double scale) { (void)scale; }
  // A detached window's text follows its height.
  void FitTextToWindow();

  void contextMenuEvent(QContextMenuEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void SetUp();

  int labelPixels_;
  double textScale_ = 1;
  QMenu* contextMenu_ = nullptr;
  QAction* copyDataAction_ = nullptr;
  QAction* saveImageAction_ = nullptr;
  QAction* detachAction_ = nullptr;
  QAction* largeTextAction_ = nullptr;
  TCursorReadout* readout_ = nullptr;
  std::vector<QPointer<TChartFrame>> detached_;
};

}  // namespace pnj
