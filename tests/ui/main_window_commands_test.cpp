// The commands and their messages: input faults, solver reports, clear, the files and close.
#include "tests/ui/main_window_fixture.h"
#include "tests/ui/main_window_parts.h"

namespace pnj {
namespace {

TEST_F(MainWindowTest, AnInputThatDoesNotConvertIsNamedAndMarkedWhileTyping) {
  Show();
  const struct {
    QLineEdit* edit;
    const char* text;
    const char* hint;
  } cases[] = {
      {Parts(form).donorDepthEdit, "4 5", "ΔEd1: '4 5' は浮動小数点数ではありません（例: 39）"},
      {Parts(form).donorDensityEdit, "1e16 cm-3",
       "Nd1: '1e16 cm-3' は浮動小数点数ではありません（例: 1e16）"},
      {Parts(form).acceptorDepthEdit, "--45", "ΔEa1: '--45' は浮動小数点数ではありません（例: 45）"},
      {Parts(form).acceptorDensityEdit, "1e1e", "Na1: '1e1e' は浮動小数点数ではありません（例: 1e11）"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const QString before = c.edit->text();
    c.edit->selectAll();
    QTest::keyClicks(c.edit, QString::fromUtf8(c.text));
    // At once, without waiting for the preview.
    EXPECT_EQ(Parts(form).inputHintLabel->text().toStdString().rfind(c.hint, 0), 0u)
        << Parts(form).inputHintLabel->text().toStdString();
    for (QLineEdit* other : {Parts(form).donorDepthEdit, Parts(form).donorDensityEdit,
                             Parts(form).acceptorDepthEdit, Parts(form).acceptorDensityEdit})
      EXPECT_EQ(!other->styleSheet().isEmpty(), other == c.edit);
    // In the left column, below the buttons, on every page.
    for (int page = 0; page < Parts(form).pages->count(); ++page) {
      Parts(form).pages->setCurrentIndex(page);
      EXPECT_TRUE(Parts(form).inputHintLabel->isVisible());
    }
    EXPECT_GE(Parts(form).inputHintLabel->geometry().top(), Parts(form).clearButton->geometry().bottom());
    EXPECT_LE(Parts(form).inputHintLabel->geometry().right(), Parts(form).pages->geometry().left());
    c.edit->setText(before);
    EXPECT_TRUE(Parts(form).inputHintLabel->text().isEmpty());
    EXPECT_TRUE(c.edit->styleSheet().isEmpty());
  }
}

TEST_F(MainWindowTest, InvalidInputShowsTheErrorAndChangesNothing) {
  Parts(form).donorDepthEdit->setText("abc");
  form.calculate();
  EXPECT_EQ(dialogs.errors, std::vector<std::string>{"'abc' は浮動小数点数ではありません."});
  EXPECT_EQ(FilledDataCells(), 0);
  for (const TChart* chart :
       {Parts(form).fermiLevelChart, Parts(form).electronChart, Parts(form).holeChart}) {
    EXPECT_EQ(chart->Series().Count(), 0u);
    EXPECT_EQ(chart->DrawnSeries()->count(), 0);
  }
  EXPECT_EQ(Parts(form).donorDepthEdit->text(), "abc");
}

TEST_F(MainWindowTest, DeepLevelShowsOneRangeErrorMessageAndStillFillsTheTable) {
  // 5 eV deep: the donor exponential passes its range at many midpoints of the low temperatures.
  Parts(form).donorDepthEdit->setText("5000");
  form.calculate();
  ASSERT_EQ(dialogs.errors.size(), 1u);
  EXPECT_TRUE(dialogs.errors[0].starts_with("exp: OVERFLOW error (")) << dialogs.errors[0];
  EXPECT_EQ(FilledDataCells(), 400);
}

TEST_F(MainWindowTest, UnconvergedTemperaturesAreNamedInOneMessage) {
  Parts(form).donorDensityEdit->setText("1e22");
  form.calculate();
  ASSERT_EQ(dialogs.informations.size(), 1u);
  EXPECT_TRUE(dialogs.informations[0].ends_with("310〜1000 K")) << dialogs.informations[0];
  EXPECT_EQ(FilledDataCells(), 400);
}

TEST_F(MainWindowTest, ClearWritesSpacesAndKeepsTheChartPoints) {
  form.calculate();
  form.clearResults();
  for (int row = 1; row < TResultTable::RowCount; ++row) {
    for (int column = 0; column < TResultTable::ColCount; ++column) ASSERT_EQ(Cell(column, row), " ");
  }
  EXPECT_EQ(Cell(0, 0), "T[k]");
  EXPECT_EQ(Parts(form).fermiLevelChart->Series().Count(), 100u);
  EXPECT_EQ(
      Parts(form).resultGrid->Model()->data(Parts(form).resultGrid->Model()->index(0, 0), Qt::DisplayRole),
      " ");
}

TEST_F(MainWindowTest, SaveAndLoadThroughTheDialogsRememberingEachName) {
  ASSERT_TRUE(folder.isValid());
  const std::string path = TempPath("results.txt");
  form.calculate();
  dialogs.fileAnswers = {path};
  form.saveResults();
  EXPECT_EQ(Parts(form).saveDialog.fileName, path);
  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll().count("\r\n"), 100);

  form.clearResults();
  dialogs.fileAnswers = {path};
  form.loadResults();
  EXPECT_EQ(Cell(0, 1), "10");
  EXPECT_EQ(Cell(1, 1), "1.09087");
  EXPECT_EQ(Cell(0, 100), "1000");
  EXPECT_EQ(Parts(form).openDialog.fileName, path);

  // Each dialog opens with its own last confirmed name; a cancel changes nothing.
  form.saveResults();
  form.loadResults();
  EXPECT_EQ(dialogs.askedWith, (std::vector<std::string>{"", "", path, path}));
  EXPECT_EQ(Parts(form).saveDialog.fileName, path);
  EXPECT_TRUE(dialogs.errors.empty());
  EXPECT_TRUE(dialogs.informations.empty());
}

TEST_F(MainWindowTest, CancelledDialogsDoNothingAtAll) {
  form.calculate();
  const std::string before = Cell(2, 50);
  form.saveResults();
  form.loadResults();
  EXPECT_EQ(Parts(form).saveDialog.fileName, "");
  EXPECT_EQ(Parts(form).openDialog.fileName, "");
  EXPECT_EQ(Cell(2, 50), before);
  EXPECT_TRUE(dialogs.errors.empty());
  EXPECT_TRUE(dialogs.informations.empty());
}

TEST_F(MainWindowTest, OpenFailureIsReportedAndTheProgramGoesOn) {
  Show();
  form.calculate();
  const std::string before = Cell(1, 1);
  dialogs.fileAnswers = {TempPath("missing.txt"), TempPath("no-such-folder/results.txt")};
  form.loadResults();
  form.saveResults();
  EXPECT_EQ(dialogs.informations, (std::vector<std::string>{kFileOpenFailedMessage, kFileOpenFailedMessage}));
  EXPECT_TRUE(dialogs.errors.empty());
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(Cell(1, 1), before);
}

TEST_F(MainWindowTest, FileErrorsGoToTheErrorDisplay) {
  // A never-filled table: the save names the empty text of row 1, column 3.
  dialogs.fileAnswers = {TempPath("empty.txt")};
  form.saveResults();
  ASSERT_EQ(dialogs.errors.size(), 1u);
  EXPECT_EQ(dialogs.errors[0], "'' は浮動小数点数ではありません.");

  const std::string shortFile = TempPath("short.txt");
  QFile file(QString::fromStdString(shortFile));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("10 1 2 3\r\n");
  file.close();
  dialogs.fileAnswers = {shortFile};
  form.loadResults();
  ASSERT_EQ(dialogs.errors.size(), 2u);
  EXPECT_EQ(Cell(0, 1), "");
}

TEST_F(MainWindowTest, CloseButtonClosesTheWindow) {
  Show();
  Parts(form).closeButton->click();
  EXPECT_FALSE(form.isVisible());
}

}  // namespace
}  // namespace pnj
