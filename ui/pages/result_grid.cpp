#include "ui/pages/result_grid.h"

#include <QtGui/QClipboard>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QFontMetricsF>
#include <QtGui/QGuiApplication>
#include <QtGui/QHelpEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QToolTip>

#include <algorithm>
#include <string>

#include "ui/views/cell_elision.h"

namespace pnj {
namespace {

constexpr int kTextInset = 2;
constexpr int kColumnWidths[TResultTable::ColCount] = {64, 109, 113, 121};
constexpr int kRowHeight = 24;
constexpr int kFifthRowHeight = 22;  // grid row 4

QColor GridLineColour(const QWidget* widget) {
  QStyleOption option;
  option.initFrom(widget);
  return QColor::fromRgba(
      static_cast<QRgb>(widget->style()->styleHint(QStyle::SH_Table_GridLineColor, &option, widget)));
}

// A fixed cell: button face, the grid lines on its right and bottom edges, the inset text.
void PaintFixedCell(QPainter* painter, const QWidget* widget, const QRect& rect, const QString& text) {
  painter->save();
  painter->fillRect(rect, widget->palette().button());
  painter->setPen(GridLineColour(widget));
  painter->drawLine(rect.topRight(), rect.bottomRight());
  painter->drawLine(rect.bottomLeft(), rect.bottomRight());
  painter->restore();
  PaintGridCellText(painter, rect, text, widget->palette().color(QPalette::ButtonText));
}

class TGridCellDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem cell(option);
    initStyleOption(&cell, index);
    const QString text = cell.text;
    cell.text.clear();
    const QWidget* widget = cell.widget;
    const QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
    const bool selected = (cell.state & QStyle::State_Selected) != 0;
    const QFontMetricsF metrics(cell.font);
    const std::string shown = CellTextShown(
        text.toStdString(), cell.rect.width() - kTextInset,
        [&metrics](const std::string& t) { return metrics.horizontalAdvance(QString::fromStdString(t)); });
    PaintGridCellText(
        painter, cell.rect, QString::fromStdString(shown),
        cell.palette.color(QPalette::Normal, selected ? QPalette::HighlightedText : QPalette::Text));
  }
};

}  // namespace

void PaintGridCellText(QPainter* painter, const QRect& cell, const QString& text, const QColor& colour) {
  painter->save();
  painter->setClipRect(cell);
  painter->setPen(colour);
  painter->drawText(cell.adjusted(kTextInset, kTextInset, 0, 0),
                    Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
  painter->restore();
}

TResultGridModel::TResultGridModel(const TResultTable& table, QObject* parent)
    : QAbstractTableModel(parent), table_(table) {}

int TResultGridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : TResultTable::RowCount - 1;
}

int TResultGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : TResultTable::ColCount - 1;
}

QString TResultGridModel::CellText(int column, int row) const {
  return QString::fromStdString(table_.GetCell(column, row));
}

QVariant TResultGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || role != Qt::DisplayRole) return {};
  return CellText(index.column() + 1, index.row() + 1);
}

QVariant TResultGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  return orientation == Qt::Horizontal ? CellText(section + 1, 0) : CellText(0, section + 1);
}

Qt::ItemFlags TResultGridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void TResultGridModel::Refresh(const TResultTable& table) {
  table_ = table;
  emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::DisplayRole});
  emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
}

TGridHeader::TGridHeader(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent) {
  setSectionsClickable(false);
  setHighlightSections(false);
  setMinimumSectionSize(1);
  setSectionResizeMode(QHeaderView::Fixed);
}

void TGridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
  if (!rect.isValid()) return;
  PaintFixedCell(painter, this, rect,
                 model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString());
}

TResultGrid::TResultGrid(const TResultTable& table, QWidget* parent)
    : QTableView(parent), model_(new TResultGridModel(table, this)) {
  setHorizontalHeader(new TGridHeader(Qt::Horizontal, this));
  setVerticalHeader(new TGridHeader(Qt::Vertical, this));
  setModel(model_);
  setItemDelegate(new TGridCellDelegate(this));
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::ContiguousSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setTabKeyNavigation(false);  // Tab leaves the grid for the next control
  setShowGrid(true);
  setGridStyle(Qt::SolidLine);
  setWordWrap(false);
  setCornerButtonEnabled(false);
  setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);

  QHeaderView* top = horizontalHeader();
  top->setFixedHeight(kRowHeight);
  top->setSectionResizeMode(QHeaderView::Interactive);
  for (int column = 1; column < TResultTable::ColCount; ++column)
    top->resizeSection(column - 1, kColumnWidths[column]);

  QHeaderView* left = verticalHeader();
  left->setFixedWidth(kColumnWidths[0]);
  left->setDefaultSectionSize(kRowHeight);
  left->resizeSection(4 - 1, kFifthRowHeight);

  corner_ = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
  if (corner_ != nullptr) corner_->installEventFilter(this);

  contextMenu_ = new QMenu(this);
  // A greyed entry says why in its tooltip.
  contextMenu_->setToolTipsVisible(true);
  saveCsvAction_ = contextMenu_->addAction(tr("CSV として保存…"));
  copyAllAction_ = contextMenu_->addAction(tr("すべてコピー"));
  saveReportAction_ = contextMenu_->addAction(tr("レポートを PDF で保存…"));
  connect(copyAllAction_, &QAction::triggered, this,
          [this] { QGuiApplication::clipboard()->setText(AllText()); });
}

int TResultGrid::ColWidth(int column) const {
  return column == 0 ? verticalHeader()->width() : columnWidth(column - 1);
}

int TResultGrid::RowHeight(int row) const {
  return row == 0 ? horizontalHeader()->height() : rowHeight(row - 1);
}

QString TResultGrid::SelectionText() const {
  const QModelIndexList cells = selectionModel()->selectedIndexes();
  if (cells.isEmpty()) return {};
  int top = cells.first().row(), bottom = top, left = cells.first().column(), right = left;
  for (const QModelIndex& cell : cells) {
    top = std::min(top, cell.row());
    bottom = std::max(bottom, cell.row());
    left = std::min(left, cell.column());
    right = std::max(right, cell.column());
  }
  QString text;
  for (int row = top; row <= bottom; ++row) {
    for (int column = left; column <= right; ++column) {
      if (column > left) text += QLatin1Char('\t');
      // Model rows and columns start at grid row and column 1: the fixed cells are not selectable.
      if (selectionModel()->isSelected(model_->index(row, column)))
        text += model_->CellText(column + 1, row + 1);
    }
    text += QLatin1Char('\n');
  }
  return text;
}

QString TResultGrid::AllText() const {
  QString text;
  for (int row = 0; row < TResultTable::RowCount; ++row) {
    for (int column = 0; column < TResultTable::ColCount; ++column) {
      if (column > 0) text += QLatin1Char('\t');
      text += model_->CellText(column, row);
    }
    text += QLatin1Char('\n');
  }
  return text;
}

QString TResultGrid::ClippedTextAt(const QPoint& viewportPosition) const {
  const QModelIndex index = indexAt(viewportPosition);
  if (!index.isValid()) return {};
  const QString text = model_->CellText(index.column() + 1, index.row() + 1);
  const double needed = kTextInset + QFontMetricsF(font()).horizontalAdvance(text);
  return needed > visualRect(index).width() ? text : QString();
}

bool TResultGrid::viewportEvent(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QTableView::viewportEvent(event);
  const auto* help = static_cast<QHelpEvent*>(event);
  const QString text = ClippedTextAt(help->pos());
  if (text.isEmpty()) {
    QToolTip::hideText();
    event->ignore();
  } else {
    QToolTip::showText(help->globalPos(), text, viewport(), visualRect(indexAt(help->pos())));
  }
  return true;
}

void TResultGrid::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) {
    QGuiApplication::clipboard()->setText(SelectionText());
    event->accept();
    return;
  }
  QTableView::keyPressEvent(event);
}

void TResultGrid::contextMenuEvent(QContextMenuEvent* event) {
  contextMenu_->popup(event->globalPos());
  event->accept();
}

bool TResultGrid::eventFilter(QObject* watched, QEvent* event) {
  if (watched == corner_ && event->type() == QEvent::Paint) {
    QPainter painter(corner_);
    PaintFixedCell(&painter, this, corner_->rect(), model_->CellText(0, 0));
    return true;
  }
  return QTableView::eventFilter(watched, event);
}

}  // namespace pnj
