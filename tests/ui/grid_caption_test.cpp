#include "ui/pages/grid_caption.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include "core/model.h"
#include "results/results_file.h"
#include "tests/ui/main_window_parts.h"
#include "tests/ui/scripted_dialogs.h"
#include "ui/window/main_window.h"

namespace pnj {
namespace {

class GridCaptionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    Parts(form).pages->setCurrentWidget(Parts(form).resultsPage);
  }

  std::string Caption() const {
    return Parts(form).resultCaption->isVisible() ? Parts(form).resultCaption->Caption().toStdString()
                                                  : "(hidden)";
  }

  std::string Path(const char* name) const { return QDir(folder.path()).filePath(name).toStdString(); }

  void Type(const TInputTexts& texts) {
    QLineEdit* edits[] = {Parts(form).donorDepthEdit, Parts(form).donorDensityEdit,
                          Parts(form).acceptorDepthEdit, Parts(form).acceptorDensityEdit};
    for (std::size_t k = 0; k < texts.size(); ++k) edits[k]->setText(QString::fromStdString(texts[k]));
  }

  TScriptedDialogs dialogs;
  TMainWindow form{dialogs};
  QTemporaryDir folder;
};

// The line names what the grid shows, by every way a calculation comes to the grid, and goes with it.
TEST_F(GridCaptionTest, NamesTheInputsAsTypedAndTheModelOfTheCalculationShown) {
  EXPECT_EQ(Caption(), "(hidden)");

  Type({"39", " 1.0e17", "45", "1e11"});
  form.calculate();
  EXPECT_EQ(Caption(), "ΔEd1=39 meV, Nd1=1.0e17, ΔEa1=45 meV, Na1=1e11 (固定モデル)");
  // Typing afterwards changes the boxes, not what the grid shows.
  Type({"39", "5e15", "45", "1e11"});
  EXPECT_EQ(Caption(), "ΔEd1=39 meV, Nd1=1.0e17, ΔEa1=45 meV, Na1=1e11 (固定モデル)");

  TModel silicon = *FindModelPreset("si");
  silicon.statistics = TStatistics::FermiDirac;
  form.SetModel(silicon);
  dialogs.familyAnswers.push_back(TFamily{2, {"10", "20", "30"}});
  form.calculateFamily();
  EXPECT_EQ(Caption(), "ΔEd1=39 meV, Nd1=5e15, ΔEa1=30 meV, Na1=1e11 (Si, フェルミ・ディラック)");

  const std::string workspace = Path("lesson.json");
  dialogs.fileAnswers = {workspace};
  form.saveWorkspace();
  form.clearResults();
  EXPECT_EQ(Caption(), "(hidden)");
  dialogs.fileAnswers = {workspace};
  form.openWorkspace();
  EXPECT_EQ(Caption(), "ΔEd1=39 meV, Nd1=5e15, ΔEa1=30 meV, Na1=1e11 (Si, フェルミ・ディラック)");

  // A loaded results file holds no inputs to name.
  const std::string results = Path("results.txt");
  ASSERT_FALSE(SaveResultsFile(form.ResultTable(), results, '.'));
  dialogs.fileAnswers = {results};
  form.loadResults();
  EXPECT_EQ(Caption(), "(hidden)");
  EXPECT_TRUE(dialogs.errors.empty());
}

// Above the grid there are 8 pixels: the caption takes the strip under it, whole on the page, and the
// grid keeps its place and size. A caption too long for the line is cut with "…" and whole on hover.
TEST_F(GridCaptionTest, StandsOnThePageUnderTheGridAndIsCutOnlyWithItsWholeTextOnHover) {
  Type({"39", "1e16", "45", "1e11"});
  form.calculate();
  QLabel* caption = Parts(form).resultCaption;
  ASSERT_TRUE(caption->isVisible());
  EXPECT_EQ(Parts(form).resultGrid->geometry(), QRect(8, 8, 433, 353));
  EXPECT_EQ(caption->parentWidget(), Parts(form).resultsPage);
  EXPECT_TRUE(Parts(form).resultsPage->rect().contains(caption->geometry()))
      << Parts(form).resultsPage->size().height();
  EXPECT_GT(caption->y(), Parts(form).resultGrid->geometry().bottom());
  EXPECT_GE(caption->height(), caption->fontMetrics().height())
      << caption->fontMetrics().height() << " " << Parts(form).resultsPage->width();
  EXPECT_EQ(caption->text(), caption->toolTip());  // it fits: nothing cut

  Type({"39.000000000000000000000", "1.0000000000000000000000e16", "45.000000000000000000", "1e11"});
  form.calculate();
  const QString whole = Parts(form).resultCaption->Caption();
  EXPECT_EQ(caption->toolTip(), whole);
  EXPECT_TRUE(caption->text().endsWith(QStringLiteral("…"))) << caption->text().toStdString();
  EXPECT_LE(caption->fontMetrics().horizontalAdvance(caption->text()), caption->contentsRect().width());
}

}  // namespace
}  // namespace pnj
