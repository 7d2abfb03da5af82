// The three charts' two views in both languages: the red line through every point after plain
// calculations, and one curve per calculation in its colour with the legend after a family or an opened
// workspace, which the charts' menu entry shows and switches back.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTranslator>
#include <QtTest/QTest>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "tests/ui/both_languages_test.h"
#include "tests/ui/main_window_parts.h"
#include "tests/ui/scripted_dialogs.h"
#include "ui/charts/calculation_colours.h"
#include "ui/window/application.h"
#include "ui/window/main_window.h"

namespace pnj {
namespace {

class EachCalculationTest : public TBothLanguagesTest {
 protected:
  static std::unique_ptr<TMainWindow> Window(TScriptedDialogs& dialogs) {
    auto form = std::make_unique<TMainWindow>(dialogs);
    form->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    return form;
  }
  static std::array<TChart*, 3> Charts(TMainWindow& form) {
    return {Parts(form).fermiLevelChart, Parts(form).electronChart, Parts(form).holeChart};
  }
  std::string Path(const char* name) const { return QDir(folder.path()).filePath(name).toStdString(); }

  // The red line alone: through every point made, in red, no legend, the menu entry unchecked.
  static void ExpectRedLine(TChart& chart, std::size_t points) {
    SCOPED_TRACE(chart.objectName().toStdString());
    chart.Flush();
    EXPECT_FALSE(chart.ColourByCalculation());
    EXPECT_FALSE(chart.ColourByCalculationAction()->isChecked());
    EXPECT_TRUE(chart.DrawnSeries()->isVisible());
    EXPECT_EQ(chart.DrawnSeries()->pen().color(), QColor(Qt::red));
    EXPECT_FALSE(chart.chart()->legend()->isVisible());
    EXPECT_TRUE(chart.CalculationSeries().empty());
    EXPECT_EQ(chart.Series().Points().size(), points);
  }

  // One curve per kept calculation in its colour under its legend name; the red line, hidden, still
  // takes every point.
  static void ExpectEachCalculation(TChart& chart, const TWorkspace& workspace,
                                    const std::vector<std::string>& names, std::size_t points) {
    SCOPED_TRACE(chart.objectName().toStdString());
    EXPECT_TRUE(chart.ColourByCalculation());
    EXPECT_TRUE(chart.ColourByCalculationAction()->isChecked());
    EXPECT_FALSE(chart.DrawnSeries()->isVisible());
    EXPECT_TRUE(chart.chart()->legend()->isVisible());
    const std::vector<QLineSeries*> curves = chart.CalculationSeries();
    ASSERT_EQ(curves.size(), names.size());
    for (std::size_t k = 0; k < curves.size(); ++k) {
      EXPECT_EQ(curves[k]->name().toStdString(), names[k]);
      EXPECT_EQ(curves[k]->pen().color(), CalculationColour(workspace.Calculations()[k].colour));
      EXPECT_EQ(static_cast<std::size_t>(curves[k]->count()),
                workspace.Calculations()[k].calculation.rows.size());
    }
    EXPECT_EQ(chart.Series().Points().size(), points);
  }

  QTemporaryDir folder;
};

TEST_P(EachCalculationTest, FamiliesAndOpenedWorkspacesDrawEachCalculationPlainCalculationsTheRedLine) {
  TScriptedDialogs dialogs;
  std::unique_ptr<TMainWindow> form = Window(dialogs);
  form->calculate();
  Parts(*form).donorDensityEdit->setText("1e15");
  form->calculate();
  for (TChart* chart : Charts(*form)) ExpectRedLine(*chart, 200);
  // At each x the line visits the first calculation's point, then the second's.
  const auto& kept = form->Workspace().Calculations();
  EXPECT_EQ(Parts(*form).holeChart->Series().Points()[0].y, kept[0].calculation.rows.back().holes);
  EXPECT_EQ(Parts(*form).holeChart->Series().Points()[1].y, kept[1].calculation.rows.back().holes);

  dialogs.familyAnswers.push_back(TFamily{1, {"1e14", "1e15", "1e16"}});
  form->calculateFamily();
  const std::vector<std::string> names{"Nd1=1e14", "Nd1=1e15", "Nd1=1e16"};
  for (TChart* chart : Charts(*form)) ExpectEachCalculation(*chart, form->Workspace(), names, 500);

  // The menu entry switches a chart back to the red line, and on again.
  Parts(*form).electronChart->ColourByCalculationAction()->trigger();
  ExpectRedLine(*Parts(*form).electronChart, 500);
  ExpectEachCalculation(*Parts(*form).holeChart, form->Workspace(), names, 500);
  Parts(*form).electronChart->ColourByCalculationAction()->trigger();
  ExpectEachCalculation(*Parts(*form).electronChart, form->Workspace(), names, 500);
  // Calculating changes no chart's view; its points join the red line too.
  Parts(*form).fermiLevelChart->ColourByCalculationAction()->trigger();
  form->calculate();
  ExpectRedLine(*Parts(*form).fermiLevelChart, 600);
  ExpectEachCalculation(*Parts(*form).holeChart, form->Workspace(), names, 600);

  // Another window opens the workspace as it was: each calculation in its colour, the boxes on the one shown.
  std::vector<int> colours;
  for (const TKeptCalculation& k : form->Workspace().Calculations()) colours.push_back(k.colour);
  form->Workspace().SetShown(kept[0].calculation, kept[0].texts);
  dialogs.fileAnswers = {Path("lesson.json")};
  form->saveWorkspace();
  TScriptedDialogs otherDialogs;
  std::unique_ptr<TMainWindow> other = Window(otherDialogs);
  otherDialogs.fileAnswers = {Path("lesson.json")};
  other->openWorkspace();
  EXPECT_TRUE(otherDialogs.errors.empty());
  for (TChart* chart : Charts(*other)) ExpectEachCalculation(*chart, other->Workspace(), names, 300);
  std::vector<int> opened;
  for (const TKeptCalculation& k : other->Workspace().Calculations()) opened.push_back(k.colour);
  EXPECT_EQ(opened, colours);
  EXPECT_EQ(Parts(*other).donorDensityEdit->text(), "1e14");
  EXPECT_EQ(other->ResultTable().GetCell(2, 1), form->ResultTable().GetCell(2, 1));
}

INSTANTIATE_TEST_SUITE_P(Languages, EachCalculationTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "English" : "Japanese"; });

}  // namespace
}  // namespace pnj
