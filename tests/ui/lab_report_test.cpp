// The lab report read back as its readers see it: poppler's pdftotext, pdfimages, pdffonts and pdfinfo.
#include <gtest/gtest.h>

#include <QtCore/QDate>
#include <QtCore/QProcess>
#include <QtCore/QStringList>
#include <QtCore/QTranslator>
#include <QtTest/QTest>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/results/results_test_support.h"
#include "tests/ui/build_paths.h"
#include "tests/ui/lab_report_fixture.h"
#include "tests/ui/main_window_parts.h"
#include "tests/ui/pdf_reading.h"
#include "tests/ui/scripted_dialogs.h"
#include "ui/report/lab_report.h"
#include "ui/texts/display_text.h"
#include "ui/window/application.h"
#include "ui/window/main_window.h"
#include "workspace/workspace_file.h"

namespace pnj {
namespace {

using testing::TTempFolder;

class LabReportTest : public LabReportFixture {};

TEST_F(LabReportTest, TextHoldsTheInputsTheModelTheCaptionAndEveryTableValue) {
  Calculate({"39", "2.0e15", "45", "1e11"});
  const std::string file = folder / "report.pdf";
  ASSERT_EQ(form->WriteLabReport(file), std::nullopt);
  const std::string text = PdfText(file);
  for (const char* expected :
       {"実験レポート: pn接合半導体の温度依存性", "ΔEd1=Ec-Ed1= 39 [meV]", "Nd1= 2.0e15 [cm^-3]",
        "ΔEa1=Ea1-Ev= 45 [meV]", "Na1= 1e11 [cm^-3]", "モデル: 固定モデル", "固定モデル (プログラムの定数)",
        "8.617E-5", "4.83E15", "フェルミ準位Ef", "電子密度ｎ", "正孔密度ｐ", "バンド図", "電離率",
        "計算結果"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected;
  // Every kanji as itself, not as the Kangxi radical that shares its glyph (子 of 電子, not ⼦).
  const std::optional<char32_t> radical = FirstRadical(text);
  EXPECT_FALSE(radical) << "U+" << std::hex << static_cast<unsigned>(radical.value_or(0));
  // Program, version and today's date.
  EXPECT_NE(text.find("pnjunction " PNJ_VERSION), std::string::npos);
  EXPECT_NE(text.find(QDate::currentDate().toString(Qt::ISODate).toStdString()), std::string::npos);
  // The charts carry real text: their axis titles and labels. (In the window's CJK font a few digits,
  // the 3 of "cm^-3" and the 1 of "[1/K]" after Japanese, do not extract; the report's own text is set
  // in DejaVu Sans to avoid that.)
  for (const char* expected :
       {"Ef(T)[eV]", "1000/T [1/K]", "1.0e+16", "エネルギー [eV]", "電離率 [%]", "温度 T [K]"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected;
  // The regime caption as the band-diagram page shows it.
  const std::string caption = Parts(*form).physicsPages->bandCaption->text().toStdString();
  ASSERT_FALSE(caption.empty());
  EXPECT_NE(text.find(caption), std::string::npos) << caption;
  // Every row of the grid, its T, Ef, n and p as the grid prints them, on one line in that order.
  const std::vector<std::string> lines = Lines(text);
  const TResultTable& table = form->ResultTable();
  for (int row = 1; row <= 100; ++row) {
    bool found = false;
    for (const std::string& line : lines) {
      std::size_t at = 0;
      bool inOrder = line.rfind(table.GetCell(0, row) + " ", 0) == 0;
      for (int column = 1; column <= 3 && inOrder; ++column) {
        at = line.find(" " + table.GetCell(column, row), at);
        inOrder = at != std::string::npos;
      }
      if (inOrder) found = true;
    }
    EXPECT_TRUE(found) << "row " << row << ": " << table.GetCell(0, row) << " " << table.GetCell(1, row);
  }
}

TEST_F(LabReportTest, VectorOnlyEveryFontEmbeddedAndOnePagePerPart) {
  Calculate({"39", "1e16", "45", "1e11"});
  struct TCase {
    TReportPaper paper;
    const char* sizeName;
  } cases[] = {{TReportPaper::A4, "(A4)"}, {TReportPaper::Letter, "(letter)"}};
  for (const TCase& c : cases) {
    const std::string file = folder / (std::string(c.sizeName) + ".pdf");
    ASSERT_EQ(form->WriteLabReport(file, c.paper), std::nullopt);
    EXPECT_NE(PdfInfo(file, "Page size").find(c.sizeName), std::string::npos) << PdfInfo(file, "Page size");
    // The title block, the five charts two to a page, the 100 rows over two pages.
    EXPECT_EQ(PdfInfo(file, "Pages"), "6") << c.sizeName;
    // pdfimages lists its two header lines and one line per raster image.
    const std::vector<std::string> images =
        Lines(RunProgram(PNJ_PDFIMAGES, {"-list", QString::fromStdString(file)}).out);
    EXPECT_EQ(images.size(), 2u) << c.sizeName << ": raster images in the report";
    const std::vector<std::string> fonts =
        Lines(RunProgram(PNJ_PDFFONTS, {QString::fromStdString(file)}).out);
    ASSERT_GE(fonts.size(), 3u);
    const std::size_t emb = fonts[0].find(" emb ") + 1;
    bool japanese = false;
    for (std::size_t i = 2; i < fonts.size(); ++i) {
      EXPECT_EQ(fonts[i].substr(emb, 3), "yes") << fonts[i];
      japanese = japanese || fonts[i].find("CJK") != std::string::npos;
    }
    EXPECT_TRUE(japanese) << "no Japanese font embedded";
    // Page numbers.
    const std::string text = PdfText(file);
    for (int page = 1; page <= 6; ++page) EXPECT_TRUE(HasPageNumber(text, page, 6)) << page;
  }
}

TEST_F(LabReportTest, SpeaksTheWindowsLanguage) {
  QTranslator english;
  ASSERT_TRUE(LoadEnglishTranslation(english));
  UseWindowLanguage(TLanguage::English, english);
  Open();
  Calculate({"39", "1e16", "45", "1e11"});
  const std::string file = folder / "english.pdf";
  const auto failure = form->WriteLabReport(file);
  const std::string text = PdfText(file);
  const std::string caption = Parts(*form).physicsPages->bandCaption->text().toStdString();
  form.reset();
  UseWindowLanguage(TLanguage::Japanese, english);
  ASSERT_EQ(failure, std::nullopt);
  for (const std::string& expected :
       {std::string("Lab report: temperature dependence"), std::string("Inputs"),
        std::string("Fixed model (the program's constants)"), std::string("Boltzmann constant"),
        std::string("Regimes and notes"), std::string("Fermi level Ef"), caption})
    EXPECT_NE(text.find(expected), std::string::npos) << expected;
  for (const char* japanese : {"実験レポート", "入力", "出典"})
    EXPECT_EQ(text.find(japanese), std::string::npos) << japanese;
}

TEST_F(LabReportTest, AnEarlyStopIsNotedAndItsRowsListed) {
  // A store overflow ends the sweep after 49 rows (the command line's golden case store_overflow_mid_sweep).
  Calculate({"39", "-1.5e308", "660", "1.5e308"});
  ASSERT_TRUE(form->Workspace().Shown());
  ASSERT_TRUE(form->Workspace().Shown()->endedBy);
  const std::string file = folder / "ended.pdf";
  ASSERT_EQ(form->WriteLabReport(file), std::nullopt);
  const std::string text = PdfText(file);
  for (const char* expected :
       {"浮動小数点数のオーバーフロー", "exp: OVERFLOW error", "二分法が許容誤差に達しませんでした"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected;
  EXPECT_NE(text.find("\n490 "), std::string::npos);
  EXPECT_EQ(text.find("\n500 "), std::string::npos);
}

TEST_F(LabReportTest, MenusAskForTheNameAndAreOffWithoutACalculation) {
  EXPECT_FALSE(Parts(*form).resultGrid->SaveReportAction()->isEnabled());
  EXPECT_FALSE(Parts(*form).physicsPages->saveReportAction->isEnabled());
  Calculate({"39", "1e16", "45", "1e11"});
  EXPECT_TRUE(Parts(*form).resultGrid->SaveReportAction()->isEnabled());
  EXPECT_TRUE(Parts(*form).physicsPages->saveReportAction->isEnabled());
  const std::string first = folder / "grid.pdf";
  const std::string second = folder / "list.pdf";
  dialogs.fileAnswers = {first, second};
  dialogs.paperAnswers = {TReportPaper::Letter, TReportPaper::A4};
  Parts(*form).resultGrid->SaveReportAction()->trigger();
  Parts(*form).physicsPages->saveReportAction->trigger();
  EXPECT_NE(PdfInfo(first, "Page size").find("(letter)"), std::string::npos);
  EXPECT_NE(PdfInfo(second, "Page size").find("(A4)"), std::string::npos);
  // The second dialog opens with the name and the paper chosen in the first.
  ASSERT_EQ(dialogs.askedWith.size(), 2u);
  EXPECT_EQ(dialogs.askedWith[1], first);
  const std::vector<TReportPaper> papers{TReportPaper::A4, TReportPaper::Letter};
  EXPECT_EQ(dialogs.reportPapersAskedWith, papers);
  form->clearResults();
  EXPECT_FALSE(Parts(*form).resultGrid->SaveReportAction()->isEnabled());
  EXPECT_FALSE(Parts(*form).physicsPages->saveReportAction->isEnabled());
}

TEST_F(LabReportTest, AFailedWriteLeavesNoPartialFileAndAnExistingOneUntouched) {
  Calculate({"39", "1e16", "45", "1e11"});
  // The folder named is a file.
  const std::string notAFolder = folder / "plain";
  std::ofstream(notAFolder) << "x";
  const auto failure = form->WriteLabReport(notAFolder + "/report.pdf");
  ASSERT_TRUE(failure);
  EXPECT_NE(failure->find("レポートを保存できませんでした"), std::string::npos) << *failure;
  EXPECT_FALSE(std::filesystem::exists(notAFolder + "/report.pdf"));
  ASSERT_EQ(dialogs.errors.size(), 0u);

  // The disk fills in the middle of writing: the program runs under a file size limit of 8 KiB, far
  // below the report's size, with the limit's signal ignored so the write itself fails.
  const std::string existing = folder / "existing.pdf";
  std::ofstream(existing) << "the report before";
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  const TProcessRun run = RunProgram("/bin/sh",
                                     {"-c", "trap '' XFSZ; ulimit -f 8; exec \"$0\" --report \"$1\"",
                                      test::kProgramPath, QString::fromStdString(existing)},
                                     environment);
  EXPECT_EQ(run.exitStatus, 1) << run.err;
  EXPECT_NE(run.err.find("レポートを保存できませんでした"), std::string::npos) << run.err;
  EXPECT_EQ(ReadFile(existing), "the report before");
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path())) ++files;
  EXPECT_EQ(files, 2u) << "a partial file was left beside the target";
}

// The part after the table that the fit of measured data fills: absent without one, on pages of its own
// with one.
TEST(LabReportSectionTest, AFitSectionFollowsTheTableOnlyWhenThereIsOne) {
  SKIP_WITHOUT_POPPLER();
  TTempFolder folder;
  TLabReportSource source;
  source.texts = {"39", "1e16", "45", "1e11"};
  source.calculation = Calculate(TDopingInput{39, 1e16, 45, 1e11});
  source.date = QDate(2026, 1, 2);
  const std::string without = folder / "without.pdf";
  ASSERT_EQ(SaveLabReport(source, without), std::nullopt);
  source.fit = TReportSection{QStringLiteral("Fit of the measured n"),
                              {QStringLiteral("ΔEd1 = 44.1 ± 0.7 meV"), QStringLiteral("χ²/dof = 1.03")},
                              {},
                              {{QStringLiteral("T [K]"), QStringLiteral("n [cm^-3]")},
                               {QStringLiteral("77"), QStringLiteral("2.5E15")}},
                              {}};
  const std::string with = folder / "with.pdf";
  ASSERT_EQ(SaveLabReport(source, with), std::nullopt);
  // No charts given: the title page, the charts' heading page, the table's two pages; the fit one more.
  EXPECT_EQ(PdfInfo(without, "Pages"), "4");
  EXPECT_EQ(PdfInfo(with, "Pages"), "5");
  const std::string text = PdfText(with);
  for (const char* expected : {"Fit of the measured n", "ΔEd1 = 44.1 ± 0.7 meV", "χ²/dof = 1.03", "2.5E15"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected;
  EXPECT_EQ(PdfText(without).find("Fit of the measured n"), std::string::npos);
  EXPECT_NE(text.find("2026-01-02"), std::string::npos);
}

// Where the model stops holding: 1e19 cm^-3 donors in silicon lie past its Mott density (3.74e18 cm^-3,
// Mott's criterion N^(1/3) a_B = 0.26 with the donor's Bohr radius) and make Ef degenerate at low T.
TEST(LabReportSectionTest, NotesSayWhereTheModelStopsHolding) {
  SKIP_WITHOUT_POPPLER();
  TTempFolder folder;
  TLabReportSource source;
  source.texts = {"45", "1e19", "45", "1e11"};
  source.calculation = Calculate(TDopingInput{45, 1e19, 45, 1e11}, *FindModelPreset("si"));
  source.notes = ReportNotes(source.calculation);
  const std::string file = folder / "mott.pdf";
  ASSERT_EQ(SaveLabReport(source, file), std::nullopt);
  const std::string text = PdfText(file);
  for (const char* expected : {"モット密度", "縮退領域", "フェルミ・ディラック統計が必要です"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected;
}

TEST(HeadlessReportTest, WritesTheReportOrRefusesWithExitStatus2) {
  SKIP_WITHOUT_POPPLER();
  TTempFolder folder;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove("QT_QPA_PLATFORM");  // the program sets it itself
  environment.remove("DISPLAY");
  environment.insert("LANG", "C.UTF-8");
  environment.remove("LANGUAGE");
  const std::string file = folder / "si.pdf";
  const TProcessRun run =
      RunProgram(test::kProgramPath,
                 {"--report", QString::fromStdString(file), "--nd", "3e15", "--material", "si"}, environment);
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  const std::string text = PdfText(file);
  for (const char* expected : {"Nd1= 3e15 [cm^-3]", "モデル: Si", "Varshni", "1.17", "636"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected;

  QProcessEnvironment english = environment;
  english.insert("LANGUAGE", "en");
  english.insert("LANG", "en_GB.UTF-8");
  const std::string englishFile = folder / "en.pdf";
  ASSERT_EQ(
      RunProgram(test::kProgramPath, {"--report=" + QString::fromStdString(englishFile)}, english).exitStatus,
      0);
  EXPECT_NE(PdfText(englishFile).find("Lab report"), std::string::npos);

  // A workspace: the report of its last calculation; a workspace that cannot be read writes nothing.
  const std::string workspace = folder / "kept.json";
  TWorkspaceDocument document;
  document.entries = {{{"39", "1e15", "45", "1e11"}, DefaultModel()},
                      {{"39", "5e15", "45", "1e11"}, DefaultModel()}};
  ASSERT_EQ(SaveWorkspaceFile(workspace, document), std::nullopt);
  const std::string fromWorkspace = folder / "workspace.pdf";
  const TProcessRun kept = RunProgram(
      test::kProgramPath,
      {"--report", QString::fromStdString(fromWorkspace), "--workspace", QString::fromStdString(workspace)},
      environment);
  ASSERT_EQ(kept.exitStatus, 0) << kept.err;
  const std::string workspaceText = PdfText(fromWorkspace);
  EXPECT_NE(workspaceText.find("Nd1= 5e15 [cm^-3]"), std::string::npos);
  // Its three charts drawn per calculation, as the window draws an opened workspace: the legend names them.
  for (const char* name : {"Nd1=1e15", "Nd1=5e15"})
    EXPECT_NE(workspaceText.find(name), std::string::npos) << name;
  // The calculation the grid showed at saving is the one reported.
  document.shown = 0;
  ASSERT_EQ(SaveWorkspaceFile(workspace, document), std::nullopt);
  ASSERT_EQ(RunProgram(test::kProgramPath,
                       {"--report", QString::fromStdString(fromWorkspace), "--workspace",
                        QString::fromStdString(workspace)},
                       environment)
                .exitStatus,
            0);
  EXPECT_NE(PdfText(fromWorkspace).find("Nd1= 1e15 [cm^-3]"), std::string::npos);
  const std::string unread = folder / "unread.pdf";
  const TProcessRun missing = RunProgram(
      test::kProgramPath,
      {"--report", QString::fromStdString(unread), "--workspace", "/nonexistent/kept.json"}, environment);
  EXPECT_EQ(missing.exitStatus, 1) << missing.err;
  EXPECT_FALSE(std::filesystem::exists(unread));

  struct TCase {
    QStringList arguments;
    const char* message;
  } cases[] = {
      {{"--ed", "abc"}, "'abc' は浮動小数点数ではありません"},
      {{"--paper", "a5"}, "--paper は a4 か letter です"},
      {{"--nd", "1e14:1e16:decade"}, "一つの計算"},
      {{"--frobnicate"}, "--frobnicate"},
      {{"--workspace", "kept.json", "--nd", "1e15"}, "--workspace"},
  };
  const std::string refused = folder / "refused.pdf";
  for (const TCase& c : cases) {
    const TProcessRun bad =
        RunProgram(test::kProgramPath, QStringList{"--report", QString::fromStdString(refused)} + c.arguments,
                   environment);
    EXPECT_EQ(bad.exitStatus, 2) << c.message;
    EXPECT_NE(bad.err.find(c.message), std::string::npos) << bad.err;
    EXPECT_NE(bad.err.find("使い方: pnjunction --report FILE"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(refused)) << c.message;
  }
  // Under an English locale the refusal and its usage are English.
  const TProcessRun bad =
      RunProgram(test::kProgramPath, {"--report", QString::fromStdString(refused), "--frobnicate"}, english);
  EXPECT_EQ(bad.exitStatus, 2);
  EXPECT_NE(bad.err.find("Usage: pnjunction --report FILE"), std::string::npos) << bad.err;
  EXPECT_EQ(bad.err.find("使い方"), std::string::npos) << bad.err;
}

}  // namespace
}  // namespace pnj
