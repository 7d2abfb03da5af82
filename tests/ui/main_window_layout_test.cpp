// The window's controls, their places, captions, tab order and the grid.
#include "tests/ui/main_window_fixture.h"
#include "tests/ui/main_window_parts.h"

namespace pnj {
namespace {

TEST_F(MainWindowTest, EveryControlAtItsPlaceWithItsCaption) {
  Show();
  EXPECT_EQ(form.windowTitle(), "Form1");
  EXPECT_EQ(form.frameGeometry().topLeft(), QPoint(186, 146));
  EXPECT_EQ(form.frameGeometry().size(), QSize(780, 480));  // the offscreen platform draws no frame

  const struct {
    QWidget* widget;
    QRect geometry;
    const char* text;
  } fixed[] = {
      {Parts(form).donorDepthEdit, {88, 48, 73, 20}, "39"},
      {Parts(form).donorDensityEdit, {88, 88, 73, 20}, "1e16"},
      {Parts(form).acceptorDepthEdit, {88, 120, 73, 20}, "45"},
      {Parts(form).acceptorDensityEdit, {88, 152, 73, 20}, "1e11"},
      {Parts(form).calculateButton, {32, 192, 121, 41}, "計算"},
      {Parts(form).closeButton, {32, 240, 121, 41}, "閉じる"},
      {Parts(form).saveButton, {32, 288, 121, 41}, "ファイルの保存"},
      {Parts(form).loadButton, {32, 336, 121, 41}, "結果ファイルの表示"},
      {Parts(form).clearButton, {32, 392, 121, 41}, "クリア"},
      {Parts(form).pages, {240, 16, 521, 409}, ""},
      {Parts(form).fermiLevelChart, {8, 0, 489, 377}, ""},
      {Parts(form).electronChart, {0, 8, 409, 361}, ""},
      {Parts(form).holeChart, {8, 8, 401, 361}, ""},
      {Parts(form).resultGrid, {8, 8, 433, 353}, ""},
  };
  for (const auto& c : fixed) {
    EXPECT_EQ(c.widget->geometry(), c.geometry) << c.text;
    if (auto* edit = qobject_cast<QLineEdit*>(c.widget)) {
      EXPECT_EQ(edit->text().toStdString(), c.text);
    } else if (auto* button = qobject_cast<QPushButton*>(c.widget)) {
      EXPECT_EQ(button->text().toStdString(), c.text);
    }
  }

  // Labels stand at their places and are at least as large as with the original font.
  const struct {
    QLabel* label;
    QRect least;
    const char* caption;
  } labels[] = {
      {Parts(form).titleLabel, {80, 16, 144, 12}, "pn接合半導体の温度依存性"},
      {Parts(form).donorDepthLabel, {0, 56, 81, 12}, "ΔEd1=Ec-Ed1="},
      {Parts(form).donorDepthUnitLabel, {176, 56, 31, 12}, "[meV]"},
      {Parts(form).donorDensityLabel, {56, 96, 26, 12}, "Nd1="},
      {Parts(form).donorDensityUnitLabel, {168, 96, 40, 12}, "[cm^-3]"},
      {Parts(form).acceptorDepthLabel, {0, 128, 81, 12}, "ΔEa1=Ea1-Ev="},
      {Parts(form).acceptorDepthUnitLabel, {176, 128, 31, 12}, "[meV]"},
      {Parts(form).acceptorDensityLabel, {56, 160, 26, 12}, "Na1="},
      {Parts(form).acceptorDensityUnitLabel, {168, 160, 40, 12}, "[cm^-3]"},
  };
  for (const auto& c : labels) {
    EXPECT_EQ(c.label->text().toStdString(), c.caption);
    EXPECT_EQ(c.label->pos(), c.least.topLeft()) << c.caption;
    EXPECT_GE(c.label->width(), c.least.width()) << c.caption;
    EXPECT_GE(c.label->height(), c.least.height()) << c.caption;
  }

  const char* pages[] = {"フェルミ準位Ef", "電子密度ｎ", "正孔密度ｐ",     "計算結果",
                         "バンド図",       "電離率",     "測定とフィット", "輸送特性"};
  ASSERT_EQ(Parts(form).pages->count(), 8);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(Parts(form).pages->tabText(i).toStdString(), pages[i]);
  EXPECT_EQ(Parts(form).pages->currentWidget(), Parts(form).holePage);
  EXPECT_EQ(Parts(form).fermiLevelChart->parentWidget(), Parts(form).fermiLevelPage);
  EXPECT_EQ(Parts(form).resultGrid->parentWidget(), Parts(form).resultsPage);

  const struct {
    TChart* chart;
    const char* bottom;
    const char* left;
  } titles[] = {{Parts(form).fermiLevelChart, "温度1000/T [1/K]", "Ef(T)[eV]"},
                {Parts(form).electronChart, "1000/T [1/K]", "n(T)[cm^-3]"},
                {Parts(form).holeChart, "1000/T [1/K]", "p(T)[cm^-3]"}};
  for (const auto& c : titles) {
    EXPECT_EQ(c.chart->chart()->title(), "TChart");
    EXPECT_EQ(c.chart->BottomAxis()->titleText().toStdString(), c.bottom);
    EXPECT_EQ(c.chart->LeftAxis()->titleText().toStdString(), c.left);
    EXPECT_EQ(c.chart->DrawnSeries()->pen().color(), QColor(Qt::red));
  }

  EXPECT_EQ(form.font().pixelSize(), 12);
  EXPECT_EQ(form.font().families().front(), "Noto Sans CJK JP");

  // Resizing moves nothing.
  form.resize(1000, 700);
  EXPECT_EQ(Parts(form).pages->geometry(), QRect(240, 16, 521, 409));
}

TEST_F(MainWindowTest, GridShowsTheTableWithFixedFirstRowAndColumn) {
  const TResultGrid* grid = Parts(form).resultGrid;
  const int widths[] = {64, 109, 113, 121};
  for (int column = 0; column < 4; ++column) EXPECT_EQ(grid->ColWidth(column), widths[column]) << column;
  for (int row : {0, 1, 3, 5, 100}) EXPECT_EQ(grid->RowHeight(row), 24) << row;
  EXPECT_EQ(grid->RowHeight(4), 22);

  const TResultGridModel* model = grid->Model();
  EXPECT_EQ(model->rowCount() + 1, 101);
  EXPECT_EQ(model->columnCount() + 1, 4);
  const char* header[] = {"T[k]", "Ef[eV]", "n[cm^-3]", "p[cm^-3]"};
  for (int column = 0; column < 4; ++column)
    EXPECT_EQ(model->CellText(column, 0).toStdString(), header[column]);
  EXPECT_EQ(model->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString().toStdString(), "p[cm^-3]");
  EXPECT_EQ(model->flags(model->index(0, 0)) & Qt::ItemIsEditable, Qt::NoItemFlags);
  EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
  EXPECT_EQ(grid->selectionMode(), QAbstractItemView::ContiguousSelection);
}

TEST_F(MainWindowTest, TabOrderAndFocusFollowTheButtonsAndInputs) {
  Show();
  ASSERT_EQ(QApplication::focusWidget(), Parts(form).calculateButton);
  const auto cycle = [] {
    std::vector<QWidget*> seen;
    for (int i = 0; i < 12; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      seen.push_back(QApplication::focusWidget());
    }
    return seen;
  };
  QWidget* const tabs = Parts(form).pages->tabBar();
  EXPECT_EQ(cycle(),
            (std::vector<QWidget*>{Parts(form).donorDepthEdit, Parts(form).donorDensityEdit,
                                   Parts(form).acceptorDepthEdit, Parts(form).acceptorDensityEdit, tabs,
                                   Parts(form).closeButton, Parts(form).saveButton, Parts(form).loadButton,
                                   Parts(form).clearButton, Parts(form).calculateButton,
                                   Parts(form).donorDepthEdit, Parts(form).donorDensityEdit}));

  Parts(form).pages->setCurrentWidget(Parts(form).resultsPage);
  Parts(form).calculateButton->setFocus();
  const auto withGrid = cycle();
  EXPECT_EQ(withGrid[4], tabs);
  EXPECT_EQ(withGrid[5], Parts(form).resultGrid);
  EXPECT_EQ(withGrid[6], Parts(form).closeButton);
}

TEST_F(MainWindowTest, EnterOnAFocusedButtonClicksItButNotInAnEditBox) {
  QTest::keyClick(Parts(form).donorDepthEdit, Qt::Key_Return);
  EXPECT_EQ(FilledDataCells(), 0);
  QTest::keyClick(Parts(form).calculateButton, Qt::Key_Return);
  EXPECT_EQ(FilledDataCells(), 400);
  QTest::keyClick(Parts(form).clearButton, Qt::Key_Space);
  EXPECT_EQ(Cell(0, 1), " ");
  QTest::keyClick(Parts(form).calculateButton, Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(Cell(0, 1), " ");
}

TEST_F(MainWindowTest, GridColumnsWidenByDraggingAndClippedCellsTellTheirText) {
  Show();
  form.calculate();
  Parts(form).pages->setCurrentWidget(Parts(form).resultsPage);
  TResultGrid* grid = Parts(form).resultGrid;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(grid));

  // Column 2 (n) is 113 wide; its long texts are cut, the temperatures of column 0 are not.
  const TResultGridModel* model = grid->Model();
  int longRow = -1;
  for (int row = 0; row < model->rowCount() && longRow < 0; ++row) {
    if (model->CellText(2, row + 1).size() >= 17) longRow = row;
  }
  ASSERT_GE(longRow, 0);
  const QString longText = model->CellText(2, longRow + 1);
  grid->scrollTo(model->index(longRow, 1));
  const QPoint longCell = grid->visualRect(model->index(longRow, 1)).center();
  const QPoint shortCell = grid->visualRect(model->index(longRow, 0)).center();
  EXPECT_EQ(grid->ClippedTextAt(longCell), longText);
  EXPECT_EQ(grid->ClippedTextAt(shortCell), QString());
  QHelpEvent help(QEvent::ToolTip, longCell, grid->viewport()->mapToGlobal(longCell));
  QApplication::sendEvent(grid->viewport(), &help);
  EXPECT_EQ(QToolTip::text(), longText);
  QToolTip::hideText();

  // Dragging the border right of the n header widens that column; then the text fits.
  QHeaderView* header = grid->horizontalHeader();
  const int border = header->sectionViewportPosition(1) + header->sectionSize(1) - 1;
  const QPoint from(border, header->height() / 2);
  QTest::mousePress(header->viewport(), Qt::LeftButton, {}, from);
  QTest::mouseMove(header->viewport(), from + QPoint(60, 0));
  QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, from + QPoint(60, 0));
  EXPECT_EQ(grid->ColWidth(2), 113 + 60);
  EXPECT_EQ(grid->ColWidth(1), 109);
  EXPECT_EQ(grid->ClippedTextAt(grid->visualRect(model->index(longRow, 1)).center()), QString());
}

}  // namespace
}  // namespace pnj
