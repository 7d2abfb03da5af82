#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QLocale>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGraphicsTextItem>
#include <QtWidgets/QTabBar>

#include <cmath>

#include "core/number_text.h"
#include "results/results_file.h"
#include "tests/ui/scripted_dialogs.h"
#include "ui/form1.h"

namespace pnj {
namespace {

class Form1Test : public ::testing::Test {
 protected:
  void Show() {
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  }

  const std::string& Cell(int column, int row) const { return form.ResultTable().GetCell(column, row); }

  int FilledDataCells() const {
    int filled = 0;
    for (int row = 1; row < TResultTable::RowCount; ++row) {
      for (int column = 0; column < TResultTable::ColCount; ++column)
        filled += Cell(column, row).empty() ? 0 : 1;
    }
    return filled;
  }

  std::string TempPath(const char* name) const { return QDir(folder.path()).filePath(name).toStdString(); }

  TScriptedDialogs dialogs;
  TForm1 form{dialogs};
  QTemporaryDir folder;
};

TEST_F(Form1Test, EveryControlAtItsPlaceWithItsCaption) {
  Show();
  EXPECT_EQ(form.windowTitle(), "Form1");
  EXPECT_EQ(form.frameGeometry().topLeft(), QPoint(186, 146));
  EXPECT_EQ(form.frameGeometry().size(), QSize(780, 480));  // the offscreen platform draws no frame

  const struct {
    QWidget* widget;
    QRect geometry;
    const char* text;
  } fixed[] = {
      {form.Edit1, {88, 48, 73, 20}, "39"},
      {form.Edit2, {88, 88, 73, 20}, "1e16"},
      {form.Edit3, {88, 120, 73, 20}, "45"},
      {form.Edit4, {88, 152, 73, 20}, "1e11"},
      {form.Button1, {32, 192, 121, 41}, "計算"},
      {form.Button2, {32, 240, 121, 41}, "閉じる"},
      {form.Button3, {32, 288, 121, 41}, "ファイルの保存"},
      {form.Button4, {32, 336, 121, 41}, "結果ファイルの表示"},
      {form.Button5, {32, 392, 121, 41}, "クリア"},
      {form.PageControl1, {240, 16, 521, 409}, ""},
      {form.Chart1, {8, 0, 489, 377}, ""},
      {form.Chart2, {0, 8, 409, 361}, ""},
      {form.Chart3, {8, 8, 401, 361}, ""},
      {form.StringGrid1, {8, 8, 433, 353}, ""},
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
      {form.Label1, {80, 16, 144, 12}, "pn接合半導体の温度依存性"},
      {form.Ed1, {0, 56, 81, 12}, "ΔEd1=Ec-Ed1="},
      {form.meV, {176, 56, 31, 12}, "[meV]"},
      {form.Nd1, {56, 96, 26, 12}, "Nd1="},
      {form.Label2, {168, 96, 40, 12}, "[cm^-3]"},
      {form.Ea1, {0, 128, 81, 12}, "ΔEa1=Ea1-Ev="},
      {form.Label3, {176, 128, 31, 12}, "[meV]"},
      {form.Na1, {56, 160, 26, 12}, "Na1="},
      {form.Label4, {168, 160, 40, 12}, "[cm^-3]"},
  };
  for (const auto& c : labels) {
    EXPECT_EQ(c.label->text().toStdString(), c.caption);
    EXPECT_EQ(c.label->pos(), c.least.topLeft()) << c.caption;
    EXPECT_GE(c.label->width(), c.least.width()) << c.caption;
    EXPECT_GE(c.label->height(), c.least.height()) << c.caption;
  }

  const char* pages[] = {"フェルミ準位Ef", "電子密度ｎ", "正孔密度ｐ", "計算結果"};
  ASSERT_EQ(form.PageControl1->count(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(form.PageControl1->tabText(i).toStdString(), pages[i]);
  EXPECT_EQ(form.PageControl1->currentWidget(), form.TabSheet3);
  EXPECT_EQ(form.Chart1->parentWidget(), form.TabSheet1);
  EXPECT_EQ(form.StringGrid1->parentWidget(), form.TabSheet4);

  const struct {
    TChart* chart;
    const char* bottom;
    const char* left;
  } titles[] = {{form.Chart1, "温度1000/T [1/K]", "Ef(T)[eV]"},
                {form.Chart2, "1000/T [1/K]", "n(T)[cm^-3]"},
                {form.Chart3, "1000/T [1/K]", "p(T)[cm^-3]"}};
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
  EXPECT_EQ(form.PageControl1->geometry(), QRect(240, 16, 521, 409));
}

TEST_F(Form1Test, GridShowsTheTableWithFixedFirstRowAndColumn) {
  const TStringGrid* grid = form.StringGrid1;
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

TEST_F(Form1Test, TabOrderAndFocusFollowTheButtonsAndInputs) {
  Show();
  ASSERT_EQ(QApplication::focusWidget(), form.Button1);
  const auto cycle = [] {
    std::vector<QWidget*> seen;
    for (int i = 0; i < 12; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      seen.push_back(QApplication::focusWidget());
    }
    return seen;
  };
  QWidget* const tabs = form.PageControl1->tabBar();
  EXPECT_EQ(cycle(), (std::vector<QWidget*>{form.Edit1, form.Edit2, form.Edit3, form.Edit4, tabs,
                                            form.Button2, form.Button3, form.Button4, form.Button5,
                                            form.Button1, form.Edit1, form.Edit2}));

  form.PageControl1->setCurrentWidget(form.TabSheet4);
  form.Button1->setFocus();
  const auto withGrid = cycle();
  EXPECT_EQ(withGrid[4], tabs);
  EXPECT_EQ(withGrid[5], form.StringGrid1);
  EXPECT_EQ(withGrid[6], form.Button2);
}

TEST_F(Form1Test, EnterOnAFocusedButtonClicksItButNotInAnEditBox) {
  QTest::keyClick(form.Edit1, Qt::Key_Return);
  EXPECT_EQ(FilledDataCells(), 0);
  QTest::keyClick(form.Button1, Qt::Key_Return);
  EXPECT_EQ(FilledDataCells(), 400);
  QTest::keyClick(form.Button5, Qt::Key_Space);
  EXPECT_EQ(Cell(0, 1), " ");
  QTest::keyClick(form.Button1, Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(Cell(0, 1), " ");
}

TEST_F(Form1Test, CalculateFillsTheTableAndOneLineOfHundredPointsPerChart) {
  Show();
  QSignalSpy gridChanges(form.StringGrid1->Model(), &QAbstractItemModel::dataChanged);
  QSignalSpy replaced(form.Chart3->DrawnSeries(), &QXYSeries::pointsReplaced);
  form.Button1->click();

  EXPECT_TRUE(dialogs.errors.empty());
  EXPECT_TRUE(dialogs.informations.empty());
  EXPECT_EQ(FilledDataCells(), 400);
  EXPECT_EQ(Cell(0, 1), "10");
  EXPECT_EQ(Cell(1, 1), FormatCellNumber(1.0908691406249997));
  EXPECT_EQ(Cell(3, 1), "0");
  EXPECT_EQ(Cell(0, 100), "1000");
  EXPECT_EQ(gridChanges.count(), 1);
  EXPECT_EQ(replaced.count(), 1);
  // Only the chart on screen is redrawn; the others catch up when their page is shown.
  EXPECT_EQ(form.Chart1->DrawnSeries()->count(), 0);
  EXPECT_EQ(form.Chart2->DrawnSeries()->count(), 0);

  for (const TChart* chart : {form.Chart1, form.Chart2, form.Chart3}) {
    const auto& points = chart->Series().Points();
    ASSERT_EQ(points.size(), 100u);
    EXPECT_EQ(points.front().x, 1);
    EXPECT_EQ(points.back().x, 100);
    EXPECT_TRUE(std::is_sorted(points.begin(), points.end(), [](auto& a, auto& b) { return a.x < b.x; }));
  }
  EXPECT_EQ(form.Chart1->Series().Points().back().y, 1.0908691406249997);
  EXPECT_EQ(form.Chart3->Series().Points().back().y, 0);

  // The hole density's 0 at 10 K: the axis starts at 0.1 and the point sits on its bottom end.
  const QStringList holeLabels = form.Chart3->LeftAxis()->categoriesLabels();
  EXPECT_EQ(holeLabels.front(), "1.0e-1");
  EXPECT_EQ(holeLabels.back(), "1.0e+16");
  EXPECT_EQ(form.Chart3->LeftAxis()->min(), -1);
  EXPECT_EQ(form.Chart3->DrawnSeries()->points().back(), QPointF(100, -1));
  form.PageControl1->setCurrentWidget(form.TabSheet2);
  EXPECT_EQ(form.Chart2->DrawnSeries()->count(), 100);
  const QStringList electronLabels = form.Chart2->LeftAxis()->categoriesLabels();
  EXPECT_EQ(electronLabels.front(), "1.0e+2");
  EXPECT_EQ(electronLabels.back(), "1.0e+16");
  form.PageControl1->setCurrentWidget(form.TabSheet1);
  EXPECT_EQ(form.Chart1->DrawnSeries()->count(), 100);
  EXPECT_EQ(form.Chart1->LeftAxis()->categoriesLabels(), (QStringList{"0.6", "0.7", "0.8", "0.9", "1"}));
  EXPECT_EQ(form.Chart1->BottomAxis()->min(), 0);
  EXPECT_EQ(form.Chart1->BottomAxis()->max(), 100);

  // Drawing the filled charts grows none of them.
  for (int page = 0; page < 4; ++page) {
    form.PageControl1->setCurrentIndex(page);
    QCoreApplication::processEvents();
  }
  EXPECT_EQ(form.Chart1->geometry(), QRect(8, 0, 489, 377));
  EXPECT_EQ(form.Chart2->geometry(), QRect(0, 8, 409, 361));
  EXPECT_EQ(form.Chart3->geometry(), QRect(8, 8, 401, 361));
}

TEST_F(Form1Test, EveryPowerOfTenOfTheDefaultCalculationIsLabelledOnScreen) {
  Show();
  form.Button1Click();
  for (auto [page, chart] : {std::pair{1, form.Chart2}, std::pair{2, form.Chart3}}) {
    form.PageControl1->setCurrentIndex(page);
    QTest::qWait(20);
    QStringList shown;
    for (const QGraphicsItem* item : chart->scene()->items()) {
      const auto* text = dynamic_cast<const QGraphicsTextItem*>(item);
      if (text != nullptr && text->isVisible()) shown.append(text->toPlainText());
    }
    const QStringList decades = chart->LeftAxis()->categoriesLabels();
    ASSERT_GE(decades.size(), 15);
    for (const QString& label : decades) EXPECT_TRUE(shown.contains(label)) << label.toStdString();
  }
}

TEST_F(Form1Test, SecondCalculationAddsItsPointsAfterTheOldOnesAtEachX) {
  form.Button1Click();
  const std::vector<TChartPoint> first = form.Chart2->Series().Points();
  form.Edit2->setText("1e15");
  form.Button1Click();

  const auto& both = form.Chart2->Series().Points();
  ASSERT_EQ(both.size(), 200u);
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(both[2 * i].x, first[i].x);
    EXPECT_EQ(both[2 * i + 1].x, first[i].x);
    EXPECT_EQ(both[2 * i].y, first[i].y) << i;  // the first calculation's point comes first
  }
  EXPECT_NE(both[1].y, both[0].y);
  Show();
  form.PageControl1->setCurrentWidget(form.TabSheet2);
  EXPECT_EQ(form.Chart2->DrawnSeries()->count(), 200);
}

TEST_F(Form1Test, InvalidInputShowsTheErrorAndChangesNothing) {
  form.Edit1->setText("abc");
  form.Button1Click();
  EXPECT_EQ(dialogs.errors, std::vector<std::string>{"'abc' は浮動小数点数ではありません."});
  EXPECT_EQ(FilledDataCells(), 0);
  for (const TChart* chart : {form.Chart1, form.Chart2, form.Chart3}) {
    EXPECT_EQ(chart->Series().Count(), 0u);
    EXPECT_EQ(chart->DrawnSeries()->count(), 0);
  }
  EXPECT_EQ(form.Edit1->text(), "abc");
}

TEST_F(Form1Test, DeepLevelShowsOneRangeErrorMessageAndStillFillsTheTable) {
  // 5 eV deep: the donor exponential passes its range at many midpoints of the low temperatures.
  form.Edit1->setText("5000");
  form.Button1Click();
  ASSERT_EQ(dialogs.errors.size(), 1u);
  EXPECT_TRUE(dialogs.errors[0].starts_with("exp: OVERFLOW error (")) << dialogs.errors[0];
  EXPECT_EQ(FilledDataCells(), 400);
}

TEST_F(Form1Test, UnconvergedTemperaturesAreNamedInOneMessage) {
  form.Edit2->setText("1e22");
  form.Button1Click();
  ASSERT_EQ(dialogs.informations.size(), 1u);
  EXPECT_TRUE(dialogs.informations[0].ends_with("310〜1000 K")) << dialogs.informations[0];
  EXPECT_EQ(FilledDataCells(), 400);
}

TEST_F(Form1Test, ClearWritesSpacesAndKeepsTheChartPoints) {
  form.Button1Click();
  form.Button5Click();
  for (int row = 1; row < TResultTable::RowCount; ++row) {
    for (int column = 0; column < TResultTable::ColCount; ++column) ASSERT_EQ(Cell(column, row), " ");
  }
  EXPECT_EQ(Cell(0, 0), "T[k]");
  EXPECT_EQ(form.Chart1->Series().Count(), 100u);
  EXPECT_EQ(form.StringGrid1->Model()->data(form.StringGrid1->Model()->index(0, 0), Qt::DisplayRole), " ");
}

TEST_F(Form1Test, SaveAndLoadThroughTheDialogsRememberingEachName) {
  ASSERT_TRUE(folder.isValid());
  const std::string path = TempPath("results.txt");
  form.Button1Click();
  dialogs.fileAnswers = {path};
  form.Button3Click();
  EXPECT_EQ(form.SaveDialog1.fileName, path);
  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll().count("\r\n"), 100);

  form.Button5Click();
  dialogs.fileAnswers = {path};
  form.Button4Click();
  EXPECT_EQ(Cell(0, 1), "10");
  EXPECT_EQ(Cell(1, 1), "1.09087");
  EXPECT_EQ(Cell(0, 100), "1000");
  EXPECT_EQ(form.OpenDialog1.fileName, path);

  // Each dialog opens with its own last confirmed name; a cancel changes nothing.
  form.Button3Click();
  form.Button4Click();
  EXPECT_EQ(dialogs.askedWith, (std::vector<std::string>{"", "", path, path}));
  EXPECT_EQ(form.SaveDialog1.fileName, path);
  EXPECT_TRUE(dialogs.errors.empty());
  EXPECT_TRUE(dialogs.informations.empty());
}

TEST_F(Form1Test, CancelledDialogsDoNothingAtAll) {
  form.Button1Click();
  const std::string before = Cell(2, 50);
  form.Button3Click();
  form.Button4Click();
  EXPECT_EQ(form.SaveDialog1.fileName, "");
  EXPECT_EQ(form.OpenDialog1.fileName, "");
  EXPECT_EQ(Cell(2, 50), before);
  EXPECT_TRUE(dialogs.errors.empty());
  EXPECT_TRUE(dialogs.informations.empty());
}

TEST_F(Form1Test, OpenFailureIsReportedAndTheProgramGoesOn) {
  Show();
  form.Button1Click();
  const std::string before = Cell(1, 1);
  dialogs.fileAnswers = {TempPath("missing.txt"), TempPath("no-such-folder/results.txt")};
  form.Button4Click();
  form.Button3Click();
  EXPECT_EQ(dialogs.informations, (std::vector<std::string>{kFileOpenFailedMessage, kFileOpenFailedMessage}));
  EXPECT_TRUE(dialogs.errors.empty());
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(Cell(1, 1), before);
}

TEST_F(Form1Test, FileErrorsGoToTheErrorDisplay) {
  // A never-filled table: the save names the empty text of row 1, column 3.
  dialogs.fileAnswers = {TempPath("empty.txt")};
  form.Button3Click();
  ASSERT_EQ(dialogs.errors.size(), 1u);
  EXPECT_EQ(dialogs.errors[0], "'' は浮動小数点数ではありません.");

  const std::string shortFile = TempPath("short.txt");
  QFile file(QString::fromStdString(shortFile));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("10 1 2 3\r\n");
  file.close();
  dialogs.fileAnswers = {shortFile};
  form.Button4Click();
  ASSERT_EQ(dialogs.errors.size(), 2u);
  EXPECT_EQ(Cell(0, 1), "");
}

TEST_F(Form1Test, CloseButtonClosesTheWindow) {
  Show();
  form.Button2->click();
  EXPECT_FALSE(form.isVisible());
}

TEST_F(Form1Test, LocaleChangeSetsTheDecimalSymbolAndRelabelsTheCharts) {
  Show();
  form.Button1Click();  // draws Chart3, on the page shown
  form.PageControl1->setCurrentWidget(form.TabSheet1);
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  QEvent change(QEvent::LocaleChange);
  QApplication::sendEvent(&form, &change);
  EXPECT_EQ(DecimalSymbol(), ',');
  EXPECT_EQ(form.Chart1->LeftAxis()->categoriesLabels().front(), "0,6");
  EXPECT_EQ(form.Chart3->LeftAxis()->categoriesLabels().front(), "1,0e-1");

  QLocale::setDefault(QLocale::c());
  QApplication::sendEvent(&form, &change);
  EXPECT_EQ(DecimalSymbol(), '.');
  EXPECT_EQ(form.Chart1->LeftAxis()->categoriesLabels().front(), "0.6");
}

}  // namespace
}  // namespace pnj
