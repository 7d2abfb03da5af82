#include <gtest/gtest.h>

#include <QtCharts/QLegend>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/ui/main_window_parts.h"
#include "tests/ui/scripted_dialogs.h"
#include "tests/ui/series_values.h"
#include "ui/window/main_window.h"

namespace pnj {
namespace {

// The first three colours of the Okabe–Ito palette as the kept calculations use them.
const QColor kVermillion(0xD5, 0x5E, 0x00);
const QColor kBlue(0x00, 0x72, 0xB2);
const QColor kGreen(0x00, 0x9E, 0x73);

QStringList Entries(const QListWidget* list) {
  QStringList texts;
  for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
  return texts;
}

std::string Caption(const char* nd) {
  return std::string("ΔEd1=39 meV, Nd1=") + nd + ", ΔEa1=45 meV, Na1=1e11";
}

class CompareCalculationsTest : public ::testing::Test {
 protected:
  void Show(TMainWindow& window) {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }
  // Calculates the default input with each donor density in turn.
  static void CalculateEach(TMainWindow& window, std::initializer_list<const char*> densities) {
    for (const char* nd : densities) {
      Parts(window).donorDensityEdit->setText(QString::fromUtf8(nd));
      window.calculate();
    }
  }

  TScriptedDialogs dialogs;
  TMainWindow form{dialogs};
  TPhysicsPages& p = *Parts(form).physicsPages;
};

TEST_F(CompareCalculationsTest, EachCalculationHasItsCurvesColourAndEntryUntilRemoved) {
  Show(form);
  CalculateEach(form, {"1e14", "1e15", "1e16"});
  ASSERT_EQ(p.KeptCount(), 3u);
  const QStringList all = {QString::fromStdString(Caption("1e14")), QString::fromStdString(Caption("1e15")),
                           QString::fromStdString(Caption("1e16"))};
  EXPECT_EQ(Entries(p.bandList), all);
  EXPECT_EQ(Entries(p.ionisationList), all);
  ASSERT_EQ(p.fermiCurves.size(), 3u);
  ASSERT_EQ(p.donorCurves.size(), 3u);
  const QColor colours[] = {kVermillion, kBlue, kGreen};
  const double densities[] = {1e14, 1e15, 1e16};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(p.fermiCurves[i]->pen().color(), colours[i]) << i;
    EXPECT_EQ(p.donorCurves[i]->pen().color(), colours[i]) << i;
    EXPECT_EQ(p.acceptorCurves[i]->pen().color(), colours[i]) << i;
    EXPECT_EQ(p.acceptorCurves[i]->pen().style(), Qt::DashLine);
    EXPECT_EQ(Ys(p.fermiCurves[i]), FermiLevels(Calculate({39, densities[i], 45, 1e11}))) << i;
  }

  // The middle entry's menu removes its curves from both pages; the others stay as they were.
  const auto firstFermi = Ys(p.fermiCurves[0]);
  const auto lastFermi = Ys(p.fermiCurves[2]);
  QLineSeries* removed = p.fermiCurves[1];
  p.PrepareCalculationMenu(1);
  ASSERT_TRUE(p.removeCalculationAction->isEnabled());
  p.removeCalculationAction->trigger();
  EXPECT_EQ(Entries(p.bandList), (QStringList{all[0], all[2]}));
  EXPECT_EQ(Entries(p.ionisationList), (QStringList{all[0], all[2]}));
  ASSERT_EQ(p.fermiCurves.size(), 2u);
  EXPECT_EQ(p.donorCurves.size(), 2u);
  EXPECT_EQ(p.acceptorCurves.size(), 2u);
  EXPECT_FALSE(p.bandChart->chart()->series().contains(removed));
  EXPECT_EQ(Ys(p.fermiCurves[0]), firstFermi);
  EXPECT_EQ(Ys(p.fermiCurves[1]), lastFermi);
  EXPECT_EQ(p.fermiCurves[1]->pen().color(), kGreen);

  // Removing the last one: the regimes and levels follow the calculation left, as if it alone had
  // been made.
  p.PrepareCalculationMenu(1);
  p.removeCalculationAction->trigger();
  TScriptedDialogs otherDialogs;
  TMainWindow alone(otherDialogs);
  CalculateEach(alone, {"1e14"});
  EXPECT_EQ(p.bandCaption->text(), Parts(alone).physicsPages->bandCaption->text());
  EXPECT_EQ(p.ionisationCaption->text(), Parts(alone).physicsPages->ionisationCaption->text());

  // "すべて消去" empties both pages; the three original charts keep every point.
  p.PrepareCalculationMenu(-1);
  EXPECT_FALSE(p.removeCalculationAction->isEnabled());
  ASSERT_TRUE(p.removeAllAction->isEnabled());
  p.removeAllAction->trigger();
  EXPECT_EQ(p.KeptCount(), 0u);
  EXPECT_EQ(p.bandList->count(), 0);
  EXPECT_TRUE(p.fermiCurves.empty() && p.donorCurves.empty() && p.acceptorCurves.empty());
  EXPECT_FALSE(p.donorLine->isVisible());
  EXPECT_TRUE(p.bandCaption->text().isEmpty());
  EXPECT_FALSE(p.bandChart->Shade(TRegimeKind::Extrinsic)->isVisible());
  EXPECT_FALSE(p.removeAllAction->isEnabled());
  EXPECT_EQ(Parts(form).fermiLevelChart->Series().Count(), 300u);
  EXPECT_TRUE(p.bandChart->ContextMenu()->actions().contains(p.removeAllAction));
}

struct TChartState {
  std::vector<TChartPoint> series;
  QList<QPointF> drawn;
  bool lineVisible;
  bool legendVisible;
  std::size_t curves;
};

TChartState StateOf(const TChart* chart) {
  return {chart->Series().Points(), chart->DrawnSeries()->points(), chart->DrawnSeries()->isVisible(),
          chart->chart()->legend()->isVisible(), chart->CalculationSeries().size()};
}

std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_F(CompareCalculationsTest, ColourByCalculationDrawsCurvesWithoutTouchingTheData) {
  // The same calculations in a window that never switches the option.
  TScriptedDialogs referenceDialogs;
  TMainWindow reference(referenceDialogs);
  Show(form);
  Show(reference);
  CalculateEach(form, {"1e14", "1e16"});
  CalculateEach(reference, {"1e14", "1e16"});
  for (TChart* chart : {Parts(form).fermiLevelChart, Parts(form).electronChart, Parts(form).holeChart}) {
    EXPECT_FALSE(chart->ColourByCalculationAction()->isChecked());
    EXPECT_FALSE(chart->chart()->legend()->isVisible());
  }

  TChart* chart = Parts(form).electronChart;
  Parts(form).pages->setCurrentWidget(Parts(form).electronPage);
  chart->ColourByCalculationAction()->trigger();
  ASSERT_TRUE(chart->ColourByCalculation());
  std::vector<QLineSeries*> curves = chart->CalculationSeries();
  ASSERT_EQ(curves.size(), 2u);
  EXPECT_FALSE(chart->DrawnSeries()->isVisible());
  EXPECT_TRUE(chart->chart()->legend()->isVisible());
  EXPECT_EQ(curves[0]->name(), QStringLiteral("Nd1=1e14"));
  EXPECT_EQ(curves[1]->name(), QStringLiteral("Nd1=1e16"));
  EXPECT_EQ(curves[0]->pen().color(), kVermillion);
  EXPECT_EQ(curves[1]->pen().color(), kBlue);
  // Each curve is its calculation's n against 1000/T, drawn as log10 on the chart's linear axis.
  const TCalculation second = Calculate({39, 1e16, 45, 1e11});
  ASSERT_EQ(curves[1]->count(), 100);
  for (int i = 0; i < 100; ++i) {
    const TResultRow& row = second.rows[static_cast<std::size_t>(99 - i)];
    EXPECT_EQ(curves[1]->at(i).x(), row.x);
    EXPECT_EQ(curves[1]->at(i).y(), std::log10(row.electrons));
  }

  // "データをコピー" gives the curves drawn: a column per calculation, read back bit for bit.
  chart->CopyDataAction()->trigger();
  const QStringList lines = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 101);
  EXPECT_EQ(lines[0].toStdString(), "1000/T [1/K]\tn(T)[cm^-3] (Nd1=1e14)\tn(T)[cm^-3] (Nd1=1e16)");
  const TCalculation first = Calculate({39, 1e14, 45, 1e11});
  for (int i = 0; i < 100; ++i) {
    const QStringList fields = lines[i + 1].split(QLatin1Char('\t'));
    ASSERT_EQ(fields.size(), 3);
    const auto row = static_cast<std::size_t>(99 - i);
    EXPECT_EQ(std::strtod(fields[0].toUtf8().constData(), nullptr), second.rows[row].x);
    EXPECT_EQ(std::strtod(fields[1].toUtf8().constData(), nullptr), first.rows[row].electrons);
    EXPECT_EQ(std::strtod(fields[2].toUtf8().constData(), nullptr), second.rows[row].electrons);
  }

  // A calculation while the option is on gets its own curve; the data stay those of the reference.
  CalculateEach(form, {"1e15"});
  CalculateEach(reference, {"1e15"});
  curves = chart->CalculationSeries();
  ASSERT_EQ(curves.size(), 3u);
  EXPECT_EQ(curves[2]->pen().color(), kGreen);
  EXPECT_EQ(curves[2]->name(), QStringLiteral("Nd1=1e15"));
  for (TChart* c : {Parts(form).fermiLevelChart, Parts(form).electronChart, Parts(form).holeChart})
    c->FlushWhenShown();
  EXPECT_EQ(chart->Series().Points().size(), Parts(reference).electronChart->Series().Points().size());
  EXPECT_TRUE(
      std::equal(chart->Series().Points().begin(), chart->Series().Points().end(),
                 Parts(reference).electronChart->Series().Points().begin(),
                 [](const TChartPoint& a, const TChartPoint& b) { return a.x == b.x && a.y == b.y; }));

  // Off again: today's single red line exactly.
  chart->ColourByCalculationAction()->trigger();
  Parts(reference).pages->setCurrentWidget(Parts(reference).electronPage);
  const TChartState off = StateOf(chart);
  const TChartState expected = StateOf(Parts(reference).electronChart);
  EXPECT_EQ(off.drawn, expected.drawn);
  EXPECT_TRUE(off.lineVisible);
  EXPECT_FALSE(off.legendVisible);
  EXPECT_EQ(off.curves, 0u);
  EXPECT_EQ(chart->chart()->series().size(), Parts(reference).electronChart->chart()->series().size());

  // The grid and the results file are those of the reference too.
  for (int row = 0; row <= 100; ++row)
    for (int column = 0; column < 4; ++column)
      EXPECT_EQ(Parts(form).resultGrid->Model()->CellText(column, row),
                Parts(reference).resultGrid->Model()->CellText(column, row));
  const auto folder = std::filesystem::temp_directory_path() / "pnj_compare_test";
  std::filesystem::create_directories(folder);
  dialogs.fileAnswers.push_back((folder / "a.txt").string());
  referenceDialogs.fileAnswers.push_back((folder / "b.txt").string());
  form.saveResults();
  reference.saveResults();
  EXPECT_EQ(FileText(folder / "a.txt"), FileText(folder / "b.txt"));
  EXPECT_FALSE(FileText(folder / "a.txt").empty());
  std::filesystem::remove_all(folder);
}

TEST_F(CompareCalculationsTest, AFamilyKeepsOneCalculationPerValueAndTheGridShowsTheLast) {
  Show(form);
  // Cancelled: nothing happens.
  form.calculateFamily();
  EXPECT_EQ(p.KeptCount(), 0u);
  ASSERT_EQ(dialogs.familyAskedWith.size(), 1u);
  EXPECT_EQ(dialogs.familyAskedWith[0], (TInputTexts{"39", "1e16", "45", "1e11"}));

  dialogs.familyAnswers.push_back(TFamily{1, {"1e14", "1e15", "1e16", "1e17", "1e18"}});
  Parts(form).bandFamilyButton->click();
  ASSERT_EQ(p.KeptCount(), 5u);
  ASSERT_EQ(p.fermiCurves.size(), 5u);
  EXPECT_EQ(p.bandList->item(4)->text().toStdString(), Caption("1e18"));
  // More donors push Ef towards Ec at 300 K.
  double below = -1;
  for (QLineSeries* curve : p.fermiCurves) {
    ASSERT_EQ(curve->count(), 100);
    ASSERT_EQ(curve->at(29).x(), 300);
    EXPECT_GT(curve->at(29).y(), below);
    below = curve->at(29).y();
  }
  EXPECT_EQ(Parts(form).donorDensityEdit->text(), QStringLiteral("1e18"));
  EXPECT_EQ(Parts(form).fermiLevelChart->Series().Count(), 500u);

  // The grid is that of the last value calculated alone.
  TScriptedDialogs aloneDialogs;
  TMainWindow alone(aloneDialogs);
  CalculateEach(alone, {"1e18"});
  for (int row = 0; row <= 100; ++row)
    for (int column = 0; column < 4; ++column)
      ASSERT_EQ(Parts(form).resultGrid->Model()->CellText(column, row),
                Parts(alone).resultGrid->Model()->CellText(column, row));
  EXPECT_EQ(dialogs.errors, aloneDialogs.errors);

  // Another box that does not convert: its message, and nothing calculated.
  Parts(form).acceptorDepthEdit->setText(QStringLiteral("x"));
  dialogs.familyAnswers.push_back(TFamily{1, {"1e14", "1e15"}});
  Parts(form).ionisationFamilyButton->click();
  EXPECT_EQ(p.KeptCount(), 5u);
  ASSERT_EQ(dialogs.errors.size(), aloneDialogs.errors.size() + 1);
}

}  // namespace
}  // namespace pnj
