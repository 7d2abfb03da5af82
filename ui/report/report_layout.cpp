#include "ui/report/report_layout.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>
#include <QtGui/QResizeEvent>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QGraphicsView>

#include <algorithm>

namespace pnj {
namespace {

constexpr qreal kFooterHeight = 18 * kDotsPerPoint;
constexpr qreal kChartWidth =
    430 * kDotsPerPoint;  // two charts and their titles fit a page of A4 and of Letter
constexpr qreal kChartHeight = 315 * kDotsPerPoint;
constexpr qreal kGap = 6 * kDotsPerPoint;

}  // namespace

QFont ReportFont(qreal points, bool bold, bool condensed) {
  QFont font;
  // Latin letters and digits from DejaVu Sans: Qt's PDF writer maps a glyph back to the first code point
  // that reaches it, and the digits Noto CJK draws in a Latin run are glyphs no code point reaches, so
  // they would not extract as text. Japanese falls back to Noto CJK; both are embedded.
  font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans CJK JP"),
                    QStringLiteral("Noto Sans JP"), QStringLiteral("IPAPGothic"),
                    QStringLiteral("Droid Sans Fallback")});
  font.setStyleHint(QFont::SansSerif);
  // No ligatures: the writer would name the glyph of "fi" by its ligature code point U+FB01, and "fit"
  // would not be found in the text.
  font.setStyleStrategy(QFont::PreferNoShaping);
  font.setPointSizeF(points);
  font.setBold(bold);
  if (condensed) font.setStretch(QFont::Condensed);
  return font;
}

TPageFlow::TPageFlow(qreal width, qreal height) : width_(width), height_(height - kFooterHeight) {
  pages_.emplace_back();
}

void TPageFlow::Add(qreal height, TPaint paint, const std::pair<qreal, TPaint>* header) {
  if (y_ > 0 && y_ + height > height_) {
    NewPage();
    if (header) Place(header->first, header->second);
  }
  Place(height, std::move(paint));
}

void TPageFlow::NewPage() {
  if (y_ == 0) return;
  pages_.emplace_back();
  y_ = 0;
}

void TPageFlow::Space(qreal height) {
  y_ = std::min(y_ + height, height_);
}

void TPageFlow::Paint(QPdfWriter& writer, QPainter& painter) const {
  const int count = static_cast<int>(pages_.size());
  for (int page = 0; page < count; ++page) {
    if (page > 0) writer.newPage();
    for (const auto& [rect, paint] : pages_[page]) paint(painter, rect);
    painter.setFont(ReportFont(8));
    painter.setPen(Qt::black);
    painter.drawText(QRectF(0, height_, width_, kFooterHeight), Qt::AlignHCenter | Qt::AlignBottom,
                     QStringLiteral("%1 / %2").arg(page + 1).arg(count));
  }
}

void TPageFlow::Place(qreal height, TPaint paint) {
  pages_.back().emplace_back(QRectF(0, y_, width_, height), std::move(paint));
  y_ += height;
}

// Lines of wrapped text in one font.
void AddText(TPageFlow& flow, QPaintDevice* device, const QString& text, const QFont& font) {
  const QFontMetricsF metrics(font, device);
  const QRectF bounds = metrics.boundingRect(QRectF(0, 0, flow.Width(), 1e6), Qt::TextWordWrap, text);
  flow.Add(bounds.height() + 2, [text, font](QPainter& painter, const QRectF& rect) {
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(rect, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
  });
}

void AddHeading(TPageFlow& flow, QPaintDevice* device, const QString& text) {
  flow.Space(kGap);
  AddText(flow, device, text, ReportFont(12, true));
  flow.Space(2 * kDotsPerPoint);
}

// A table: column widths as fractions of the page width; the first row is the header, repeated on
// every page the table goes on to.
void AddTable(TPageFlow& flow, QPaintDevice* device, const std::vector<std::vector<QString>>& rows,
              const std::vector<qreal>& fractions, qreal points, bool condensed) {
  if (rows.empty()) return;
  const QFont font = ReportFont(points, false, condensed);
  const QFont headerFont = ReportFont(points, true, condensed);
  const qreal width = flow.Width();
  std::vector<qreal> widths;
  for (qreal f : fractions) widths.push_back(f * width);
  const auto rowHeight = [&](const std::vector<QString>& row, const QFont& f) {
    const QFontMetricsF metrics(f, device);
    qreal height = metrics.height();
    for (std::size_t c = 0; c < row.size() && c < widths.size(); ++c)
      height = std::max(
          height, metrics.boundingRect(QRectF(0, 0, widths[c] - 4, 1e6), Qt::TextWordWrap, row[c]).height());
    return height + 3;
  };
  const auto painter = [widths](std::vector<QString> row, QFont f, bool header) {
    return [widths, row = std::move(row), f, header](QPainter& p, const QRectF& rect) {
      p.setFont(f);
      p.setPen(QPen(Qt::gray, 0.4));
      p.drawLine(rect.bottomLeft(), rect.bottomRight());
      if (header) p.drawLine(rect.topLeft(), rect.topRight());
      p.setPen(Qt::black);
      qreal x = rect.left();
      for (std::size_t c = 0; c < row.size() && c < widths.size(); ++c) {
        p.drawText(QRectF(x + 2, rect.top() + 1.5, widths[c] - 4, rect.height() - 1.5),
                   Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, row[c]);
        x += widths[c];
      }
    };
  };
  const std::pair<qreal, TPageFlow::TPaint> header{rowHeight(rows.front(), headerFont),
                                                   painter(rows.front(), headerFont, true)};
  flow.Add(header.first, header.second);
  for (std::size_t r = 1; r < rows.size(); ++r)
    flow.Add(rowHeight(rows[r], font), painter(rows[r], font, false), &header);
}

namespace {

// A chart's view lays its scene out when it is resized; a view never shown (a page not opened yet, or
// no window on screen) has its size but not yet that layout.
// Its scene updates its item index by queued calls: they must have run before the scene is painted.
void LayOut(QGraphicsView& view) {
  if (!view.isVisible()) {
    QResizeEvent resize(view.size(), view.size());
    QCoreApplication::sendEvent(&view, &resize);
  }
  QCoreApplication::sendPostedEvents(view.scene());
  QCoreApplication::sendPostedEvents(&view);
}

}  // namespace

void AddChart(TPageFlow& flow, QPaintDevice* device, const TReportChart& chart) {
  if (!chart.view || !chart.view->scene()) return;
  LayOut(*chart.view);
  const QRectF source = chart.view->sceneRect();
  if (source.isEmpty()) return;
  QRectF belowSource;
  if (chart.below && chart.below->scene()) {
    LayOut(*chart.below);
    belowSource = chart.below->sceneRect();
  }
  // The chart itself as large as the others; what is below it at the same scale.
  const qreal scale =
      std::min(kChartWidth / std::max(source.width(), belowSource.width()), kChartHeight / source.height());
  const QSizeF size = source.size() * scale;
  const QSizeF belowSize = belowSource.size() * scale;
  const QFont font = ReportFont(10, true);
  const qreal titleHeight = QFontMetricsF(font, device).height() + 2;
  QGraphicsScene* scene = chart.view->scene();
  QGraphicsScene* belowScene = belowSource.isEmpty() ? nullptr : chart.below->scene();
  const QString title = chart.title;
  // Title and chart on one page.
  flow.Add(
      titleHeight + size.height() + belowSize.height() + kGap, [=](QPainter& painter, const QRectF& rect) {
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(rect.left(), rect.top(), rect.width(), titleHeight), Qt::AlignLeft, title);
        const auto render = [&painter, &rect](QGraphicsScene* from, const QRectF& part, const QSizeF& at,
                                              qreal top) {
          const QRectF target(rect.left() + (rect.width() - at.width()) / 2, top, at.width(), at.height());
          painter.save();
          painter.setClipRect(target);
          from->render(&painter, target, part, Qt::KeepAspectRatio);
          painter.restore();
        };
        render(scene, source, size, rect.top() + titleHeight);
        if (belowScene) render(belowScene, belowSource, belowSize, rect.top() + titleHeight + size.height());
      });
}

}  // namespace pnj
