#pragma once

#include <QtCore/QString>
#include <QtGui/QFont>

#include <functional>
#include <utility>
#include <vector>

class QGraphicsView;
class QPaintDevice;
class QPainter;
class QPdfWriter;
class QRectF;

// How the lab report lays its parts on pages: text, headings, tables and charts, top to bottom.
namespace pnj {

// The writer works at the screen's 96 dots per inch, so the charts' pixel fonts keep their size against
// their lines; the sizes below are in points, converted.
inline constexpr int kDotsPerInch = 96;
inline constexpr qreal kDotsPerPoint = kDotsPerInch / 72.0;
inline constexpr qreal kMarginMillimetres = 12;

QFont ReportFont(qreal points, bool bold = false, bool condensed = false);

struct TReportChart {
  QString title;
  QGraphicsView* view = nullptr;   // painted as it is now, at its own size scaled to the page width
  QGraphicsView* below = nullptr;  // painted under it at the same scale (a fit's residuals), or none
};

// Blocks laid out top to bottom, page by page; a block that does not fit starts the next page.
class TPageFlow {
 public:
  using TPaint = std::function<void(QPainter&, const QRectF&)>;

  TPageFlow(qreal width, qreal height);

  qreal Width() const { return width_; }

  // header: painted first on every page this block starts (a table's header row).
  void Add(qreal height, TPaint paint, const std::pair<qreal, TPaint>* header = nullptr);
  void NewPage();
  void Space(qreal height);

  void Paint(QPdfWriter& writer, QPainter& painter) const;

 private:
  void Place(qreal height, TPaint paint);

  qreal width_;
  qreal height_;
  qreal y_ = 0;
  std::vector<std::vector<std::pair<QRectF, TPaint>>> pages_;
};

// Lines of wrapped text in one font.
void AddText(TPageFlow& flow, QPaintDevice* device, const QString& text, const QFont& font);
void AddHeading(TPageFlow& flow, QPaintDevice* device, const QString& text);

// A table: column widths as fractions of the page width; the first row is the header, repeated on
// every page the table goes on to.
void AddTable(TPageFlow& flow, QPaintDevice* device, const std::vector<std::vector<QString>>& rows,
              const std::vector<qreal>& fractions, qreal points, bool condensed = false);

// A chart with its title, on one page.
void AddChart(TPageFlow& flow, QPaintDevice* device, const TReportChart& chart);

}  // namespace pnj
