/*
 * Runs the context menu around a plot and the windows detached from it. Choosing an entry ends in
 * a virtual call that the chart kind overrides, or in a signal passed up to the owner. A kind
 * opens a detached window by making the copy, calling BecomeWindowOf, filling it, adding the large
 * text entry and then calling ShowDetached. From then on each resize or toggle of that entry
 * recomputes the copy's text scale.
 */
#include "ui/charts/chart_frame.h"

#include <QtGui/QClipboard>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QGuiApplication>

#include <utility>

#include "ui/views/text_scale.h"

namespace pnj {

TChartFrame::TChartFrame(int labelPixels, QWidget* parent) : QChartView(parent), labelPixels_(labelPixels) {
  SetUp();
}

TChartFrame::TChartFrame(QChart* chart, QWidget* parent) : QChartView(chart, parent), labelPixels_(0) {
  SetUp();
}

void TChartFrame::SetUp() {
  contextMenu_ = new QMenu(this);
}

QAction* TChartFrame::AddCopyDataAction(const QString& caption) {
  copyDataAction_ = contextMenu_->addAction(caption);
  connect(copyDataAction_, &QAction::triggered, this,
          [this] { QGuiApplication::clipboard()->setText(QString::fromStdString(DataText())); });
  return copyDataAction_;
}

QAction* TChartFrame::AddSaveImageAction(const QString& caption) {
  saveImageAction_ = contextMenu_->addAction(caption);
  connect(saveImageAction_, &QAction::triggered, this, [this] { emit SaveImageRequested(this); });
  return saveImageAction_;
}

QAction* TChartFrame::AddDetachAction(const QString& caption) {
  detachAction_ = contextMenu_->addAction(caption);
  connect(detachAction_, &QAction::triggered, this, [this] { OpenDetached(); });
  return detachAction_;
}

void TChartFrame::BecomeWindowOf(const QChartView& source) {
  // A child window: it goes with the main window, yet is shown, sized and closed on its own.
  setWindowFlags(Qt::Window);
  // Closing deletes the window, which nulls its QPointer in the source's detached_.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(source.windowTitle());
  setObjectName(source.objectName());
  setFocusPolicy(Qt::StrongFocus);
}

void TChartFrame::AddLargeTextAction(const QString& caption) {
  largeTextAction_ = contextMenu_->addAction(caption);
  largeTextAction_->setCheckable(true);
  connect(largeTextAction_, &QAction::toggled, this, [this] { FitTextToWindow(); });
}

void TChartFrame::ShowDetached(TChartFrame* copy) {
  // The signal is forwarded with its argument unchanged, so the receiver gets the detached chart,
  // not this one.
  connect(copy, &TChartFrame::SaveImageRequested, this, &TChartFrame::SaveImageRequested);
  detached_.emplace_back(copy);
  copy->resize(800, 600);
  // A hidden widget gets its resize event only when shown, so the scale is set here from the new
  // height of 600.
  copy->FitTextToWindow();
  copy->show();
}

std::vector<TChartFrame*> TChartFrame::DetachedFrames() const {
  std::vector<TChartFrame*> open;
  // Closed windows leave null entries behind, skipped here.
  for (const QPointer<TChartFrame>& copy : detached_)
    if (!copy.isNull()) open.push_back(copy.data());
  return open;
}

void TChartFrame::SetTextScale(double scale) {
  if (scale == textScale_) return;
  // Stored before the call, since overrides may read TextScale() while redrawing.
  textScale_ = scale;
  ApplyTextScale(scale);
}

void TChartFrame::FitTextToWindow() {
  // Without the large text entry the scale stays 1, however the chart is resized.
  if (largeTextAction_ == nullptr) return;
  SetTextScale(DetachedTextScale(height(), labelPixels_, largeTextAction_->isChecked()));
}

TCursorReadout* TChartFrame::SetReadout(QAbstractSeries* series, TReadoutProvider provider) {
  readout_ = new TCursorReadout(this, series, std::move(provider));
  return readout_;
}

void TChartFrame::contextMenuEvent(QContextMenuEvent* event) {
  // A chart that offers nothing leaves the click to what lies under it, as a plain view does.
  if (contextMenu_->isEmpty()) {
    QChartView::contextMenuEvent(event);
    return;
  }
  contextMenu_->popup(event->globalPos());
  event->accept();
}

void TChartFrame::resizeEvent(QResizeEvent* event) {
  QChartView::resizeEvent(event);
  FitTextToWindow();
}

}  // namespace pnj
