#include <gtest/gtest.h>

#include <QtTest/QTest>

#include "core/messages.h"
#include "tests/ui/main_window_parts.h"
#include "tests/ui/scripted_dialogs.h"
#include "tests/ui/series_values.h"
#include "ui/pages/physics_page_parts.h"
#include "ui/window/main_window.h"

namespace pnj {
namespace {

void Retype(QLineEdit* edit, const char* text) {
  edit->selectAll();
  QTest::keyClicks(edit, QString::fromUtf8(text));
}

class PhysicsPagesTest : public ::testing::Test {
 protected:
  void Show() {
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  }
  void SetInput(const TDopingInput& input) {
    for (auto [edit, value] : {std::pair{Parts(form).donorDepthEdit, input.donorDepthMeV},
                               std::pair{Parts(form).donorDensityEdit, input.donorDensity},
                               std::pair{Parts(form).acceptorDepthEdit, input.acceptorDepthMeV},
                               std::pair{Parts(form).acceptorDensityEdit, input.acceptorDensity}})
      edit->setText(QString::number(value, 'g', 17));
  }

  TScriptedDialogs dialogs;
  TMainWindow form{dialogs};
  TPhysicsPages& p = *Parts(form).physicsPages;
};

TEST_F(PhysicsPagesTest, CalculateDrawsLevelsEiEfAndTheIonisedFractions) {
  Show();
  const TDopingInput input{39, 1e16, 45, 1e11};
  form.calculate();
  const TCalculation calculation = Calculate(input);
  const struct {
    QLineSeries* line;
    double level;
  } lines[] = {{p.conductionLine, 1.12}, {p.valenceLine, 0}, {p.donorLine, 1.081}, {p.acceptorLine, 0.045}};
  for (const auto& l : lines) {
    ASSERT_EQ(l.line->count(), 2) << l.level;
    EXPECT_NEAR(l.line->at(0).y(), l.level, 1e-15);
    EXPECT_NEAR(l.line->at(1).y(), l.level, 1e-15);
    EXPECT_TRUE(l.line->isVisible());
  }
  EXPECT_EQ(p.bandChart->BottomAxis()->min(), 0);
  EXPECT_EQ(p.bandChart->BottomAxis()->max(), 1000);
  EXPECT_LT(p.bandChart->LeftAxis()->min(), 0);
  EXPECT_GT(p.bandChart->LeftAxis()->max(), 1.12);

  ASSERT_EQ(p.fermiCurves.size(), 1u);
  ASSERT_EQ(p.fermiCurves[0]->count(), 100);
  ASSERT_EQ(p.intrinsicCurve->count(), 100);
  ASSERT_EQ(p.donorCurves.size(), 1u);
  ASSERT_EQ(p.acceptorCurves.size(), 1u);
  for (int i = 0; i < 100; ++i) {
    const TResultRow& row = calculation.rows[i];
    SCOPED_TRACE(row.temperature);
    EXPECT_EQ(p.fermiCurves[0]->at(i), QPointF(row.temperature, row.fermiLevel));
    // Ei = (Ec + Ev)/2 + (kT/2) ln(Nv/Nc), Nv/Nc = (0.55/0.33)^1.5.
    EXPECT_NEAR(p.intrinsicCurve->at(i).y(),
                0.56 + 8.617000000000001e-05 * row.temperature / 2 * 1.5 * std::log(0.55 / 0.33), 1e-14);
    EXPECT_DOUBLE_EQ(p.donorCurves[0]->at(i).y(), 100 * row.ionisedDonors / 1e16);
    EXPECT_DOUBLE_EQ(p.acceptorCurves[0]->at(i).y(), 100 * row.ionisedAcceptors / 1e11);
  }

  // The context menu's entry turns the abscissa into 1000/T and back.
  p.bandChart->SwitchAxisAction()->trigger();
  EXPECT_EQ(p.bandChart->BottomAxis()->max(), 100);
  EXPECT_EQ(p.fermiCurves[0]->at(29).x(), 1000.0 / 300);
  EXPECT_EQ(p.donorLine->at(0).x(), 0);
  EXPECT_EQ(p.donorLine->at(1).x(), 100);
  p.bandChart->SwitchAxisAction()->trigger();
  EXPECT_EQ(p.fermiCurves[0]->at(29).x(), 300);

  // A second calculation keeps the first; a density of 0 draws no fraction.
  SetInput({39, 1e15, 45, 0});
  form.calculate();
  EXPECT_EQ(p.fermiCurves.size(), 2u);
  EXPECT_EQ(p.donorCurves.size(), 2u);
  EXPECT_EQ(p.acceptorCurves.size(), 1u);
  EXPECT_NEAR(p.donorLine->at(0).y(), 1.081, 1e-15);
}

// Boundaries worked out apart from this code (see tests/core/regimes_test.cpp): log-linear
// interpolation of the recorded runs and of the closed-form ni.
TEST_F(PhysicsPagesTest, CaptionAndShadingShowTheRegimesOfTheLatestCalculation) {
  using K = TRegimeKind;
  const struct {
    const char* name;
    TDopingInput input;
    const char* caption;
    std::vector<std::pair<K, std::pair<double, double>>> shades;
  } cases[] = {
      // The boundaries are roots in T of the neutral model (checked against independent roots in
      // tests/core/regimes_test.cpp), no longer interpolated between rows.
      {"default",
       {39, 1e16, 45, 1e11},
       "n 型: 凍結領域の終わり 149.5 K、真性領域の始まり 808.7 K",
       {{K::FreezeOut, {0, 149.46816712617874}},
        {K::Extrinsic, {149.46816712617874, 808.74628394842148}},
        {K::Intrinsic, {808.74628394842148, 1000}}}},
      {"p-type",
       {39, 1e11, 45, 1e16},
       "p 型: 凍結領域の終わり 140.9 K、真性領域の始まり 808.7 K",
       {{K::FreezeOut, {0, 140.91692000627518}},
        {K::Extrinsic, {140.91692000627518, 808.74628394842148}},
        {K::Intrinsic, {808.74628394842148, 1000}}}},
      {"compensated", {39, 1e15, 45, 1e15}, "補償または無添加: 全温度で真性", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Alone: with others kept, the caption would also name the calculation it describes.
    form.Workspace().RemoveAll();
    SetInput(c.input);
    form.calculate();
    EXPECT_EQ(p.bandCaption->text().toStdString(), c.caption);
    EXPECT_EQ(p.ionisationCaption->text().toStdString(), c.caption);
    for (TCurveChart* chart : {p.bandChart, p.ionisationChart}) {
      int shown = 0;
      for (K kind : {K::FreezeOut, K::Extrinsic, K::Intrinsic})
        shown += chart->Shade(kind)->isVisible() ? 1 : 0;
      EXPECT_EQ(shown, static_cast<int>(c.shades.size()));
      for (const auto& [kind, range] : c.shades) {
        const QAreaSeries* shade = chart->Shade(kind);
        ASSERT_TRUE(shade->isVisible());
        ASSERT_EQ(shade->upperSeries()->count(), 2);
        EXPECT_NEAR(shade->upperSeries()->at(0).x(), range.first, 1e-9);
        EXPECT_NEAR(shade->upperSeries()->at(1).x(), range.second, 1e-9);
        EXPECT_EQ(shade->upperSeries()->at(0).y(), chart->LeftAxis()->max());
        EXPECT_EQ(shade->lowerSeries()->at(0).y(), chart->LeftAxis()->min());
      }
    }
  }
}

TEST_F(PhysicsPagesTest, PreviewFollowsTypingAndLeavesTheKeptResultsAlone) {
  Show();
  form.calculate();
  Parts(form).pages->setCurrentWidget(Parts(form).fermiLevelPage);
  QCoreApplication::processEvents();
  const auto fermiBefore = Parts(form).fermiLevelChart->Series().Points();
  const auto electronBefore = Parts(form).electronChart->Series().Points();
  const auto holeBefore = Parts(form).holeChart->Series().Points();
  const auto drawnBefore = Parts(form).fermiLevelChart->DrawnSeries()->points();
  std::vector<std::string> cellsBefore;
  for (int row = 0; row < TResultTable::RowCount; ++row) {
    for (int column = 0; column < TResultTable::ColCount; ++column)
      cellsBefore.push_back(form.ResultTable().GetCell(column, row));
  }
  const auto keptFermi = Ys(p.fermiCurves[0]);

  Parts(form).donorDensityEdit->setFocus();
  Retype(Parts(form).donorDensityEdit, "1e14");
  EXPECT_TRUE(Parts(form).previewTimer->isActive());
  EXPECT_EQ(Parts(form).previewTimer->interval(), 250);
  EXPECT_FALSE(p.previewFermiCurve->isVisible());
  form.updatePreview();  // what the timer does when it fires

  const TCalculation expected = Calculate({39, 1e14, 45, 1e11});
  ASSERT_TRUE(p.previewFermiCurve->isVisible());
  ASSERT_EQ(p.previewFermiCurve->count(), 100);
  EXPECT_EQ(p.previewFermiCurve->pen().style(), Qt::DashLine);
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(p.previewFermiCurve->at(i).y(), expected.rows[i].fermiLevel);
    EXPECT_DOUBLE_EQ(p.previewDonorCurve->at(i).y(), 100 * expected.rows[i].ionisedDonors / 1e14);
  }
  EXPECT_EQ(p.bandCaption->text().toStdString(), RegimeCaption(FindRegimes(expected)));
  EXPECT_EQ(Ys(p.fermiCurves[0]), keptFermi);
  EXPECT_EQ(p.fermiCurves.size(), 1u);

  // A text that does not convert: no dialog, a hint, no preview curve.
  Retype(Parts(form).acceptorDepthEdit, "4x5");
  form.updatePreview();
  EXPECT_TRUE(dialogs.errors.empty());
  EXPECT_TRUE(dialogs.informations.empty());
  const TParsedInput parsed = ParseDopingInput({"39", "1e14", "4x5", "1e11"}, '.');
  ASSERT_TRUE(parsed.error);
  EXPECT_EQ(p.bandHint->text().toStdString(), MessageText(*parsed.error));
  EXPECT_EQ(p.ionisationHint->text(), p.bandHint->text());
  EXPECT_FALSE(p.previewFermiCurve->isVisible());

  // Neither preview touched the three charts, their drawing or the table.
  EXPECT_EQ(Parts(form).fermiLevelChart->DrawnSeries()->points(), drawnBefore);
  for (auto [chart, before] : {std::pair{Parts(form).fermiLevelChart, &fermiBefore},
                               std::pair{Parts(form).electronChart, &electronBefore},
                               std::pair{Parts(form).holeChart, &holeBefore}}) {
    const auto& now = chart->Series().Points();
    ASSERT_EQ(now.size(), before->size());
    for (std::size_t i = 0; i < now.size(); ++i) {
      EXPECT_EQ(now[i].x, (*before)[i].x);
      EXPECT_EQ(now[i].y, (*before)[i].y);
    }
  }
  std::size_t k = 0;
  for (int row = 0; row < TResultTable::RowCount; ++row) {
    for (int column = 0; column < TResultTable::ColCount; ++column)
      EXPECT_EQ(form.ResultTable().GetCell(column, row), cellsBefore[k++]);
  }

  // Fixed again, then kept by the calculate command: the preview becomes a kept calculation.
  Retype(Parts(form).acceptorDepthEdit, "45");
  form.updatePreview();
  EXPECT_TRUE(p.bandHint->text().isEmpty());
  EXPECT_TRUE(p.previewFermiCurve->isVisible());
  form.calculate();
  EXPECT_FALSE(Parts(form).previewTimer->isActive());
  EXPECT_FALSE(p.previewFermiCurve->isVisible());
  ASSERT_EQ(p.fermiCurves.size(), 2u);
  EXPECT_EQ(p.fermiCurves[1]->at(0).y(), expected.rows[0].fermiLevel);
  EXPECT_EQ(Parts(form).fermiLevelChart->Series().Count(), 200u);
}

TEST_F(PhysicsPagesTest, TheListOfCalculationsGrowsWithItsEntriesAsFarAsTheChartCanSpare) {
  Show();
  Parts(form).pages->setCurrentWidget(p.bandPage);
  const QRect chartAtFirst = p.bandChart->geometry();
  const QRect listAtFirst = p.bandList->geometry();
  for (int kept = 1; kept <= 14; ++kept) {
    SCOPED_TRACE(kept);
    Parts(form).donorDensityEdit->setText(QStringLiteral("%1e15").arg(kept));
    form.calculate();
    for (auto [chart, list] :
         {std::pair{p.bandChart, p.bandList}, std::pair{p.ionisationChart, p.ionisationList}}) {
      const int rows = std::min(kept, 5);
      // The first entries in sight; the chart gives up the height it can spare, the list's foot stays.
      EXPECT_GE(list->contentsRect().height(), rows * list->sizeHintForRow(0));
      EXPECT_EQ(list->geometry().bottom(), listAtFirst.bottom());
      EXPECT_LE(chart->geometry().bottom(), list->geometry().top());
      EXPECT_GE(chart->height(), LeastChartHeight(*chart));
      if (kept <= 2) {
        EXPECT_EQ(chart->geometry(), chartAtFirst);
        EXPECT_EQ(list->geometry(), listAtFirst);
      }
    }
  }
  // Past the most the newest entry is in sight: at once on the page on screen, on the other once shown.
  const auto newestInSight = [](QListWidget* list) {
    QCoreApplication::processEvents();
    return list->viewport()->rect().contains(list->visualItemRect(list->item(list->count() - 1)));
  };
  EXPECT_TRUE(newestInSight(p.bandList));
  Parts(form).pages->setCurrentWidget(p.ionisationPage);
  EXPECT_TRUE(newestInSight(p.ionisationList));
  p.removeAllAction->trigger();
  EXPECT_EQ(p.bandChart->geometry(), chartAtFirst);
  EXPECT_EQ(p.bandList->geometry(), listAtFirst);
}

}  // namespace
}  // namespace pnj

namespace pnj {
namespace {

// Where the model stops holding, said on the pages: the degenerate range in the caption and marked along
// its band edge, and the notes on the line under the charts (each in full in the tooltip).
TEST_F(PhysicsPagesTest, LimitsOfTheModelAreNamedUnderTheCharts) {
  TModel silicon = *FindModelPreset("si");
  TModel gaasFermiDirac = *FindModelPreset("gaas");
  gaasFermiDirac.statistics = TStatistics::FermiDirac;
  const struct {
    const char* name;
    TModel model;
    TDopingInput input;
    std::vector<std::string> notes;  // what the tooltip's lines start with
    bool degenerate;
  } cases[] = {
      {"default input", DefaultModel(), {39, 1e16, 45, 1e11}, {}, false},
      {"undoped, fixed model", DefaultModel(), {39, 0, 45, 0}, {"固定モデルの許容誤差のため、10–"}, false},
      {"Si, Nd1 past the Mott density",
       silicon,
       {45, 1e19, 45, 1e11},
       {"縮退領域（", "Nd1 がモット密度 3.74e+18 cm^-3 を超えています"},
       true},
      {"GaAs Fermi-Dirac, degenerate",
       gaasFermiDirac,
       {5.8, 1e19, 45, 1e11},
       {"Nd1 がモット密度 1.66e+16 cm^-3 を超えています"},
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    form.Workspace().RemoveAll();
    form.SetModel(c.model);
    SetInput(c.input);
    form.calculate();
    std::vector<std::string> lines;
    for (const QString& line : p.bandHint->toolTip().split(QLatin1Char('\n'), Qt::SkipEmptyParts))
      lines.push_back(line.toStdString());
    ASSERT_EQ(lines.size(), c.notes.size()) << p.bandHint->toolTip().toStdString();
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].rfind(c.notes[i], 0), 0u) << lines[i];
    EXPECT_EQ(p.ionisationHint->toolTip(), p.bandHint->toolTip());
    const std::string caption = p.bandCaption->text().toStdString();
    EXPECT_EQ(caption.find("縮退 ") != std::string::npos, c.degenerate) << caption;
    EXPECT_EQ(!p.degenerateMarks.empty(), c.degenerate);
    // A mark lies on the band edge of the rows it spans.
    const TCalculation calculation = Calculate(c.input, c.model);
    for (QLineSeries* mark : p.degenerateMarks) {
      for (const TCurvePoint& point : p.bandChart->CurvePoints(mark)) {
        const TResultRow& row = calculation.rows[static_cast<std::size_t>(point.temperature / 10) - 1];
        EXPECT_TRUE(point.value == row.conductionEdge || point.value == row.valenceEdge) << point.temperature;
      }
    }
  }
  // An input that does not convert is told first; the notes come back once it does.
  SetInput({39, 0, 45, 0});
  form.SetModel(DefaultModel());
  form.calculate();
  Retype(Parts(form).donorDensityEdit, "1e16 cm-3");
  form.updatePreview();
  EXPECT_EQ(p.bandHint->styleSheet(), QStringLiteral("color: #b00000;"));
  Retype(Parts(form).donorDensityEdit, "0");
  form.updatePreview();
  EXPECT_EQ(p.bandHint->toolTip().toStdString().rfind("固定モデルの許容誤差のため", 0), 0u);
}

}  // namespace
}  // namespace pnj
