#include "ui/charts/cursor_readout.h"

#include <QtGui/QMouseEvent>

#include <algorithm>
#include <cmath>

namespace pnj {
namespace {

// A readout too tall for its view in two columns, the second starting at the block (a line naming a
// calculation, without " = ") nearest the middle.
QString TwoColumns(const QString& text) {
  const QStringList lines = text.split(QLatin1Char('\n'));
  qsizetype split = lines.size();
  for (qsizetype i = 1; i < lines.size(); ++i) {
    if (lines[i].contains(QStringLiteral(" = "))) continue;
    if (std::abs(2 * i - lines.size()) < std::abs(2 * split - lines.size())) split = i;
  }
  const auto column = [&lines](qsizetype from, qsizetype to) {
    QStringList escaped;
    for (qsizetype i = from; i < to; ++i) escaped.append(lines[i].toHtmlEscaped());
    return escaped.join(QStringLiteral("<br>"));
  };
  return QStringLiteral("<table><tr><td>%1</td><td width=\"12\"></td><td>%2</td></tr></table>")
      .arg(column(0, split), column(split, lines.size()));
}

}  // namespace

TCursorReadout::TCursorReadout(QChartView* view, QAbstractSeries* series, TReadoutProvider provider)
    : QObject(view), view_(view), series_(series), provider_(std::move(provider)) {
  QWidget* viewport = view->viewport();
  line_ = new QFrame(viewport);
  line_->setStyleSheet(QStringLiteral("background: rgba(0, 0, 160, 160);"));
  label_ = new QLabel(viewport);
  label_->setStyleSheet(
      QStringLiteral("background: rgba(255, 255, 225, 230); border: 1px solid gray; padding: 2px;"));
  for (QWidget* w : {static_cast<QWidget*>(line_), static_cast<QWidget*>(label_)}) {
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
    w->hide();
  }
  viewport->setMouseTracking(true);
  viewport->installEventFilter(this);
}

void TCursorReadout::ShowAt(const QPoint& viewportPoint) {
  QChart* chart = view_->chart();
  const QPointF shift = lineShift_ ? lineShift_() : QPointF();
  const QPointF inChart = chart->mapFromScene(view_->mapToScene(viewportPoint)) - shift;
  const QRectF plot = chart->plotArea();
  if (!plot.contains(inChart)) return Hide();
  const auto at = provider_(chart->mapToValue(inChart, series_).x());
  if (!at) return Hide();
  const QPointF linePoint = chart->mapToPosition(QPointF(at->x, 0), series_);
  if (!std::isfinite(linePoint.x()) || linePoint.x() < plot.left() - 1 || linePoint.x() > plot.right() + 1)
    return Hide();
  const QPoint top = view_->mapFromScene(chart->mapToScene(QPointF(linePoint.x(), plot.top()) + shift));
  const QPoint bottom = view_->mapFromScene(chart->mapToScene(QPointF(linePoint.x(), plot.bottom()) + shift));
  line_->setGeometry(top.x(), top.y(), 1, bottom.y() - top.y());
  text_ = at->text;
  label_->setText(text_);
  label_->adjustSize();
  if (label_->height() > view_->viewport()->height()) {
    label_->setText(TwoColumns(text_));
    label_->adjustSize();
  }
  // Beside the line, on the side with room, near the top of the plot.
  int left = top.x() + 8;
  if (left + label_->width() > view_->viewport()->width()) left = top.x() - 8 - label_->width();
  // A tall readout (several calculations) rises as far as it must to stay whole in the view.
  const int below = view_->viewport()->height() - label_->height();
  label_->move(std::max(0, left), std::max(0, std::min(top.y() + 4, below)));
  line_->show();
  label_->show();
  label_->raise();
}

void TCursorReadout::Hide() {
  line_->hide();
  label_->hide();
}

bool TCursorReadout::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseMove: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      // While a button is held the gestures own the mouse.
      if (mouse->buttons() == Qt::NoButton) {
        ShowAt(mouse->position().toPoint());
      } else {
        Hide();
      }
      break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::Leave:
      Hide();
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace pnj
