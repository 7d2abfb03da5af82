#pragma once

#include <QtCore/QAbstractTableModel>
#include <QtGui/QAction>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTableView>

#include "results/result_table.h"

namespace pnj {

// The data cells of a TResultTable (rows 1..100, columns 1..3) for a view, read only. Row 0 and
// column 0, the grid's fixed cells, are the header texts of the two directions. It holds the table it was
// last given, so the grid shows what the last change it was told of left.
class TResultGridModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit TResultGridModel(const TResultTable& table, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // The text of grid cell (column, row) of the full 4 x 101 grid, fixed cells included.
  QString CellText(int column, int row) const;
  // Takes the table a command left, with one notice for everything it changed.
  void Refresh(const TResultTable& table);

 private:
  TResultTable table_;
};

// The fixed row and column: button-face cells with the same grid lines and text inset as the rest.
class TGridHeader : public QHeaderView {
  Q_OBJECT

 public:
  TGridHeader(Qt::Orientation orientation, QWidget* parent);

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};

// resultGrid: 4 x 101 cells, column widths 64, 109, 113, 121 to start with (the data columns widen
// by dragging their header borders), rows 24 high (the fifth 22), fixed first row and column, no
// editing, selection of one cell or a rectangle.
class TResultGrid : public QTableView {
  Q_OBJECT

 public:
  TResultGrid(const TResultTable& table, QWidget* parent = nullptr);

  TResultGridModel* Model() const { return model_; }
  int ColWidth(int column) const;
  int RowHeight(int row) const;

  // The selected cells as tab-separated text, one line per row, each cell's text as shown; cells
  // of the selection's rectangle that are not selected give empty fields.
  QString SelectionText() const;
  // Every cell of the 4 x 101 grid, fixed cells included, as tab-separated text, one line per row.
  QString AllText() const;
  // The full text of the data cell under a viewport point when the cell clips it, else empty.
  QString ClippedTextAt(const QPoint& viewportPosition) const;

  // The context menu: "CSV として保存…" (carried out by the window), "すべてコピー" (AllText()
  // to the clipboard) and "レポートを PDF で保存…" (the window's).
  QMenu* ContextMenu() const { return contextMenu_; }
  QAction* SaveCsvAction() const { return saveCsvAction_; }
  QAction* CopyAllAction() const { return copyAllAction_; }
  // "レポートを PDF で保存…", carried out by the window.
  QAction* SaveReportAction() const { return saveReportAction_; }

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  // A clipped cell tells its full text as a tooltip.
  bool viewportEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Ctrl+C (the platform's copy key) puts SelectionText() on the clipboard, for a spreadsheet.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  TResultGridModel* model_;
  QWidget* corner_ = nullptr;
  QMenu* contextMenu_ = nullptr;
  QAction* saveCsvAction_ = nullptr;
  QAction* copyAllAction_ = nullptr;
  QAction* saveReportAction_ = nullptr;
};

// Draws a cell's text left-aligned, 2 pixels in from the left and top edges, clipped to the cell.
void PaintGridCellText(QPainter* painter, const QRect& cell, const QString& text, const QColor& colour);

}  // namespace pnj
