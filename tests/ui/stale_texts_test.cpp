// Texts that go once their cause does, readouts that name their quantity, greyed entries that say why.
#include <gtest/gtest.h>

#include <QtTest/QTest>

#include "tests/ui/main_window_fixture.h"
#include "tests/ui/main_window_parts.h"
#include "ui/pages/list_placeholder.h"
#include "ui/pages/result_grid.h"

namespace pnj {
namespace {

TEST_F(MainWindowTest, AnInputHintGoesOnceAGoodCalculationIsKept) {
  Show();
  TPhysicsPages& p = *Parts(form).physicsPages;
  Parts(form).donorDensityEdit->setText(QStringLiteral("1,5e16"));
  form.updatePreview();
  ASSERT_NE(p.bandHint->text().toStdString().find("1,5e16"), std::string::npos);
  // Corrected and calculated before the preview had its turn.
  Parts(form).donorDensityEdit->setText(QStringLiteral("1e16"));
  form.calculate();
  for (const QLabel* hint : {p.bandHint, p.ionisationHint})
    EXPECT_EQ(hint->text().toStdString().find("1,5e16"), std::string::npos) << hint->text().toStdString();
  EXPECT_EQ(p.bandHint->styleSheet(), QStringLiteral("color: #a04000;"));
}

TEST_F(MainWindowTest, TheDegenerateMarkIsReadOutAsTheBandEdgeItLiesOn) {
  Show();
  TModel silicon = *FindModelPreset("si");
  form.SetModel(silicon);
  Parts(form).donorDensityEdit->setText(QStringLiteral("1e19"));
  Parts(form).donorDepthEdit->setText(QStringLiteral("45"));
  form.calculate();
  TCurveChart* band = Parts(form).physicsPages->bandChart;
  ASSERT_FALSE(Parts(form).physicsPages->degenerateMarks.empty());
  const std::vector<QString> names = band->ListedNames();
  EXPECT_NE(std::find(names.begin(), names.end(), QStringLiteral("Ec（縮退）")), names.end());
  EXPECT_EQ(std::find(names.begin(), names.end(), QStringLiteral("縮退")), names.end());
}

TEST_F(MainWindowTest, AGreyedReportEntrySaysWhyAndAnEnabledOneSaysNothingMore) {
  Show();
  QAction* report = Parts(form).resultGrid->SaveReportAction();
  QAction* csv = Parts(form).resultGrid->SaveCsvAction();
  EXPECT_FALSE(report->isEnabled());
  EXPECT_NE(report->toolTip(), report->text());
  EXPECT_NE(report->toolTip().toStdString().find("計算"), std::string::npos);
  EXPECT_FALSE(csv->isEnabled());
  EXPECT_NE(csv->toolTip(), csv->text());
  form.calculate();
  EXPECT_TRUE(report->isEnabled());
  EXPECT_EQ(report->toolTip(), report->text());
  EXPECT_EQ(Parts(form).physicsPages->saveReportAction->toolTip(),
            Parts(form).physicsPages->saveReportAction->text());
  // A table read from a results file has no calculation to report.
  form.clearResults();
  EXPECT_FALSE(report->isEnabled());
  EXPECT_NE(Parts(form).physicsPages->saveReportAction->toolTip(),
            Parts(form).physicsPages->saveReportAction->text());
}

// Pixels of the list's viewport that are not its background.
int InkedPixels(QListWidget* list) {
  const QImage image = list->viewport()->grab().toImage();
  const QRgb background = image.pixel(image.width() - 2, image.height() - 2);
  int inked = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) inked += image.pixel(x, y) != background ? 1 : 0;
  return inked;
}

TEST_F(MainWindowTest, AnEmptyCalculationListSaysWhatItsMenuOffers) {
  Show();
  TPhysicsPages& p = *Parts(form).physicsPages;
  Parts(form).pages->setCurrentWidget(p.bandPage);
  QCoreApplication::processEvents();
  const auto* placeholder = p.bandList->findChild<TListPlaceholder*>();
  ASSERT_NE(placeholder, nullptr);
  EXPECT_NE(placeholder->Text().toStdString().find("右クリック"), std::string::npos);
  EXPECT_NE(placeholder->Text().toStdString().find("ワークスペース"), std::string::npos);
  EXPECT_GT(InkedPixels(p.bandList), 100);
  // Gone with the first entry, back once the list is empty again.
  form.calculate();
  ASSERT_EQ(p.bandList->count(), 1);
  form.Workspace().RemoveAll();
  QCoreApplication::processEvents();
  EXPECT_EQ(p.bandList->count(), 0);
  EXPECT_GT(InkedPixels(p.bandList), 100);
}

}  // namespace
}  // namespace pnj
