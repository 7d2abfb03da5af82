// Zooming every chart with the wheel and undoing it, the labels a zoomed axis shows, and points that
// leave the line under them visible.
#include <gtest/gtest.h>

#include <QtGui/QWheelEvent>
#include <QtTest/QTest>

#include <string>
#include <vector>

#include "tests/ui/main_window_fixture.h"
#include "tests/ui/main_window_parts.h"
#include "ui/charts/chart_zoom.h"
#include "ui/pages/measurement_page.h"
#include "ui/pages/transport_page.h"
#include "ui/views/label_fitting.h"

namespace pnj {
namespace {

void Wheel(QChartView* view, int notches) {
  const QPointF at = view->mapFromScene(view->chart()->mapToScene(view->chart()->plotArea().center()));
  QWheelEvent wheel(at, view->viewport()->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, 120 * notches),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(view->viewport(), &wheel);
}

std::vector<std::string> Texts(const TAxisMarks& marks) {
  std::vector<std::string> texts;
  for (const auto* label : marks.Labels()) texts.push_back(label->toPlainText().toStdString());
  return texts;
}

std::vector<std::string> Texts(QCategoryAxis* axis) {
  std::vector<std::string> texts;
  for (const QString& label : axis->categoriesLabels()) texts.push_back(label.toStdString());
  return texts;
}

TEST_F(MainWindowTest, WheelZoomsTheOriginalChartsAndADoubleClickBringsBackTheirAxesExactly) {
  Show();
  form.calculate();
  for (TChart* chart : {Parts(form).fermiLevelChart, Parts(form).electronChart, Parts(form).holeChart}) {
    Parts(form).pages->setCurrentWidget(chart->parentWidget());
    QTest::qWait(20);
    chart->Flush();
    const auto bottom = Texts(chart->BottomAxis());
    const auto left = Texts(chart->LeftAxis());
    const auto leftMarks = Texts(chart->LeftMarks());
    const double width = chart->BottomAxis()->max() - chart->BottomAxis()->min();
    Wheel(chart, 2);
    EXPECT_TRUE(chart->IsUserRange());
    EXPECT_NEAR(chart->BottomAxis()->max() - chart->BottomAxis()->min(), width / 1.5625, width * 1e-9);
    // Whatever the zoom, an axis keeps at least two labels.
    EXPECT_GE(chart->BottomAxis()->categoriesLabels().size() + chart->BottomMarks().Labels().size(), 2);
    EXPECT_GE(chart->LeftAxis()->categoriesLabels().size() + chart->LeftMarks().Labels().size(), 2);
    QTest::mouseDClick(chart->viewport(), Qt::LeftButton, {}, chart->rect().center());
    EXPECT_FALSE(chart->IsUserRange());
    EXPECT_EQ(Texts(chart->BottomAxis()), bottom);
    EXPECT_EQ(Texts(chart->LeftAxis()), left);
    EXPECT_EQ(Texts(chart->LeftMarks()), leftMarks);
  }
}

TEST_F(MainWindowTest, ADensityAxisZoomedInsideADecadeIsLabelledBetweenItsPowersOfTen) {
  Show();
  form.calculate();
  Parts(form).pages->setCurrentWidget(Parts(form).electronPage);
  QTest::qWait(20);
  TChart* chart = Parts(form).electronChart;
  chart->Flush();
  // Wheel zoom until less than a decade shows.
  for (int k = 0; k < 40 && chart->LeftAxis()->max() - chart->LeftAxis()->min() > 0.8; ++k) Wheel(chart, 1);
  ASSERT_LT(chart->LeftAxis()->max() - chart->LeftAxis()->min(), 0.8);
  const auto labels = Texts(chart->LeftMarks());
  EXPECT_GE(labels.size(), 2u);
  for (const std::string& text : labels) EXPECT_NE(text.find("e+"), std::string::npos) << text;
}

TEST(ZoomedLogarithmicAxis, LabelsBetweenThePowersOfTenAtTheFinestStepThatFits) {
  const struct {
    double logMin, logMax, length;
    std::vector<std::string> texts;
  } cases[] = {
      // Two decades and more: the powers alone, as unzoomed.
      {14, 16.2, 200, {"1.0e+14", "1.0e+15", "1.0e+16"}},
      {15.9, 16.5, 200, {"8.0e+15", "9.0e+15", "1.0e+16", "2.0e+16", "3.0e+16"}},
      {15.9, 16.5, 30, {"1.0e+16", "2.0e+16"}},
      {15.2, 15.95, 200, {"2.0e+15", "3.0e+15", "4.0e+15", "5.0e+15", "6.0e+15", "7.0e+15", "8.0e+15"}},
      {15.2, 15.95, 40, {"2.0e+15", "5.0e+15"}},
      // Room for eight labels evenly, but 8 and 9 times crowd at the decade's top.
      {15.1, 15.99, 130, {"2.0e+15", "5.0e+15"}},
      // Inside a tenth of a decade: a linear step of the values.
      {16.31, 16.35, 200, {"2.1e+16", "2.2e+16"}},
  };
  for (const auto& c : cases) {
    const TLogAxisMarks marks = FitZoomedLogarithmicAxisMarks(c.logMin, c.logMax, c.length, 12, '.');
    std::vector<std::string> texts;
    for (const TAxisLabel& label : marks.labels) {
      EXPECT_GE(label.position, c.logMin);
      EXPECT_LE(label.position, c.logMax);
      texts.push_back(label.text);
    }
    EXPECT_EQ(texts, c.texts) << c.logMin << " " << c.logMax;
  }
}

TEST_F(MainWindowTest, ThePagesChartsZoomWithTheWheelAndBackWithADoubleClick) {
  Show();
  form.calculate();
  TCurveChart* band = Parts(form).physicsPages->bandChart;
  Parts(form).pages->setCurrentWidget(Parts(form).physicsPages->bandPage);
  QTest::qWait(20);
  const double min = band->BottomAxis()->min(), max = band->BottomAxis()->max();
  Wheel(band, 3);
  EXPECT_LT(band->BottomAxis()->max() - band->BottomAxis()->min(), (max - min) / 1.9);
  // The step stays round: one of 1, 2, 5 times a power of ten, and the labels show its decimals only.
  const double interval = band->BottomAxis()->tickInterval();
  const double mantissa = interval / std::pow(10.0, std::floor(std::log10(interval)));
  EXPECT_TRUE(std::abs(mantissa - 1) < 1e-9 || std::abs(mantissa - 2) < 1e-9 || std::abs(mantissa - 5) < 1e-9)
      << interval;
  QTest::mouseDClick(band->viewport(), Qt::LeftButton, {}, band->rect().center());
  EXPECT_EQ(band->BottomAxis()->min(), min);
  EXPECT_EQ(band->BottomAxis()->max(), max);
}

TEST_F(MainWindowTest, MeasuredPointsLeaveTheLineUnderThemVisible) {
  // No white ring around a filled point, no white inside a hollow one.
  for (QScatterSeries* points :
       {Parts(form).measurementPage->measuredPoints, Parts(form).measurementPage->residualPoints})
    EXPECT_EQ(points->borderColor().alpha(), 0);
  EXPECT_EQ(Parts(form).transportPage->measuredNegativeHall->color().alpha(), 0);
  EXPECT_EQ(Parts(form).transportPage->measuredNegativeHall->borderColor(), QColor(Qt::black));
}

TEST(ValueAxisTicks, RoundStepsWithoutSpareDecimals) {
  const struct {
    double min, max;
    const char* format;
  } cases[] = {
      {0, 4e7, "%.0f"},
      {26.3, 52.5, "%.0f"},
      {0.12, 0.31, "%.2f"},
  };
  for (const auto& c : cases) {
    QChart chart;
    auto* axis = new QValueAxis();
    chart.addAxis(axis, Qt::AlignLeft);
    chart.resize(400, 300);
    axis->setRange(c.min, c.max);
    FitValueAxisTicks(&chart);
    EXPECT_EQ(axis->labelFormat().toStdString(), c.format) << c.min << " " << c.max;
    EXPECT_EQ(axis->tickType(), QValueAxis::TicksDynamic);
    // Never cut to "…" by Qt: the step already keeps them apart.
    EXPECT_FALSE(axis->truncateLabels());
  }
}

}  // namespace
}  // namespace pnj
