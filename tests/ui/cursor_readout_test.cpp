#include <gtest/gtest.h>

#include <QtTest/QTest>

#include "core/number_text.h"
#include "tests/ui/main_window_parts.h"
#include "tests/ui/scripted_dialogs.h"
#include "ui/views/cursor_values.h"
#include "ui/window/main_window.h"

namespace pnj {
namespace {

// The viewport pixel of a value on a chart's axes, shifted by where the chart draws its line.
QPoint ViewportPoint(QChartView* view, QAbstractSeries* series, QPointF value, QPointF lineShift = {}) {
  QChart* chart = view->chart();
  return view->mapFromScene(chart->mapToScene(chart->mapToPosition(value, series) + lineShift));
}

void Hover(QWidget* viewport, QPoint at) {
  QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(viewport, &move);
}

class CursorReadoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.calculate();
  }

  TScriptedDialogs dialogs;
  TMainWindow form{dialogs};
  TCalculation calculation = Calculate({39, 1e16, 45, 1e11});
};

TEST_F(CursorReadoutTest, ExistingChartsTellTheNearestTemperatureAndChangeNothing) {
  const struct {
    int page;
    TChart* chart;
    TCursorReadout* readout;
    const char* name;
    double TResultRow::*value;
    TReadoutUnit unit;
  } charts[] = {{0, Parts(form).fermiLevelChart, Parts(form).fermiLevelReadout, "Ef", &TResultRow::fermiLevel,
                 TReadoutUnit::ElectronVolt},
                {1, Parts(form).electronChart, Parts(form).electronReadout, "n", &TResultRow::electrons,
                 TReadoutUnit::PerCubicCentimetre},
                {2, Parts(form).holeChart, Parts(form).holeReadout, "p", &TResultRow::holes,
                 TReadoutUnit::PerCubicCentimetre}};
  for (const auto& c : charts) {
    SCOPED_TRACE(c.name);
    Parts(form).pages->setCurrentIndex(c.page);
    QCoreApplication::processEvents();
    const auto pointsBefore = c.chart->Series().Points();
    const auto drawnBefore = c.chart->DrawnSeries()->points();
    const QPointF bottomBefore(c.chart->BottomAxis()->min(), c.chart->BottomAxis()->max());
    const QPointF leftBefore(c.chart->LeftAxis()->min(), c.chart->LeftAxis()->max());

    // 1000/T = 50 is the row at 20 K; a little off it, midway up the plot.
    const double middle = (c.chart->LeftAxis()->min() + c.chart->LeftAxis()->max()) / 2;
    // The readout reads the line where it is drawn, at the middle of the chart's depth.
    const QPointF shift = c.chart->DrawnLineShift();
    ASSERT_GT(shift.x(), 5);
    const QPoint at = ViewportPoint(c.chart, c.chart->DrawnSeries(), QPointF(51, middle), shift);
    Hover(c.chart->viewport(), at);
    ASSERT_TRUE(c.readout->IsShown());
    const std::string value = ReadoutNumber(calculation.rows[1].*c.value, c.unit, '.');
    EXPECT_EQ(c.readout->Text().toStdString(),
              "T = 20 K\n1000/T = 50.00 1/K\n" + std::string(c.name) + " = " + value);
    EXPECT_NEAR(c.readout->LineX(),
                ViewportPoint(c.chart, c.chart->DrawnSeries(), QPointF(50, middle), shift).x(), 1);

    EXPECT_EQ(c.chart->Series().Points().size(), pointsBefore.size());
    EXPECT_EQ(c.chart->DrawnSeries()->points(), drawnBefore);
    EXPECT_EQ(QPointF(c.chart->BottomAxis()->min(), c.chart->BottomAxis()->max()), bottomBefore);
    EXPECT_EQ(QPointF(c.chart->LeftAxis()->min(), c.chart->LeftAxis()->max()), leftBefore);
    EXPECT_FALSE(c.chart->IsUserRange());

    // Outside the plot the readout goes; a left drag still zooms, the readout hidden meanwhile.
    Hover(c.chart->viewport(), QPoint(1, 1));
    EXPECT_FALSE(c.readout->IsShown());
    const QPoint centre = c.chart->chart()->plotArea().center().toPoint();
    QTest::mousePress(c.chart->viewport(), Qt::LeftButton, {}, centre - QPoint(60, 60));
    QTest::mouseMove(c.chart->viewport(), centre);
    EXPECT_FALSE(c.readout->IsShown());
    QTest::mouseRelease(c.chart->viewport(), Qt::LeftButton, {}, centre);
    EXPECT_TRUE(c.chart->IsUserRange());
    c.chart->ResetZoom();
  }
}

TEST_F(CursorReadoutTest, BandChartTellsEveryLineAtTheNearestTemperature) {
  Parts(form).pages->setCurrentWidget(Parts(form).physicsPages->bandPage);
  QCoreApplication::processEvents();
  TCurveChart* chart = Parts(form).physicsPages->bandChart;
  Hover(chart->viewport(), ViewportPoint(chart, Parts(form).physicsPages->conductionLine, QPointF(300, 0.6)));
  ASSERT_TRUE(chart->Readout()->IsShown());
  // Ei = (Ec + Ev)/2 + (kT/2) ln(Nv/Nc), Nv/Nc = (0.55/0.33)^1.5.
  const double ei = 0.56 + 8.617000000000001e-05 * 300 / 2 * 1.5 * std::log(0.55 / 0.33);
  EXPECT_EQ(
      chart->Readout()->Text().toStdString(),
      "T = 300 K\n1000/T = 3.333 1/K\nEc = 1.120 eV\nEv = 0.000 eV\nEd1 = 1.081 eV\nEa1 = 0.04500 eV\nEi = " +
          ReadoutNumber(ei, TReadoutUnit::ElectronVolt, '.') +
          // The calculation's own values in a block under its name.
          "\nΔEd1=39 meV, Nd1=1e16, ΔEa1=45 meV, Na1=1e11\nEf = " +
          ReadoutNumber(calculation.rows[29].fermiLevel, TReadoutUnit::ElectronVolt, '.'));

  // On the 1000/T axis the same readout follows the switched abscissa.
  chart->SwitchAxisAction()->trigger();
  Hover(chart->viewport(), ViewportPoint(chart, Parts(form).physicsPages->conductionLine, QPointF(50, 0.6)));
  EXPECT_TRUE(chart->Readout()->Text().startsWith("T = 20 K\n1000/T = 50.00 1/K\n"));
}

// Several kept calculations: one block each, under the name its legend or list entry has, never twice.
TEST_F(CursorReadoutTest, SeveralCalculationsReadAsOneBlockEachUnderItsName) {
  Parts(form).donorDensityEdit->setText("1e15");
  form.calculate();
  const TCalculation other = Calculate({39, 1e15, 45, 1e11});
  const auto ev = [](double value) { return ReadoutNumber(value, TReadoutUnit::ElectronVolt, '.'); };
  const auto cm3 = [](double value) { return ReadoutNumber(value, TReadoutUnit::PerCubicCentimetre, '.'); };

  Parts(form).pages->setCurrentWidget(Parts(form).physicsPages->bandPage);
  QCoreApplication::processEvents();
  TCurveChart* band = Parts(form).physicsPages->bandChart;
  Hover(band->viewport(), ViewportPoint(band, Parts(form).physicsPages->conductionLine, QPointF(300, 0.6)));
  ASSERT_TRUE(band->Readout()->IsShown());
  const std::string text = band->Readout()->Text().toStdString();
  EXPECT_NE(text.find("\nNd1=1e16\nEf = " + ev(calculation.rows[29].fermiLevel) +
                      "\nNd1=1e15\nEf = " + ev(other.rows[29].fermiLevel)),
            std::string::npos)
      << text;

  // The fixed charts with "計算ごとに色分け": the same blocks, each under its legend name.
  Parts(form).pages->setCurrentIndex(1);
  QCoreApplication::processEvents();
  Parts(form).electronChart->SetColourByCalculation(true);
  QCoreApplication::processEvents();
  const double middle =
      (Parts(form).electronChart->LeftAxis()->min() + Parts(form).electronChart->LeftAxis()->max()) / 2;
  Hover(Parts(form).electronChart->viewport(),
        ViewportPoint(Parts(form).electronChart, Parts(form).electronChart->DrawnSeries(),
                      QPointF(51, middle), Parts(form).electronChart->DrawnLineShift()));
  ASSERT_TRUE(Parts(form).electronReadout->IsShown());
  EXPECT_EQ(Parts(form).electronReadout->Text().toStdString(),
            "T = 20 K\n1000/T = 50.00 1/K\nNd1=1e16\nn = " + cm3(calculation.rows[1].electrons) +
                "\nNd1=1e15\nn = " + cm3(other.rows[1].electrons));

  // Four calculations of two models (each its own Ec, Ev, Ei) make a readout taller than the page's
  // chart: it goes in two columns, whole within the view, and still reads as the same lines.
  TModel silicon = *FindModelPreset("si");
  silicon.statistics = TStatistics::FermiDirac;
  form.SetModel(silicon);
  for (const char* density : {"1e14", "1e17"}) {
    Parts(form).donorDensityEdit->setText(QString::fromUtf8(density));
    form.calculate();
  }
  Parts(form).pages->setCurrentWidget(Parts(form).physicsPages->bandPage);
  QCoreApplication::processEvents();
  Hover(band->viewport(), ViewportPoint(band, Parts(form).physicsPages->conductionLine, QPointF(300, 0.6)));
  ASSERT_TRUE(band->Readout()->IsShown());
  EXPECT_EQ(band->Readout()->Text().count(QStringLiteral("\nEf = ")), 4);
  QLabel* label = nullptr;
  for (QLabel* l : band->viewport()->findChildren<QLabel*>())
    if (l->isVisible() && !l->text().isEmpty()) label = l;
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(band->viewport()->rect().contains(label->geometry()))
      << label->height() << " in " << band->viewport()->height();
}

}  // namespace
}  // namespace pnj
