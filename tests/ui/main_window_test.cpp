#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QLocale>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtGui/QHelpEvent>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGraphicsTextItem>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolTip>

#include <cmath>

#include "core/messages.h"
#include "core/number_text.h"
#include "results/results_file.h"
#include "tests/ui/scripted_dialogs.h"
#include "ui/window/main_window.h"

namespace pnj {
namespace {

class MainWindowTest : public ::testing::Test {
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
  TMainWindow form{dialogs};
  QTemporaryDir folder;
};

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
      {form.donorDepthEdit, {88, 48, 73, 20}, "39"},
      {form.donorDensityEdit, {88, 88, 73, 20}, "1e16"},
      {form.acceptorDepthEdit, {88, 120, 73, 20}, "45"},
      {form.acceptorDensityEdit, {88, 152, 73, 20}, "1e11"},
      {form.calculateButton, {32, 192, 121, 41}, "計算"},
      {form.closeButton, {32, 240, 121, 41}, "閉じる"},
      {form.saveButton, {32, 288, 121, 41}, "ファイルの保存"},
      {form.loadButton, {32, 336, 121, 41}, "結果ファイルの表示"},
      {form.clearButton, {32, 392, 121, 41}, "クリア"},
      {form.pages, {240, 16, 521, 409}, ""},
      {form.fermiLevelChart, {8, 0, 489, 377}, ""},
      {form.electronChart, {0, 8, 409, 361}, ""},
      {form.holeChart, {8, 8, 401, 361}, ""},
      {form.resultGrid, {8, 8, 433, 353}, ""},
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
      {form.titleLabel, {80, 16, 144, 12}, "pn接合半導体の温度依存性"},
      {form.donorDepthLabel, {0, 56, 81, 12}, "ΔEd1=Ec-Ed1="},
      {form.donorDepthUnitLabel, {176, 56, 31, 12}, "[meV]"},
      {form.donorDensityLabel, {56, 96, 26, 12}, "Nd1="},
      {form.donorDensityUnitLabel, {168, 96, 40, 12}, "[cm^-3]"},
      {form.acceptorDepthLabel, {0, 128, 81, 12}, "ΔEa1=Ea1-Ev="},
      {form.acceptorDepthUnitLabel, {176, 128, 31, 12}, "[meV]"},
      {form.acceptorDensityLabel, {56, 160, 26, 12}, "Na1="},
      {form.acceptorDensityUnitLabel, {168, 160, 40, 12}, "[cm^-3]"},
  };
  for (const auto& c : labels) {
    EXPECT_EQ(c.label->text().toStdString(), c.caption);
    EXPECT_EQ(c.label->pos(), c.least.topLeft()) << c.caption;
    EXPECT_GE(c.label->width(), c.least.width()) << c.caption;
    EXPECT_GE(c.label->height(), c.least.height()) << c.caption;
  }

  const char* pages[] = {"フェルミ準位Ef", "電子密度ｎ", "正孔密度ｐ",     "計算結果",
                         "バンド図",       "電離率",     "測定とフィット", "輸送特性"};
  ASSERT_EQ(form.pages->count(), 8);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(form.pages->tabText(i).toStdString(), pages[i]);
  EXPECT_EQ(form.pages->currentWidget(), form.holePage);
  EXPECT_EQ(form.fermiLevelChart->parentWidget(), form.fermiLevelPage);
  EXPECT_EQ(form.resultGrid->parentWidget(), form.resultsPage);

  const struct {
    TChart* chart;
    const char* bottom;
    const char* left;
  } titles[] = {{form.fermiLevelChart, "温度1000/T [1/K]", "Ef(T)[eV]"},
                {form.electronChart, "1000/T [1/K]", "n(T)[cm^-3]"},
                {form.holeChart, "1000/T [1/K]", "p(T)[cm^-3]"}};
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
  EXPECT_EQ(form.pages->geometry(), QRect(240, 16, 521, 409));
}

TEST_F(MainWindowTest, GridShowsTheTableWithFixedFirstRowAndColumn) {
  const TResultGrid* grid = form.resultGrid;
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
  ASSERT_EQ(QApplication::focusWidget(), form.calculateButton);
  const auto cycle = [] {
    std::vector<QWidget*> seen;
    for (int i = 0; i < 12; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      seen.push_back(QApplication::focusWidget());
    }
    return seen;
  };
  QWidget* const tabs = form.pages->tabBar();
  EXPECT_EQ(cycle(),
            (std::vector<QWidget*>{form.donorDepthEdit, form.donorDensityEdit, form.acceptorDepthEdit,
                                   form.acceptorDensityEdit, tabs, form.closeButton, form.saveButton,
                                   form.loadButton, form.clearButton, form.calculateButton,
                                   form.donorDepthEdit, form.donorDensityEdit}));

  form.pages->setCurrentWidget(form.resultsPage);
  form.calculateButton->setFocus();
  const auto withGrid = cycle();
  EXPECT_EQ(withGrid[4], tabs);
  EXPECT_EQ(withGrid[5], form.resultGrid);
  EXPECT_EQ(withGrid[6], form.closeButton);
}

TEST_F(MainWindowTest, EnterOnAFocusedButtonClicksItButNotInAnEditBox) {
  QTest::keyClick(form.donorDepthEdit, Qt::Key_Return);
  EXPECT_EQ(FilledDataCells(), 0);
  QTest::keyClick(form.calculateButton, Qt::Key_Return);
  EXPECT_EQ(FilledDataCells(), 400);
  QTest::keyClick(form.clearButton, Qt::Key_Space);
  EXPECT_EQ(Cell(0, 1), " ");
  QTest::keyClick(form.calculateButton, Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(Cell(0, 1), " ");
}

TEST_F(MainWindowTest, CalculateFillsTheTableAndOneLineOfHundredPointsPerChart) {
  Show();
  QSignalSpy gridChanges(form.resultGrid->Model(), &QAbstractItemModel::dataChanged);
  QSignalSpy replaced(form.holeChart->DrawnSeries(), &QXYSeries::pointsReplaced);
  form.calculateButton->click();

  EXPECT_TRUE(dialogs.errors.empty());
  EXPECT_TRUE(dialogs.informations.empty());
  EXPECT_EQ(FilledDataCells(), 400);
  EXPECT_EQ(Cell(0, 1), "10");
  EXPECT_EQ(Cell(1, 1), FormatCellNumber(1.0908691406249997, '.'));
  EXPECT_EQ(Cell(3, 1), "0");
  EXPECT_EQ(Cell(0, 100), "1000");
  EXPECT_EQ(gridChanges.count(), 1);
  EXPECT_EQ(replaced.count(), 1);
  // Only the chart on screen is redrawn; the others catch up when their page is shown.
  EXPECT_EQ(form.fermiLevelChart->DrawnSeries()->count(), 0);
  EXPECT_EQ(form.electronChart->DrawnSeries()->count(), 0);

  for (const TChart* chart : {form.fermiLevelChart, form.electronChart, form.holeChart}) {
    const auto& points = chart->Series().Points();
    ASSERT_EQ(points.size(), 100u);
    EXPECT_EQ(points.front().x, 1);
    EXPECT_EQ(points.back().x, 100);
    EXPECT_TRUE(std::is_sorted(points.begin(), points.end(), [](auto& a, auto& b) { return a.x < b.x; }));
  }
  EXPECT_EQ(form.fermiLevelChart->Series().Points().back().y, 1.0908691406249997);
  EXPECT_EQ(form.holeChart->Series().Points().back().y, 0);

  // The hole density's 0 at 10 K: the axis starts at 0.1 and the point sits on its bottom end.
  const QStringList holeLabels = form.holeChart->LeftAxis()->categoriesLabels();
  EXPECT_EQ(holeLabels.front(), "1.0e-1");
  EXPECT_EQ(holeLabels.back(), "1.0e+16");
  EXPECT_EQ(form.holeChart->LeftAxis()->min(), -1);
  EXPECT_EQ(form.holeChart->DrawnSeries()->points().back(), QPointF(100, -1));
  form.pages->setCurrentWidget(form.electronPage);
  EXPECT_EQ(form.electronChart->DrawnSeries()->count(), 100);
  const QStringList electronLabels = form.electronChart->LeftAxis()->categoriesLabels();
  EXPECT_EQ(electronLabels.front(), "1.0e+2");
  EXPECT_EQ(electronLabels.back(), "1.0e+16");
  form.pages->setCurrentWidget(form.fermiLevelPage);
  EXPECT_EQ(form.fermiLevelChart->DrawnSeries()->count(), 100);
  EXPECT_EQ(form.fermiLevelChart->LeftAxis()->categoriesLabels(),
            (QStringList{"0.6", "0.7", "0.8", "0.9", "1"}));
  EXPECT_EQ(form.fermiLevelChart->BottomAxis()->min(), 0);
  EXPECT_EQ(form.fermiLevelChart->BottomAxis()->max(), 100);

  // Drawing the filled charts grows none of them.
  for (int page = 0; page < 4; ++page) {
    form.pages->setCurrentIndex(page);
    QCoreApplication::processEvents();
  }
  EXPECT_EQ(form.fermiLevelChart->geometry(), QRect(8, 0, 489, 377));
  EXPECT_EQ(form.electronChart->geometry(), QRect(0, 8, 409, 361));
  EXPECT_EQ(form.holeChart->geometry(), QRect(8, 8, 401, 361));
}

TEST_F(MainWindowTest, EveryPowerOfTenOfTheDefaultCalculationIsLabelledOnScreen) {
  Show();
  form.calculate();
  for (auto [page, chart] : {std::pair{1, form.electronChart}, std::pair{2, form.holeChart}}) {
    form.pages->setCurrentIndex(page);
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

// The decade a drawn label names, from its text "1.0e+16".
int LabelExponent(const QGraphicsTextItem* label) {
  const QString text = label->toPlainText();
  return text.mid(text.indexOf(QLatin1Char('e')) + 1).toInt();
}

TEST_F(MainWindowTest, HoleAxisLabelsEveryDecadeThatFitsElseARegularSubset) {
  const struct {
    const char* donorDepth;
    const char* donorDensity;
    const char* acceptorDepth;
    int firstLabel;  // exponents
    int lastLabel;
    bool everyDecade;
  } cases[] = {
      {"5000", "1e16", "45", -2, 16, true},
      {"39", "-5", "5000", -280, 0, false},
  };
  for (const auto& c : cases) {
    TMainWindow window(dialogs);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    TChart* chart = window.holeChart;
    window.donorDepthEdit->setText(c.donorDepth);
    window.donorDensityEdit->setText(c.donorDensity);
    window.acceptorDepthEdit->setText(c.acceptorDepth);
    window.calculate();
    QCoreApplication::processEvents();
    const QRectF plot = chart->chart()->plotArea();
    const double min = chart->LeftAxis()->min();
    const double max = chart->LeftAxis()->max();
    const auto& labels = chart->LeftMarks().Labels();
    ASSERT_GE(labels.size(), 2u) << c.donorDepth;
    EXPECT_EQ(LabelExponent(labels.front()), c.firstLabel) << c.donorDepth;
    EXPECT_EQ(LabelExponent(labels.back()), c.lastLabel) << c.donorDepth;
    const int stride = LabelExponent(labels[1]) - LabelExponent(labels[0]);
    EXPECT_EQ(stride == 1, c.everyDecade) << c.donorDepth;
    for (std::size_t i = 0; i < labels.size(); ++i) {
      const int exponent = LabelExponent(labels[i]);
      EXPECT_EQ(labels[i]->toPlainText().toStdString(), PowerOfTenLabel(exponent, '.'));
      EXPECT_EQ(exponent - c.firstLabel, static_cast<int>(i) * stride) << "a regular pattern";
      // Each label is drawn beside its decade, left of the plot, clear of its neighbour.
      const QRectF box = labels[i]->sceneBoundingRect();
      const double decadeY = plot.bottom() - (exponent - min) / (max - min) * plot.height();
      EXPECT_NEAR(box.center().y(), decadeY, 0.5) << exponent;
      EXPECT_LT(box.right(), plot.left());
      EXPECT_TRUE(labels[i]->isVisible());
      if (i > 0) {
        EXPECT_FALSE(box.intersects(labels[i - 1]->sceneBoundingRect())) << exponent;
      }
    }
    // A tick at every decade, grid lines a few pixels apart at least.
    const double decades = std::floor(max) - std::ceil(min) + 1;
    EXPECT_EQ(chart->LeftAxis()->categoriesLabels().size(), static_cast<qsizetype>(decades));
    const double gridSpacing = plot.height() / (max - min) * (c.everyDecade ? 1 : stride);
    EXPECT_EQ(chart->LeftMarks().GridLineCount(),
              c.everyDecade ? static_cast<int>(decades) : static_cast<int>(labels.size()));
    EXPECT_GE(gridSpacing, 4);
  }
}

TEST_F(MainWindowTest, AnInputThatDoesNotConvertIsNamedAndMarkedWhileTyping) {
  Show();
  const struct {
    QLineEdit* edit;
    const char* text;
    const char* hint;
  } cases[] = {
      {form.donorDepthEdit, "4 5", "ΔEd1: '4 5' は浮動小数点数ではありません（例: 39）"},
      {form.donorDensityEdit, "1e16 cm-3", "Nd1: '1e16 cm-3' は浮動小数点数ではありません（例: 1e16）"},
      {form.acceptorDepthEdit, "--45", "ΔEa1: '--45' は浮動小数点数ではありません（例: 45）"},
      {form.acceptorDensityEdit, "1e1e", "Na1: '1e1e' は浮動小数点数ではありません（例: 1e11）"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const QString before = c.edit->text();
    c.edit->selectAll();
    QTest::keyClicks(c.edit, QString::fromUtf8(c.text));
    // At once, without waiting for the preview.
    EXPECT_EQ(form.inputHintLabel->text().toStdString().rfind(c.hint, 0), 0u)
        << form.inputHintLabel->text().toStdString();
    for (QLineEdit* other :
         {form.donorDepthEdit, form.donorDensityEdit, form.acceptorDepthEdit, form.acceptorDensityEdit})
      EXPECT_EQ(!other->styleSheet().isEmpty(), other == c.edit);
    // In the left column, below the buttons, on every page.
    for (int page = 0; page < form.pages->count(); ++page) {
      form.pages->setCurrentIndex(page);
      EXPECT_TRUE(form.inputHintLabel->isVisible());
    }
    EXPECT_GE(form.inputHintLabel->geometry().top(), form.clearButton->geometry().bottom());
    EXPECT_LE(form.inputHintLabel->geometry().right(), form.pages->geometry().left());
    c.edit->setText(before);
    EXPECT_TRUE(form.inputHintLabel->text().isEmpty());
    EXPECT_TRUE(c.edit->styleSheet().isEmpty());
  }
}

TEST_F(MainWindowTest, DetachedChartWindowShowsTheSameChartAndFollowsCalculations) {
  Show();
  form.calculate();
  TChart* detached = form.holeChart->OpenDetachedWindow();
  QPointer<TChart> alive(detached);
  ASSERT_TRUE(detached->isWindow());
  EXPECT_EQ(detached->windowTitle().toStdString(), "正孔密度ｐ");
  detached->resize(1600, 1000);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(detached));
  QCoreApplication::processEvents();
  EXPECT_EQ(detached->DrawnSeries()->points(), form.holeChart->DrawnSeries()->points());
  EXPECT_EQ(detached->LeftAxis()->categoriesLabels(), form.holeChart->LeftAxis()->categoriesLabels());
  QStringList big, small;
  for (const auto* label : detached->LeftMarks().Labels()) big.append(label->toPlainText());
  for (const auto* label : form.holeChart->LeftMarks().Labels()) small.append(label->toPlainText());
  EXPECT_EQ(big, small);
  EXPECT_GT(detached->chart()->plotArea().height(), 2 * form.holeChart->chart()->plotArea().height());

  form.donorDensityEdit->setText("1e15");
  form.calculate();
  EXPECT_EQ(detached->Series().Count(), 200u);
  EXPECT_EQ(detached->DrawnSeries()->points(), form.holeChart->DrawnSeries()->points());

  // Closing it leaves the window's chart as it was, and later calculations still work.
  detached->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(alive.isNull());
  EXPECT_TRUE(form.holeChart->DetachedCharts().empty());
  form.calculate();
  EXPECT_EQ(form.holeChart->Series().Count(), 300u);
}

TEST_F(MainWindowTest, GridColumnsWidenByDraggingAndClippedCellsTellTheirText) {
  Show();
  form.calculate();
  form.pages->setCurrentWidget(form.resultsPage);
  TResultGrid* grid = form.resultGrid;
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

TEST_F(MainWindowTest, SecondCalculationAddsItsPointsAfterTheOldOnesAtEachX) {
  form.calculate();
  const std::vector<TChartPoint> first = form.electronChart->Series().Points();
  form.donorDensityEdit->setText("1e15");
  form.calculate();

  const auto& both = form.electronChart->Series().Points();
  ASSERT_EQ(both.size(), 200u);
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(both[2 * i].x, first[i].x);
    EXPECT_EQ(both[2 * i + 1].x, first[i].x);
    EXPECT_EQ(both[2 * i].y, first[i].y) << i;  // the first calculation's point comes first
  }
  EXPECT_NE(both[1].y, both[0].y);
  Show();
  form.pages->setCurrentWidget(form.electronPage);
  EXPECT_EQ(form.electronChart->DrawnSeries()->count(), 200);
}

TEST_F(MainWindowTest, InvalidInputShowsTheErrorAndChangesNothing) {
  form.donorDepthEdit->setText("abc");
  form.calculate();
  EXPECT_EQ(dialogs.errors, std::vector<std::string>{"'abc' は浮動小数点数ではありません."});
  EXPECT_EQ(FilledDataCells(), 0);
  for (const TChart* chart : {form.fermiLevelChart, form.electronChart, form.holeChart}) {
    EXPECT_EQ(chart->Series().Count(), 0u);
    EXPECT_EQ(chart->DrawnSeries()->count(), 0);
  }
  EXPECT_EQ(form.donorDepthEdit->text(), "abc");
}

TEST_F(MainWindowTest, DeepLevelShowsOneRangeErrorMessageAndStillFillsTheTable) {
  // 5 eV deep: the donor exponential passes its range at many midpoints of the low temperatures.
  form.donorDepthEdit->setText("5000");
  form.calculate();
  ASSERT_EQ(dialogs.errors.size(), 1u);
  EXPECT_TRUE(dialogs.errors[0].starts_with("exp: OVERFLOW error (")) << dialogs.errors[0];
  EXPECT_EQ(FilledDataCells(), 400);
}

TEST_F(MainWindowTest, UnconvergedTemperaturesAreNamedInOneMessage) {
  form.donorDensityEdit->setText("1e22");
  form.calculate();
  ASSERT_EQ(dialogs.informations.size(), 1u);
  EXPECT_TRUE(dialogs.informations[0].ends_with("310〜1000 K")) << dialogs.informations[0];
  EXPECT_EQ(FilledDataCells(), 400);
}

TEST_F(MainWindowTest, ClearWritesSpacesAndKeepsTheChartPoints) {
  form.calculate();
  form.clearResults();
  for (int row = 1; row < TResultTable::RowCount; ++row) {
    for (int column = 0; column < TResultTable::ColCount; ++column) ASSERT_EQ(Cell(column, row), " ");
  }
  EXPECT_EQ(Cell(0, 0), "T[k]");
  EXPECT_EQ(form.fermiLevelChart->Series().Count(), 100u);
  EXPECT_EQ(form.resultGrid->Model()->data(form.resultGrid->Model()->index(0, 0), Qt::DisplayRole), " ");
}

TEST_F(MainWindowTest, SaveAndLoadThroughTheDialogsRememberingEachName) {
  ASSERT_TRUE(folder.isValid());
  const std::string path = TempPath("results.txt");
  form.calculate();
  dialogs.fileAnswers = {path};
  form.saveResults();
  EXPECT_EQ(form.saveDialog.fileName, path);
  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll().count("\r\n"), 100);

  form.clearResults();
  dialogs.fileAnswers = {path};
  form.loadResults();
  EXPECT_EQ(Cell(0, 1), "10");
  EXPECT_EQ(Cell(1, 1), "1.09087");
  EXPECT_EQ(Cell(0, 100), "1000");
  EXPECT_EQ(form.openDialog.fileName, path);

  // Each dialog opens with its own last confirmed name; a cancel changes nothing.
  form.saveResults();
  form.loadResults();
  EXPECT_EQ(dialogs.askedWith, (std::vector<std::string>{"", "", path, path}));
  EXPECT_EQ(form.saveDialog.fileName, path);
  EXPECT_TRUE(dialogs.errors.empty());
  EXPECT_TRUE(dialogs.informations.empty());
}

TEST_F(MainWindowTest, CancelledDialogsDoNothingAtAll) {
  form.calculate();
  const std::string before = Cell(2, 50);
  form.saveResults();
  form.loadResults();
  EXPECT_EQ(form.saveDialog.fileName, "");
  EXPECT_EQ(form.openDialog.fileName, "");
  EXPECT_EQ(Cell(2, 50), before);
  EXPECT_TRUE(dialogs.errors.empty());
  EXPECT_TRUE(dialogs.informations.empty());
}

TEST_F(MainWindowTest, OpenFailureIsReportedAndTheProgramGoesOn) {
  Show();
  form.calculate();
  const std::string before = Cell(1, 1);
  dialogs.fileAnswers = {TempPath("missing.txt"), TempPath("no-such-folder/results.txt")};
  form.loadResults();
  form.saveResults();
  EXPECT_EQ(dialogs.informations, (std::vector<std::string>{kFileOpenFailedMessage, kFileOpenFailedMessage}));
  EXPECT_TRUE(dialogs.errors.empty());
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(Cell(1, 1), before);
}

TEST_F(MainWindowTest, FileErrorsGoToTheErrorDisplay) {
  // A never-filled table: the save names the empty text of row 1, column 3.
  dialogs.fileAnswers = {TempPath("empty.txt")};
  form.saveResults();
  ASSERT_EQ(dialogs.errors.size(), 1u);
  EXPECT_EQ(dialogs.errors[0], "'' は浮動小数点数ではありません.");

  const std::string shortFile = TempPath("short.txt");
  QFile file(QString::fromStdString(shortFile));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("10 1 2 3\r\n");
  file.close();
  dialogs.fileAnswers = {shortFile};
  form.loadResults();
  ASSERT_EQ(dialogs.errors.size(), 2u);
  EXPECT_EQ(Cell(0, 1), "");
}

TEST_F(MainWindowTest, CloseButtonClosesTheWindow) {
  Show();
  form.closeButton->click();
  EXPECT_FALSE(form.isVisible());
}

TEST_F(MainWindowTest, LocaleChangeSetsTheDecimalSymbolAndRelabelsTheCharts) {
  Show();
  form.calculate();  // draws holeChart, on the page shown
  form.pages->setCurrentWidget(form.fermiLevelPage);
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  QEvent change(QEvent::LocaleChange);
  QApplication::sendEvent(&form, &change);
  EXPECT_EQ(form.DecimalSymbol(), ',');
  EXPECT_EQ(form.fermiLevelChart->LeftAxis()->categoriesLabels().front(), "0,6");
  EXPECT_EQ(form.holeChart->LeftAxis()->categoriesLabels().front(), "1,0e-1");

  QLocale::setDefault(QLocale::c());
  QApplication::sendEvent(&form, &change);
  EXPECT_EQ(form.DecimalSymbol(), '.');
  EXPECT_EQ(form.fermiLevelChart->LeftAxis()->categoriesLabels().front(), "0.6");
}

}  // namespace
}  // namespace pnj
