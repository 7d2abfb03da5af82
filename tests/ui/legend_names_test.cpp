#include <gtest/gtest.h>

#include <QtCharts/QLegend>
#include <QtTest/QTest>
#include <QtWidgets/QGraphicsTextItem>

#include "tests/ui/main_window_parts.h"
#include "tests/ui/scripted_dialogs.h"
#include "ui/views/legend_lines.h"
#include "ui/window/main_window.h"

namespace pnj {
namespace {

TEST(LegendLines, BreaksANameOnlyBetweenItsParts) {
  const auto letters = [](const std::string& text) { return static_cast<double>(text.size()); };
  const struct {
    const char* name;
    double width;
    std::vector<std::string> lines;
  } cases[] = {
      {"Nd1=1e14", 100, {"Nd1=1e14"}},
      {"Nd1=1e14, Si", 12, {"Nd1=1e14, Si"}},  // the whole name fits exactly
      {"Nd1=1e14, Si", 11, {"Nd1=1e14,", "Si"}},
      // A comma ending a line does not count against it.
      {"ab, cd, efgh, i", 6, {"ab, cd,", "efgh,", "i"}},
      // A part wider than the room keeps a line of its own, whole.
      {"ΔEd1=45 meV, Nd1=1e16", 3, {"ΔEd1=45 meV,", "Nd1=1e16"}},
      {"", 10, {""}},
  };
  for (const auto& c : cases) EXPECT_EQ(LegendLines(c.name, c.width, letters), c.lines) << c.name;
}

// What the legend draws: the texts of its entries, lines joined by blanks.
std::vector<std::string> DrawnLegendTexts(QLegend* legend) {
  std::vector<std::string> texts;
  std::vector<QGraphicsItem*> pending = {legend};
  while (!pending.empty()) {
    QGraphicsItem* item = pending.back();
    pending.pop_back();
    if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text != nullptr && text->isVisible()) {
      QString shown = text->toPlainText();
      shown.replace(QChar::LineSeparator, QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
      texts.push_back(shown.toStdString());
    }
    for (QGraphicsItem* child : item->childItems()) pending.push_back(child);
  }
  std::sort(texts.begin(), texts.end());
  return texts;
}

// Four kept calculations of two models: the names differ in three parts. In a detached window at
// 1600 x 1000 with "大きな文字", Qt Charts would cut every one; each is drawn whole, on more lines.
TEST(LegendNames, AreDrawnWholeBesideADetachedChartWithLargeText) {
  TScriptedDialogs dialogs;
  TMainWindow form{dialogs};
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  const char* densities[] = {"1e14", "1e15", "1e16", "1e17"};
  for (int k = 0; k < 4; ++k) {
    if (k == 2) {
      TModel silicon = *FindModelPreset("si");
      silicon.statistics = TStatistics::FermiDirac;
      form.SetModel(silicon);
    }
    Parts(form).donorDensityEdit->setText(QString::fromUtf8(densities[k]));
    Parts(form).donorDepthEdit->setText(k % 2 == 1 ? QStringLiteral("39") : QStringLiteral("45"));
    form.calculate();
  }
  Parts(form).electronChart->SetColourByCalculation(true);
  TChart* detached = Parts(form).electronChart->OpenDetachedWindow();
  detached->resize(1600, 1000);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(detached));
  std::vector<std::string> names;
  for (QLineSeries* series : detached->CalculationSeries()) names.push_back(series->name().toStdString());
  std::sort(names.begin(), names.end());
  ASSERT_EQ(names.size(), 4u);
  EXPECT_EQ(names.back(), "ΔEd1=45 meV, Nd1=1e16, Si, フェルミ・ディラック");
  for (bool large : {false, true}) {
    SCOPED_TRACE(large ? "large text" : "window's scale");
    if (large) detached->LargeTextAction()->trigger();
    QTest::qWait(50);
    EXPECT_EQ(DrawnLegendTexts(detached->chart()->legend()), names);
  }
}

// The pages' lists: a name wider than the list wraps on to more lines, never cut.
TEST(LegendNames, AListEntryWiderThanItsListWraps) {
  TScriptedDialogs dialogs;
  TMainWindow form{dialogs};
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  Parts(form).pages->setCurrentWidget(Parts(form).physicsPages->bandPage);
  form.calculate();
  Parts(form).donorDepthEdit->setText(
      QStringLiteral("39.00000000000000000000000000000000000000000000000000000"));
  form.calculate();
  QTest::qWait(50);
  QListWidget* list = Parts(form).physicsPages->bandList;
  ASSERT_EQ(list->count(), 2);
  const QRect shortEntry = list->visualItemRect(list->item(0));
  const QRect longEntry = list->visualItemRect(list->item(1));
  EXPECT_GT(QFontMetrics(list->font()).horizontalAdvance(list->item(1)->text()), list->viewport()->width());
  EXPECT_GE(longEntry.height(), 2 * QFontMetrics(list->font()).height()) << shortEntry.height();
  EXPECT_LE(longEntry.right(), list->viewport()->width());
}

}  // namespace
}  // namespace pnj
