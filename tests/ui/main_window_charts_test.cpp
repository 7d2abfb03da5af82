// What a calculation draws on the three charts, their labels, detached windows and the locale.
#include "tests/ui/main_window_fixture.h"
#include "tests/ui/main_window_parts.h"

namespace pnj {
namespace {

TEST_F(MainWindowTest, CalculateFillsTheTableAndOneLineOfHundredPointsPerChart) {
  Show();
  QSignalSpy gridChanges(Parts(form).resultGrid->Model(), &QAbstractItemModel::dataChanged);
  QSignalSpy replaced(Parts(form).holeChart->DrawnSeries(), &QXYSeries::pointsReplaced);
  Parts(form).calculateButton->click();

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
  EXPECT_EQ(Parts(form).fermiLevelChart->DrawnSeries()->count(), 0);
  EXPECT_EQ(Parts(form).electronChart->DrawnSeries()->count(), 0);

  for (const TChart* chart :
       {Parts(form).fermiLevelChart, Parts(form).electronChart, Parts(form).holeChart}) {
    const auto& points = chart->Series().Points();
    ASSERT_EQ(points.size(), 100u);
    EXPECT_EQ(points.front().x, 1);
    EXPECT_EQ(points.back().x, 100);
    EXPECT_TRUE(std::is_sorted(points.begin(), points.end(), [](auto& a, auto& b) { return a.x < b.x; }));
  }
  EXPECT_EQ(Parts(form).fermiLevelChart->Series().Points().back().y, 1.0908691406249997);
  EXPECT_EQ(Parts(form).holeChart->Series().Points().back().y, 0);

  // The hole density's 0 at 10 K: the axis starts at 0.1 and the point sits on its bottom end.
  const QStringList holeLabels = Parts(form).holeChart->LeftAxis()->categoriesLabels();
  EXPECT_EQ(holeLabels.front(), "1.0e-1");
  EXPECT_EQ(holeLabels.back(), "1.0e+16");
  EXPECT_EQ(Parts(form).holeChart->LeftAxis()->min(), -1);
  EXPECT_EQ(Parts(form).holeChart->DrawnSeries()->points().back(), QPointF(100, -1));
  Parts(form).pages->setCurrentWidget(Parts(form).electronPage);
  EXPECT_EQ(Parts(form).electronChart->DrawnSeries()->count(), 100);
  const QStringList electronLabels = Parts(form).electronChart->LeftAxis()->categoriesLabels();
  EXPECT_EQ(electronLabels.front(), "1.0e+2");
  EXPECT_EQ(electronLabels.back(), "1.0e+16");
  Parts(form).pages->setCurrentWidget(Parts(form).fermiLevelPage);
  EXPECT_EQ(Parts(form).fermiLevelChart->DrawnSeries()->count(), 100);
  EXPECT_EQ(Parts(form).fermiLevelChart->LeftAxis()->categoriesLabels(),
            (QStringList{"0.6", "0.7", "0.8", "0.9", "1"}));
  EXPECT_EQ(Parts(form).fermiLevelChart->BottomAxis()->min(), 0);
  EXPECT_EQ(Parts(form).fermiLevelChart->BottomAxis()->max(), 100);

  // Drawing the filled charts grows none of them.
  for (int page = 0; page < 4; ++page) {
    Parts(form).pages->setCurrentIndex(page);
    QCoreApplication::processEvents();
  }
  EXPECT_EQ(Parts(form).fermiLevelChart->geometry(), QRect(8, 0, 489, 377));
  EXPECT_EQ(Parts(form).electronChart->geometry(), QRect(0, 8, 409, 361));
  EXPECT_EQ(Parts(form).holeChart->geometry(), QRect(8, 8, 401, 361));
}

TEST_F(MainWindowTest, EveryPowerOfTenOfTheDefaultCalculationIsLabelledOnScreen) {
  Show();
  form.calculate();
  for (auto [page, chart] : {std::pair{1, Parts(form).electronChart}, std::pair{2, Parts(form).holeChart}}) {
    Parts(form).pages->setCurrentIndex(page);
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
    TChart* chart = Parts(window).holeChart;
    Parts(window).donorDepthEdit->setText(c.donorDepth);
    Parts(window).donorDensityEdit->setText(c.donorDensity);
    Parts(window).acceptorDepthEdit->setText(c.acceptorDepth);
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

TEST_F(MainWindowTest, DetachedChartWindowShowsTheSameChartAndFollowsCalculations) {
  Show();
  form.calculate();
  TChart* detached = Parts(form).holeChart->OpenDetachedWindow();
  QPointer<TChart> alive(detached);
  ASSERT_TRUE(detached->isWindow());
  EXPECT_EQ(detached->windowTitle().toStdString(), "正孔密度ｐ");
  detached->resize(1600, 1000);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(detached));
  QCoreApplication::processEvents();
  EXPECT_EQ(detached->DrawnSeries()->points(), Parts(form).holeChart->DrawnSeries()->points());
  EXPECT_EQ(detached->LeftAxis()->categoriesLabels(), Parts(form).holeChart->LeftAxis()->categoriesLabels());
  QStringList big, small;
  for (const auto* label : detached->LeftMarks().Labels()) big.append(label->toPlainText());
  for (const auto* label : Parts(form).holeChart->LeftMarks().Labels()) small.append(label->toPlainText());
  EXPECT_EQ(big, small);
  EXPECT_GT(detached->chart()->plotArea().height(), 2 * Parts(form).holeChart->chart()->plotArea().height());

  Parts(form).donorDensityEdit->setText("1e15");
  form.calculate();
  EXPECT_EQ(detached->Series().Count(), 200u);
  EXPECT_EQ(detached->DrawnSeries()->points(), Parts(form).holeChart->DrawnSeries()->points());

  // Closing it leaves the window's chart as it was, and later calculations still work.
  detached->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(alive.isNull());
  EXPECT_TRUE(Parts(form).holeChart->DetachedCharts().empty());
  form.calculate();
  EXPECT_EQ(Parts(form).holeChart->Series().Count(), 300u);
}

TEST_F(MainWindowTest, SecondCalculationAddsItsPointsAfterTheOldOnesAtEachX) {
  form.calculate();
  const std::vector<TChartPoint> first = Parts(form).electronChart->Series().Points();
  Parts(form).donorDensityEdit->setText("1e15");
  form.calculate();

  const auto& both = Parts(form).electronChart->Series().Points();
  ASSERT_EQ(both.size(), 200u);
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(both[2 * i].x, first[i].x);
    EXPECT_EQ(both[2 * i + 1].x, first[i].x);
    EXPECT_EQ(both[2 * i].y, first[i].y) << i;  // the first calculation's point comes first
  }
  EXPECT_NE(both[1].y, both[0].y);
  Show();
  Parts(form).pages->setCurrentWidget(Parts(form).electronPage);
  EXPECT_EQ(Parts(form).electronChart->DrawnSeries()->count(), 200);
}

TEST_F(MainWindowTest, LocaleChangeSetsTheDecimalSymbolAndRelabelsTheCharts) {
  Show();
  form.calculate();  // draws holeChart, on the page shown
  Parts(form).pages->setCurrentWidget(Parts(form).fermiLevelPage);
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  QEvent change(QEvent::LocaleChange);
  QApplication::sendEvent(&form, &change);
  EXPECT_EQ(form.DecimalSymbol(), ',');
  EXPECT_EQ(Parts(form).fermiLevelChart->LeftAxis()->categoriesLabels().front(), "0,6");
  EXPECT_EQ(Parts(form).holeChart->LeftAxis()->categoriesLabels().front(), "1,0e-1");

  QLocale::setDefault(QLocale::c());
  QApplication::sendEvent(&form, &change);
  EXPECT_EQ(form.DecimalSymbol(), '.');
  EXPECT_EQ(Parts(form).fermiLevelChart->LeftAxis()->categoriesLabels().front(), "0.6");
}

}  // namespace
}  // namespace pnj
