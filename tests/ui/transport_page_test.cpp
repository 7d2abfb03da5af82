// The page "輸送特性": where it sits, what it draws of the workspace's kept calculations, its caption, the
// axis toggle and the workspace's transport data and fit.
#include <gtest/gtest.h>

#include <QtTest/QTest>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/transport.h"
#include "tests/ui/main_window_parts.h"
#include "tests/ui/scripted_dialogs.h"
#include "ui/charts/calculation_colours.h"
#include "ui/pages/mobility_notes.h"
#include "ui/views/transport_curves.h"
#include "ui/window/main_window.h"

namespace pnj {
namespace {

class TransportPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = std::make_unique<TMainWindow>(dialogs);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    Parts(*form).pages->setCurrentWidget(Page().page);
  }
  TTransportPage& Page() { return *Parts(*form).transportPage; }
  // A fit whose calculation is the one given: the page draws it and names its reversal.
  void SetFitted(const TCalculation& calculation) {
    TWorkspaceTransportFit fit;
    fit.result.status = TTransportFitStatus::Fitted;
    fit.fitted = calculation;
    form->Workspace().SetTransportFit(fit);
  }
  void Keep(const TDopingInput& input, const char* material) {
    const TCalculation calculation = Calculate(input, *FindModelPreset(material));
    form->Workspace().Keep(
        {std::to_string(input.donorDensity), "", "", std::to_string(input.acceptorDensity)}, calculation);
  }

  TScriptedDialogs dialogs;
  std::unique_ptr<TMainWindow> form;
};

TEST_F(TransportPageTest, ComesAfterTheMeasurementPage) {
  EXPECT_EQ(Parts(*form).pages->indexOf(Page().page),
            Parts(*form).pages->indexOf(Parts(*form).measurementPage->page) + 1);
}

TEST_F(TransportPageTest, DrawsEachKeptCalculationInItsColourAndNamesTheSignReversal) {
  const TDopingInput plate{12, 0, 10.8, 2e15};
  Keep({12, 2e15, 10.8, 0}, "ge");  // n-type: R_H < 0 throughout, one dashed run
  Keep(plate, "ge");                // p-type: solid, then dashed past the reversal
  const auto& kept = form->Workspace().Calculations();
  ASSERT_EQ(kept.size(), 2u);
  // Per calculation: the ρ curve and the R_H runs, in the order kept.
  std::size_t solid = 0, dashed = 0;
  for (QLineSeries* series : Page().curves) {
    (series->pen().style() == Qt::DashLine ? dashed : solid) += 1;
    EXPECT_TRUE(series->pen().color() == CalculationColour(kept[0].colour) ||
                series->pen().color() == CalculationColour(kept[1].colour));
  }
  EXPECT_EQ(solid, 3u);   // two ρ curves and the p-type's positive run
  EXPECT_EQ(dashed, 2u);  // the negative runs
  // The p-type's positive run ends at the last row before the reversal, its negative run starts after.
  const std::optional<double> reversal = HallSignReversal(kept[1].calculation);
  ASSERT_TRUE(reversal);
  const TTransportCurves curves = TransportCurves(kept[1].calculation, false);
  ASSERT_EQ(curves.positiveHall.size(), 1u);
  ASSERT_EQ(curves.negativeHall.size(), 1u);
  EXPECT_LT(curves.positiveHall[0].back().first, *reversal);
  EXPECT_GT(curves.negativeHall[0].front().first, *reversal);
  EXPECT_LT(curves.negativeHall[0].front().first - curves.positiveHall[0].back().first, 10.5);
  // The caption names the last kept calculation's reversal in K and °C (the mobility's notes follow it).
  const auto firstLine = [this] { return Page().caption->text().section(QLatin1Char('\n'), 0, 0); };
  EXPECT_EQ(firstLine(), QString::fromUtf8("R_H の符号反転: %1 K (%2 °C)")
                             .arg(*reversal, 0, 'f', 1)
                             .arg(*reversal - 273.15, 0, 'f', 1));
  form->Workspace().Remove(1);
  EXPECT_EQ(firstLine(), QString::fromUtf8("符号反転なし"));
  // 1000/T: the same points against 1000/T.
  Page().inverseBox->setChecked(true);
  EXPECT_EQ(Page().hallBottom->titleText(), QString("1000/T [1/K]"));
  const QLineSeries* rho = Page().curves.front();
  ASSERT_GT(rho->count(), 50);
  const TCalculation& nType = form->Workspace().Calculations().back().calculation;
  EXPECT_DOUBLE_EQ(rho->at(0).x(), nType.rows[0].x);
  EXPECT_DOUBLE_EQ(rho->at(0).y(), std::log10(ComputeTransport(nType)[0].resistivity));
}

TEST_F(TransportPageTest, ACaptionPastTheMobilitysFittedRangeSaysSo) {
  // The fixed model's mobility is Arora et al.'s, fitted on 250 .. 500 K; Ge's lattice laws were measured
  // on 100 .. 300 K; no range is established for GaAs's. A reversal outside the range is named, and so are
  // the rows outside it (every calculation runs from 10 to 1000 K). Conwell–Weisskopf in degenerate rows
  // is said to be outside its model.
  const char* const arora = "250〜500 K の外";
  const char* const germanium = "100〜300 K の外";
  const char* const aroraRows = "250〜500 K 以外の温度では移動度は外挿";
  const char* const germaniumRows = "100〜300 K 以外の温度では移動度は外挿";
  const char* const noRange = "成り立つ温度範囲は確かめられていない";
  const char* const degenerate = "は縮退: Conwell–Weisskopf の適用外";
  TModel conwell = *FindModelPreset("ge");
  conwell.material.mobility.impurityScattering = TImpurityScattering::ConwellWeisskopf;
  const struct {
    TDopingInput input;
    TModel model;
    std::vector<const char*> notes;  // those present; the others absent
  } cases[] = {{{45, 0, 45, 1e15}, *FindModelPreset("default"), {arora, aroraRows}},
               {{45, 0, 45, 1e13}, *FindModelPreset("si"), {aroraRows}},
               {{12, 0, 10.8, 2e15}, *FindModelPreset("ge"), {germanium, germaniumRows}},
               {{12, 0, 10.8, 1e13}, *FindModelPreset("ge"), {germaniumRows}},  // reverses below 300 K
               {{12, 0, 10.8, 2e15}, conwell, {germanium, germaniumRows, degenerate}},
               {{5.8, 0, 26.7, 1e12}, *FindModelPreset("gaas"), {noRange}}};
  for (const auto& c : cases) {
    const TCalculation calculation = Calculate(c.input, c.model);
    const std::optional<double> reversal = HallSignReversal(calculation);
    ASSERT_TRUE(reversal) << c.model.material.key;
    SetFitted(calculation);  // the fitted calculation is the caption's subject
    for (const char* note : {arora, germanium, aroraRows, germaniumRows, noRange, degenerate}) {
      const bool expected = std::find(c.notes.begin(), c.notes.end(), note) != c.notes.end();
      EXPECT_EQ(Page().caption->text().contains(QString::fromUtf8(note)), expected)
          << c.model.material.key << " " << c.input.acceptorDensity << " at " << *reversal << " K: " << note;
    }
  }
}

TEST_F(TransportPageTest, TheWorkspacesTransportDataAndFitAreDrawnUntilOtherDataDropThem) {
  TTransportData data;
  data.points = {{1, 300, true, 1.6, 0, true, 3000, 0},
                 {2, 350, true, 1.4, 0, true, 2000, 0},
                 {3, 400, true, 0.5, 0, true, -300, 0},
                 {4, 420, false, 0, 0, true, 0, 0}};
  form->Workspace().SetTransport(data);
  SetFitted(Calculate({12, 0, 10.8, 2e15}, *FindModelPreset("ge")));
  EXPECT_EQ(Page().measuredResistivity->count(), 3);
  EXPECT_EQ(Page().measuredPositiveHall->count(), 2);
  EXPECT_EQ(Page().measuredNegativeHall->count(), 1);  // R_H = 0 has no place on a log axis
  EXPECT_EQ(Page().curves.size(), 3u);                 // the fit's ρ and its two R_H runs
  EXPECT_LE(Page().hallBottom->min(), 300);
  EXPECT_GE(Page().hallBottom->max(), 400);
  EXPECT_LT(Page().hallBottom->max(), 1000);  // the range follows the points
  // Other data drop the fit; no data clear the points.
  data.points.pop_back();
  form->Workspace().SetTransport(data);
  EXPECT_EQ(Page().measuredResistivity->count(), 3);
  EXPECT_TRUE(Page().curves.empty());
  form->Workspace().SetTransport(std::nullopt);
  EXPECT_EQ(Page().measuredResistivity->count(), 0);
}

// R_H's curves break where its sign changes or a row has no carriers: holes lead, then electrons, then
// holes again (rows made up for it), with a row of no carriers inside the last run.
TEST(TransportCurvesTest, EachRunOfOneSignIsItsOwnCurve) {
  TCalculation calculation;
  calculation.model = DefaultModel();
  const struct {
    double n, p;
  } rows[] = {{1e10, 1e15}, {1e10, 1e15}, {1e16, 1e10}, {1e16, 1e10}, {1e10, 1e15}, {0, 0}, {1e10, 1e15}};
  for (int k = 0; k < 7; ++k) {
    TResultRow row;
    row.row = k + 1;
    row.temperature = 300 + 10 * k;
    row.x = 1000 / row.temperature;
    row.electrons = rows[k].n;
    row.holes = rows[k].p;
    calculation.rows.push_back(row);
  }
  const TTransportCurves curves = TransportCurves(calculation, false);
  using TRun = std::vector<double>;
  const auto temperatures = [](const std::vector<TCurvePoints>& runs) {
    std::vector<TRun> all;
    for (const TCurvePoints& run : runs) {
      all.emplace_back();
      for (const auto& [x, y] : run) all.back().push_back(x);
    }
    return all;
  };
  EXPECT_EQ(temperatures(curves.positiveHall), (std::vector<TRun>{{300, 310}, {340}, {360}}));
  EXPECT_EQ(temperatures(curves.negativeHall), (std::vector<TRun>{{320, 330}}));
  EXPECT_EQ(curves.resistivity.size(), 6u);
}

// Degenerate runs a row (10 K) apart read as one range, runs further apart as two; one row alone is named
// by itself.
TEST(MobilityNotesTest, DegenerateRowsAreNamedAsRanges) {
  using E = TBandEdge;
  const char* const tail = " は縮退: Conwell–Weisskopf の適用外";
  const struct {
    std::vector<TDegenerateRange> ranges;
    const char* named;
  } cases[] = {
      {{{E::Valence, 800, 870}, {E::Conduction, 880, 1000}}, "800〜1000 K"},
      {{{E::Valence, 800, 860}, {E::Conduction, 880, 1000}}, "800〜860 K、880〜1000 K"},
      {{{E::Valence, 10, 10}, {E::Conduction, 500, 600}}, "10 K、500〜600 K"},
  };
  for (const auto& c : cases) {
    TMobilityLimits limits;
    limits.degenerateImpurityScattering = c.ranges;
    EXPECT_EQ(MobilityNotes(limits), QStringList{QString::fromUtf8(c.named) + QString::fromUtf8(tail)})
        << c.named;
  }
}

}  // namespace
}  // namespace pnj
