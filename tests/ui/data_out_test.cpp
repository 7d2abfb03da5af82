#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtCore/QTemporaryDir>
#include <QtGui/QClipboard>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

#include "core/calculation.h"
#include "results/csv_caption.h"
#include "results/csv_export.h"
#include "tests/results/calculation_texts.h"
#include "tests/ui/main_window_parts.h"
#include "tests/ui/scripted_dialogs.h"
#include "ui/views/page_curves.h"
#include "ui/window/main_window.h"

namespace pnj {
namespace {

using testing::Calculated;

// The calculation the window makes of these texts, made here on its own.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t begin = 0;
  for (std::size_t end; (end = text.find(separator, begin)) != std::string::npos; begin = end + 1)
    parts.push_back(text.substr(begin, end - begin));
  parts.push_back(text.substr(begin));
  return parts;
}

// The lines of a text that ends in "\n".
std::vector<std::string> NewlineEndedLines(const std::string& text) {
  EXPECT_TRUE(text.ends_with('\n'));
  std::vector<std::string> lines = Split(text, '\n');
  lines.pop_back();
  return lines;
}

::testing::AssertionResult ReadsBackAs(const std::string& field, double expected) {
  double value = 0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  if (error != std::errc() || end != field.data() + field.size())
    return ::testing::AssertionFailure() << "'" << field << "' is not a number";
  if (std::bit_cast<std::uint64_t>(value) != std::bit_cast<std::uint64_t>(expected))
    return ::testing::AssertionFailure() << "'" << field << "' is not " << expected;
  return ::testing::AssertionSuccess();
}

std::string ClipboardText() {
  return QGuiApplication::clipboard()->text().toStdString();
}

class DataOutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    QGuiApplication::clipboard()->clear();
  }
  void TearDown() override { SetLocale(QLocale::c()); }

  void SetLocale(const QLocale& locale) {
    QLocale::setDefault(locale);
    QEvent change(QEvent::LocaleChange);
    QApplication::sendEvent(&form, &change);
  }

  std::string Path(const char* name) const { return QDir(folder.path()).filePath(name).toStdString(); }

  std::string Contents(const std::string& path) const {
    QFile file(QString::fromStdString(path));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    return file.readAll().toStdString();
  }

  // Everything in the folder, hidden files too: a half-written file would show here.
  QStringList Entries() const {
    return QDir(folder.path()).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
  }

  void SaveCsv(std::optional<std::string> answer) {
    if (answer) dialogs.fileAnswers = {*answer};
    Parts(form).resultGrid->SaveCsvAction()->trigger();
  }

  TScriptedDialogs dialogs;
  TMainWindow form{dialogs};
  QTemporaryDir folder;
};

TEST_F(DataOutTest, RightClickOnTheGridOpensItsMenu) {
  QWidget* cells = Parts(form).resultGrid->viewport();
  QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(20, 40), cells->mapToGlobal(QPoint(20, 40)));
  QApplication::sendEvent(cells, &click);
  QMenu* menu = Parts(form).resultGrid->ContextMenu();
  EXPECT_TRUE(menu->isVisible());
  EXPECT_EQ(menu->actions(),
            (QList<QAction*>{Parts(form).resultGrid->SaveCsvAction(), Parts(form).resultGrid->CopyAllAction(),
                             Parts(form).resultGrid->SaveReportAction()}));
  EXPECT_EQ(Parts(form).resultGrid->SaveCsvAction()->text().toStdString(), "CSV として保存…");
  EXPECT_EQ(Parts(form).resultGrid->CopyAllAction()->text().toStdString(), "すべてコピー");
  menu->hide();
}

TEST_F(DataOutTest, CsvOfACalculationIsTheCommandLinesCsvOfTheSameInput) {
  QAction* save = Parts(form).resultGrid->SaveCsvAction();
  EXPECT_FALSE(save->isEnabled());  // an empty table

  form.calculate();
  EXPECT_TRUE(save->isEnabled());
  SaveCsv(std::nullopt);  // cancelled
  EXPECT_TRUE(Entries().isEmpty());

  // The command line's csv with --csv-caption: the first line names the inputs as typed and the model.
  const auto captioned = [](const TInputTexts& texts) {
    return CsvCaption(texts, DefaultModel()) + CalculationCsv(Calculated(texts));
  };
  const std::string path = Path("results.csv");
  SaveCsv(path);
  EXPECT_EQ(Contents(path), captioned({"39", "1e16", "45", "1e11"}));

  // The next calculation's CSV replaces the file; the dialog opens with the name last confirmed.
  Parts(form).donorDensityEdit->setText("1.0e17");
  form.calculate();
  SaveCsv(path);
  EXPECT_EQ(Contents(path), captioned({"39", "1.0e17", "45", "1e11"}));
  EXPECT_TRUE(
      Contents(path).starts_with("# ΔEd1=39 meV, Nd1=1.0e17 cm^-3, ΔEa1=45 meV, Na1=1e11 cm^-3; "
                                 "model: material default, "));
  EXPECT_EQ(dialogs.askedWith, (std::vector<std::string>{"", "", path}));
  EXPECT_EQ(Entries(), QStringList{"results.csv"});
  // The boxes changed since name nothing: the caption is the shown calculation's.
  Parts(form).donorDensityEdit->setText("5e15");
  SaveCsv(path);
  EXPECT_EQ(Contents(path), captioned({"39", "1.0e17", "45", "1e11"}));

  // A load that fails leaves the table, and the calculation the CSV is made of.
  dialogs.fileAnswers = {Path("missing.txt")};
  form.loadResults();
  SaveCsv(path);
  EXPECT_EQ(Contents(path), captioned({"39", "1.0e17", "45", "1e11"}));
  EXPECT_TRUE(dialogs.errors.empty());

  // A clear forgets the calculation: nothing left to save.
  form.clearResults();
  EXPECT_FALSE(save->isEnabled());
}

TEST_F(DataOutTest, CsvThatCannotBeWrittenShowsTheErrorAndLeavesNoFile) {
  form.calculate();
  QDir(folder.path()).mkdir("taken.csv");
  for (const std::string& target : {Path("no-such-folder/results.csv"), Path("taken.csv")}) {
    dialogs.errors.clear();
    SaveCsv(target);
    EXPECT_EQ(dialogs.errors, std::vector<std::string>{"ファイルのオープンに失敗しました."}) << target;
  }
  EXPECT_EQ(Entries(), QStringList{"taken.csv"});
  EXPECT_TRUE(QFileInfo(QString::fromStdString(Path("taken.csv"))).isDir());
}

TEST_F(DataOutTest, CsvOfALoadedTableIsItsFourColumnsThenAClearDisablesIt) {
  // Cells with a decimal comma; numbers exact in binary, written in their shortest form.
  SetLocale(QLocale(QLocale::German, QLocale::Germany));
  ASSERT_EQ(form.DecimalSymbol(), ',');
  form.calculate();
  std::string file;
  std::string expected = "T_K,Ef_eV,n_cm-3,p_cm-3\n";
  for (int row = 1; row <= 100; ++row) {
    const std::vector<std::string> fields = {
        std::to_string(10 * row), "-" + std::to_string(row) + ".5",
        std::to_string(1 + row % 9) + "e+1" + std::to_string(row % 10),
        std::to_string(1 + row % 8) + ".25e+1" + std::to_string((row + 3) % 10)};
    file += fields[0] + " " + fields[1] + " " + fields[2] + " " + fields[3] + "\r\n";
    expected += fields[0] + "," + fields[1] + "," + fields[2] + "," + fields[3] + "\n";
  }
  const std::string resultsFile = Path("loaded.txt");
  QFile written(QString::fromStdString(resultsFile));
  ASSERT_TRUE(written.open(QIODevice::WriteOnly));
  written.write(file.c_str());
  written.close();
  dialogs.fileAnswers = {resultsFile};
  form.loadResults();
  ASSERT_EQ(form.ResultTable().GetCell(1, 1), "-1,5");

  const std::string path = Path("loaded.csv");
  SaveCsv(path);
  EXPECT_EQ(Contents(path), expected);

  form.clearResults();
  EXPECT_FALSE(Parts(form).resultGrid->SaveCsvAction()->isEnabled());
  const std::size_t asked = dialogs.askedWith.size();
  form.SaveTableCsv();
  EXPECT_EQ(dialogs.askedWith.size(), asked);  // no dialog for an empty table
  EXPECT_TRUE(dialogs.errors.empty());
  EXPECT_TRUE(dialogs.informations.empty());
}

TEST_F(DataOutTest, CopyAllPutsTheWholeGridOnTheClipboard) {
  form.calculate();
  QAction* copyAll = Parts(form).resultGrid->CopyAllAction();
  copyAll->trigger();
  std::string expected;
  for (int row = 0; row < TResultTable::RowCount; ++row) {
    for (int column = 0; column < TResultTable::ColCount; ++column) {
      expected += form.ResultTable().GetCell(column, row);
      expected += column + 1 < TResultTable::ColCount ? '\t' : '\n';
    }
  }
  EXPECT_EQ(ClipboardText(), expected);
  const std::vector<std::string> lines = NewlineEndedLines(ClipboardText());
  ASSERT_EQ(lines.size(), 101u);
  EXPECT_EQ(lines[0], "T[k]\tEf[eV]\tn[cm^-3]\tp[cm^-3]");
  EXPECT_EQ(lines[100].substr(0, 5), "1000\t");

  form.clearResults();
  copyAll->trigger();
  EXPECT_EQ(NewlineEndedLines(ClipboardText())[1], " \t \t \t ");
}

TEST_F(DataOutTest, ChartDataOfTwoCalculationsReadsBackBitForBit) {
  form.calculate();
  Parts(form).donorDensityEdit->setText("1e17");
  form.calculate();
  const TCalculation first = Calculated({"39", "1e16", "45", "1e11"});
  const TCalculation second = Calculated({"39", "1e17", "45", "1e11"});
  ASSERT_EQ(first.rows.size(), 100u);
  ASSERT_EQ(second.rows.size(), 100u);

  const struct {
    TChart* chart;
    const char* header;
    double TResultRow::*value;
  } charts[] = {
      {Parts(form).fermiLevelChart, "温度1000/T [1/K]\tEf(T)[eV]", &TResultRow::fermiLevel},
      {Parts(form).electronChart, "1000/T [1/K]\tn(T)[cm^-3]", &TResultRow::electrons},
      {Parts(form).holeChart, "1000/T [1/K]\tp(T)[cm^-3]", &TResultRow::holes},
  };
  for (const auto& c : charts) {
    SCOPED_TRACE(c.header);
    EXPECT_EQ(c.chart->CopyDataAction()->text().toStdString(), "データをコピー");
    c.chart->CopyDataAction()->trigger();
    const std::string text = ClipboardText();
    const std::vector<std::string> lines = NewlineEndedLines(text);
    ASSERT_EQ(lines.size(), 201u);
    EXPECT_EQ(lines[0], c.header);
    // Rising 1000/T, so falling T; at each x the earlier calculation's point first.
    std::size_t line = 1;
    for (std::size_t i = 100; i-- > 0;) {
      for (const TCalculation* calculation : {&first, &second}) {
        const TResultRow& row = calculation->rows[i];
        const std::vector<std::string> fields = Split(lines[line++], '\t');
        ASSERT_EQ(fields.size(), 2u);
        EXPECT_TRUE(ReadsBackAs(fields[0], row.x)) << "T = " << row.temperature;
        EXPECT_TRUE(ReadsBackAs(fields[1], row.*c.value)) << "T = " << row.temperature;
      }
    }

    // In a locale with a decimal comma, the same numbers with a comma.
    SetLocale(QLocale(QLocale::German, QLocale::Germany));
    c.chart->CopyDataAction()->trigger();
    std::string comma = text;
    std::replace(comma.begin(), comma.end(), '.', ',');
    EXPECT_EQ(ClipboardText(), comma);
    SetLocale(QLocale::c());
  }
}

TEST_F(DataOutTest, BandChartDataIsOneColumnPerLegendCurveAgainstT) {
  form.calculate();
  Parts(form).donorDensityEdit->setText("1e17");
  form.calculate();
  const TCalculation latest = Calculated({"39", "1e17", "45", "1e11"});
  ASSERT_EQ(latest.rows.size(), 100u);
  const TBandLevels levels = BandLevels(latest);
  const TCurve intrinsic = IntrinsicLevelCurve(latest);
  ASSERT_EQ(intrinsic.size(), 100u);

  // Each kept calculation's Ef is a column named as the readout names it; the hidden preview is not.
  const TCalculation first = Calculated({"39", "1e16", "45", "1e11"});
  Parts(form).physicsPages->bandChart->CopyDataAction()->trigger();
  const std::vector<std::string> lines = NewlineEndedLines(ClipboardText());
  ASSERT_EQ(lines.size(), 101u);
  EXPECT_EQ(lines[0], "T (K)\tEc\tEv\tEd1\tEa1\tEi\tEf (Nd1=1e16)\tEf (Nd1=1e17)");
  for (std::size_t i = 0; i < 100; ++i) {
    const TResultRow& row = latest.rows[i];
    SCOPED_TRACE("T = " + std::to_string(row.temperature));
    const std::vector<std::string> fields = Split(lines[i + 1], '\t');
    ASSERT_EQ(fields.size(), 8u);
    const double expected[] = {row.temperature,          levels.conductionEdge, levels.valenceEdge,
                               levels.donorLevel,        levels.acceptorLevel,  intrinsic[i].value,
                               first.rows[i].fermiLevel, row.fermiLevel};
    for (std::size_t k = 0; k < fields.size(); ++k) EXPECT_TRUE(ReadsBackAs(fields[k], expected[k])) << k;
  }

  Parts(form).physicsPages->ionisationChart->CopyDataAction()->trigger();
  EXPECT_EQ(NewlineEndedLines(ClipboardText())[0],
            "T (K)\tNd1⁺/Nd1 (Nd1=1e16)\tNa1⁻/Na1 (Nd1=1e16)\tNd1⁺/Nd1 (Nd1=1e17)\tNa1⁻/Na1 (Nd1=1e17)");
}

}  // namespace
}  // namespace pnj
