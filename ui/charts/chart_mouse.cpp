// The chart's mouse: zoom, scroll and the context menu.
#include <QtGui/QContextMenuEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QRubberBand>

#include "ui/charts/chart.h"
#include "ui/charts/chart_zoom.h"
#include "ui/texts/menu_reason.h"

#include <cmath>

namespace pnj {
namespace {

TMouseButton ButtonOf(const QMouseEvent& event) {
  switch (event.button()) {
    case Qt::LeftButton:
      return TMouseButton::Left;
    case Qt::RightButton:
      return TMouseButton::Right;
    default:
      return TMouseButton::Other;
  }
}

TPixel PixelOf(const QMouseEvent& event) {
  return {event.pos().x(), event.pos().y()};
}

}  // namespace

void TChart::OpenContextMenu(const QPoint& globalPosition) {
  EnableWithReason(resetZoomAction_, userRange_,
                   tr("ズームしていません: ホイールか左ドラッグでズームし、ダブルクリックで戻します"));
  ContextMenu()->setToolTipsVisible(true);
  ContextMenu()->popup(globalPosition);
}

void TChart::contextMenuEvent(QContextMenuEvent* event) {
  // A right click opens the menu on release, once it is clear the button did not drag.
  if (event->reason() != QContextMenuEvent::Mouse) OpenContextMenu(event->globalPos());
  event->accept();
}

void TChart::mousePressEvent(QMouseEvent* event) {
  // Qt Charts 6.4 uses the item under the cursor without checking it exists.
  const bool onItem = itemAt(event->pos()) != nullptr;
  const bool inPlot = chart()->plotArea().contains(event->position());
  if (!Navigate(navigation_.Press(ButtonOf(*event), PixelOf(*event), onItem, inPlot), *event)) {
    QChartView::mousePressEvent(event);
  }
}

void TChart::mouseMoveEvent(QMouseEvent* event) {
  if (!Navigate(navigation_.Move(PixelOf(*event)), *event)) QChartView::mouseMoveEvent(event);
}

void TChart::mouseReleaseEvent(QMouseEvent* event) {
  if (!Navigate(navigation_.Release(ButtonOf(*event), PixelOf(*event)), *event)) {
    QChartView::mouseReleaseEvent(event);
  }
}

void TChart::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QChartView::mouseDoubleClickEvent(event);
    return;
  }
  ResetZoom();
  event->accept();
}

void TChart::wheelEvent(QWheelEvent* event) {
  const double notches = event->angleDelta().y() / 120.0;
  if (notches != 0) {
    userRange_ = true;
    // The line is drawn at the middle of the depth: the point under the cursor is there.
    const QPointF at = chart()->mapFromScene(mapToScene(event->position().toPoint())) - DrawnLineShift();
    ZoomAbout(chart(), at, std::pow(kWheelZoomStep, notches));
  }
  event->accept();
}

bool TChart::Navigate(const TNavigationStep& step, QMouseEvent& event) {
  const QPoint from(step.from.x, step.from.y);
  const QPoint to(step.to.x, step.to.y);
  switch (step.action) {
    case TNavigation::PassOn:
      return false;
    case TNavigation::Nothing:
      break;
    case TNavigation::StartBand:
      rubberBand_->setGeometry(QRect(from, QSize()));
      rubberBand_->show();
      break;
    case TNavigation::StretchBand:
      rubberBand_->setGeometry(QRect(from, to).normalized());
      break;
    case TNavigation::ZoomIn: {
      rubberBand_->hide();
      // The band is drawn over the line, which sits at the middle of the depth.
      const QRectF area =
          QRectF(QRect(from, to).normalized()).translated(-DrawnLineShift()).intersected(chart()->plotArea());
      if (!area.isEmpty()) {
        userRange_ = true;
        chart()->zoomIn(area);
      }
      break;
    }
    case TNavigation::UndoZoom:
      rubberBand_->hide();
      ResetZoom();
      break;
    case TNavigation::HideBand:
      rubberBand_->hide();
      break;
    case TNavigation::Scroll:
      userRange_ = true;
      // The drawing follows the mouse: dragging right shows smaller x.
      chart()->scroll(-step.move.x, step.move.y);
      break;
    case TNavigation::OpenMenu:
      OpenContextMenu(event.globalPosition().toPoint());
      break;
  }
  event.accept();
  return true;
}

}  // namespace pnj
