// The lab report's part on measured data and their fit, and the report's language, read back with poppler.
#include <gtest/gtest.h>

#include <QtCore/QRegularExpression>
#include <QtCore/QTranslator>
#include <QtTest/QTest>

#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/results/results_test_support.h"
#include "tests/ui/build_paths.h"
#include "tests/ui/lab_report_fixture.h"
#include "tests/ui/main_window_parts.h"
#include "tests/ui/pdf_reading.h"
#include "tests/ui/scripted_dialogs.h"
#include "ui/pages/limit_notes.h"
#include "ui/pages/measurement_page.h"
#include "ui/pages/transport_fit_window.h"
#include "ui/report/pdf_text_map.h"
#include "ui/texts/fit_text.h"
#include "ui/window/application.h"
#include "ui/window/main_window.h"

namespace pnj {
namespace {

using testing::TTempFolder;

// The example Hall measurement: T, R_H and its uncertainty, 40 rows from 20 to 410 K.
std::string ExampleData() {
  return ReadFile(std::string(test::kSourceDir) + "/examples/hall_measurement.csv");
}

// Its data rows as (T, R_H) texts, as the file writes them.
std::vector<std::array<std::string, 2>> ExampleRows() {
  std::vector<std::array<std::string, 2>> rows;
  for (const std::string& line : Lines(ExampleData())) {
    if (line.empty() || line[0] == '#' || line[0] == 'T') continue;
    const std::size_t comma = line.find(',');
    rows.push_back({line.substr(0, comma), line.substr(comma + 1, line.find(',', comma + 1) - comma - 1)});
  }
  return rows;
}

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// Japanese script anywhere: kana, kanji, the radicals and half-width katakana.
bool HasJapanese(const std::string& text) {
  return QString::fromStdString(text).contains(
      QRegularExpression(QStringLiteral("[\\x{2E80}-\\x{2FDF}\\x{3040}-\\x{30FF}\\x{3400}-\\x{9FFF}"
                                        "\\x{F900}-\\x{FAFF}\\x{FF66}-\\x{FF9F}]")));
}

class LabReportFitTest : public LabReportFixture {
 protected:
  // Opens text as R_H with its uncertainty (or without, leaving out the third column) and fits the free
  // parameters (ed, nd, ea, na) from the inputs.
  void Fit(const std::string& text, std::array<bool, 4> free, bool weighted = true) {
    const std::string name = folder / "data.csv";
    std::ofstream(name, std::ios::binary) << text;
    dialogs.measuredAnswers.push_back(
        TMeasuredDataChoice{name, {0, 1, weighted ? 2 : -1}, TMeasuredQuantity::HallCoefficient, 1, {}, {}});
    Parts(*form).measurementPage->OpenMeasuredData();
    for (int k = 0; k < kFitParameterCount; ++k)
      Parts(*form).measurementPage->freeBoxes[k]->setChecked(k < 4 && free[k]);
    Parts(*form).measurementPage->Fit();
  }
  std::string Report(const std::string& name) {
    const std::string file = folder / name;
    EXPECT_EQ(form->WriteLabReport(file), std::nullopt);
    return file;
  }
};

TEST_F(LabReportFitTest, ValuesCorrelationsChiSquaredAndDataAsPrinted) {
  Calculate({"40", "5e15", "45", "1e15"});
  Fit(ExampleData(), {true, true, false, true});
  const TFitResult* fit = Parts(*form).measurementPage->LastFit();
  ASSERT_TRUE(fit);
  ASSERT_EQ(fit->status, TFitStatus::Fitted);
  const std::string file = Report("fit.pdf");
  const std::string text = PdfText(file);
  const std::vector<std::string> lines = Lines(text);
  ASSERT_NE(text.find("測定データとフィット"), std::string::npos);
  EXPECT_EQ(text.find("ばらつきから"), std::string::npos);  // weighted: σ from the given uncertainties

  // Each value ± σ and the χ²/dof line as the page shows them, below its lines naming the model; the
  // report says the fixed model's warning as the page does.
  const QStringList modelLines = FitModelLines(form->Workspace().Fit()->model, form->Workspace().Model());
  const QStringList shown = Parts(*form).measurementPage->fitLabel->text().split('\n', Qt::SkipEmptyParts);
  ASSERT_GE(shown.size(), modelLines.size() + 4);
  EXPECT_EQ(shown.mid(0, modelLines.size()), modelLines);
  for (const QString& line : modelLines.mid(1))
    EXPECT_NE(text.find(line.toStdString()), std::string::npos) << line.toStdString();
  for (const QString& line : shown.mid(modelLines.size(), 4))
    EXPECT_NE(text.find(line.toStdString()), std::string::npos) << line.toStdString();
  // χ²/dof from the residuals and the data's σ of ln R_H, not from the fit's own sum.
  double chiSquared = 0;
  const TMeasuredData& data = *form->Workspace().Measured();
  for (std::size_t i = 0; i < fit->usedPoints.size(); ++i) {
    const TMeasuredPoint& p = data.points[fit->usedPoints[i]];
    chiSquared += std::pow(fit->residuals[i] / (p.uncertainty / p.density), 2);
  }
  char reduced[32];
  std::snprintf(reduced, sizeof reduced, "χ²/dof = %.3g", chiSquared / (fit->usedPoints.size() - 3));
  EXPECT_NE(text.find(reduced), std::string::npos) << reduced;

  // The correlation matrix: a row per parameter, its name then its correlations in order.
  const std::vector<std::string> names{"ΔEd1", "Nd1", "Na1"};
  for (std::size_t i = 0; i < names.size(); ++i) {
    std::vector<std::string> wanted{names[i]};
    for (std::size_t j = 0; j < names.size(); ++j) {
      char cell[16];
      std::snprintf(cell, sizeof cell, "%+.2f", fit->correlations[i][j]);
      wanted.push_back(cell);
    }
    EXPECT_NE(
        std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return Words(l) == wanted; }),
        lines.end())
        << names[i];
  }
  EXPECT_LT(fit->correlations[0][2], -0.5);  // compensated data: ΔEd1 and Na1 trade against each other

  // Every data row: T and R_H as in the file (to the six digits it gives), on one line.
  const std::vector<std::array<std::string, 2>> rows = ExampleRows();
  ASSERT_EQ(rows.size(), 40u);
  for (const auto& [t, rh] : rows) {
    const bool found = std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
      const std::vector<std::string> w = Words(l);
      return w.size() == 5 && w[0] == t &&
             std::fabs(std::strtod(w[1].c_str(), nullptr) / std::stod(rh) - 1) < 5e-6;
    });
    EXPECT_TRUE(found) << t << " K " << rh;
  }

  // Vector only, fonts embedded, the fit and its data on two pages after the six of the calculation.
  EXPECT_EQ(Lines(RunProgram(PNJ_PDFIMAGES, {"-list", QString::fromStdString(file)}).out).size(), 2u);
  const std::vector<std::string> fonts = Lines(RunProgram(PNJ_PDFFONTS, {QString::fromStdString(file)}).out);
  const std::size_t emb = fonts[0].find(" emb ") + 1;
  for (std::size_t i = 2; i < fonts.size(); ++i) EXPECT_EQ(fonts[i].substr(emb, 3), "yes") << fonts[i];
  EXPECT_EQ(PdfInfo(file, "Pages"), "8");
  EXPECT_TRUE(HasPageNumber(text, 8, 8));
  // The chart's own text: its axis titles.
  for (const char* expected : {"log10 n [cm^-3]", "残差 ln"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected;
}

// "計算として保持" makes the fitted calculation the one the window shows last: the report's inputs and model
// are its, not those of the calculation shown before the fit.
TEST_F(LabReportFitTest, AfterKeepingAFitTheReportDescribesTheFittedCalculation) {
  form->Workspace().SetModel(*FindModelPreset("si"));
  Calculate({"40", "5e15", "45", "1e15"});
  Fit(ExampleData(), {true, true, false, true});
  ASSERT_EQ(Parts(*form).measurementPage->LastFit()->status, TFitStatus::Fitted);
  Parts(*form).measurementPage->KeepFit();
  const TKeptCalculation& kept = form->Workspace().Calculations().back();
  const std::string text = PdfText(Report("kept.pdf"));
  EXPECT_NE(text.find(kept.texts[0]), std::string::npos) << kept.texts[0];  // the fitted ΔEd1
  EXPECT_NE(text.find(kept.texts[1]), std::string::npos) << kept.texts[1];
  EXPECT_EQ(text.find("ΔEd1 40 meV"), std::string::npos);
}

// The transport data and their fit get a part of their own: the model, the values as the window prints
// them, where the mobility model stops holding, and the data.
TEST_F(LabReportFitTest, TheTransportFitHasItsOwnPart) {
  TTransportColumns columns;
  columns.resistiveKind = TResistiveColumn::Resistivity;
  columns.resistive = 1;
  columns.hallKind = THallColumn::HallCoefficient;
  columns.hall = 2;
  dialogs.measuredAnswers.push_back(TMeasuredDataChoice{
      std::string(test::kSourceDir) + "/tests/cli/transport/ge_plate_rho_rh.txt", {}, {}, 1, columns, {}});
  form->Workspace().SetModel(*FindModelPreset("ge"));
  Calculate({"11", "0", "11", "2e15"});
  Parts(*form).measurementPage->OpenMeasuredData();
  TTransportFitWindow* window = Parts(*form).measurementPage->TransportFit();
  ASSERT_TRUE(window && window->Data());
  window->Fit();
  ASSERT_EQ(window->LastFit()->status, TTransportFitStatus::Fitted) << window->fitLabel->text().toStdString();
  const std::string text = PdfText(Report("transport.pdf"));
  ASSERT_NE(text.find("輸送データとフィット"), std::string::npos);
  EXPECT_NE(text.find("モデル: Ge、ボルツマン統計"), std::string::npos);
  for (const QString& line : window->fitLabel->text().split('\n', Qt::SkipEmptyParts).mid(0, 3))
    EXPECT_NE(text.find(line.toStdString()), std::string::npos) << line.toStdString();
  EXPECT_NE(text.find("100〜300 K 以外の温度では移動度は外挿"), std::string::npos);
}

TEST_F(LabReportFitTest, UndeterminedParametersAreNamedWithTheHintNeverAsNumbers) {
  // All four free on five points of the freeze-out.
  std::string five;
  int taken = 0;
  for (const std::string& line : Lines(ExampleData())) {
    const bool row = !line.empty() && line[0] != '#' && line[0] != 'T';
    if (row && taken++ == 5) break;
    five += line + "\n";
  }
  Calculate({"40", "5e15", "45", "1e15"});
  Fit(five, {true, true, true, true});
  const TFitResult* fit = Parts(*form).measurementPage->LastFit();
  ASSERT_TRUE(fit);
  ASSERT_EQ(fit->status, TFitStatus::Undetermined);
  const std::string text = PdfText(Report("open.pdf"));
  const std::string section = text.substr(text.find("測定データとフィット"));
  EXPECT_NE(section.find("決まらないパラメータ"), std::string::npos);
  EXPECT_NE(section.find(FitHint(*fit, *form->Workspace().Measured())), std::string::npos)
      << FitHint(*fit, *form->Workspace().Measured());
  for (const char* absent : {"±", "χ²/dof", "相関行列"})
    EXPECT_EQ(section.find(absent), std::string::npos) << absent;
}

// Notes where the model stops holding, the fit section and the charts, all in English: not a kana or a
// kanji anywhere, and each note as the pages word it.
TEST_F(LabReportFitTest, AnEnglishReportHasNoJapaneseText) {
  QTranslator english;
  ASSERT_TRUE(LoadEnglishTranslation(english));
  UseWindowLanguage(TLanguage::English, english);
  Open();
  struct TCase {
    const char* name;
    TInputTexts texts;
    const char* preset;
    bool weighted;  // false: the data's uncertainties left out, σ from the scatter
  } cases[] = {
      {"past Mott, degenerate, Boltzmann", {"45", "1e19", "45", "1e11"}, "si", true},
      {"fixed model's early stops", {"39", "0", "45", "0"}, nullptr, false},
  };
  for (const TCase& c : cases) {
    form->SetModel(c.preset ? *FindModelPreset(c.preset) : DefaultModel());
    Calculate(c.texts);
    Fit(ExampleData(), {true, true, false, true}, c.weighted);
    ASSERT_EQ(Parts(*form).measurementPage->LastFit()->weighted, c.weighted) << c.name;
    const std::string text = PdfText(Report(std::string(c.preset ? c.preset : "default") + ".pdf"));
    const TLimitNotes notes = LimitNotes(*form->Workspace().Shown());
    ASSERT_FALSE(notes.all.isEmpty()) << c.name;
    for (const QString& note : notes.all.split('\n'))
      EXPECT_NE(text.find(note.toStdString()), std::string::npos) << c.name << ": " << note.toStdString();
    for (const char* expected :
         {"Regimes and notes", "Measured data and fit", "Free parameters: ΔEd1, Nd1, Na1"})
      EXPECT_NE(text.find(expected), std::string::npos) << c.name << ": " << expected;
    EXPECT_EQ(text.find("(uncertainties from the scatter)") != std::string::npos, !c.weighted) << c.name;
    EXPECT_FALSE(HasJapanese(text)) << c.name << ":\n" << text;
  }
  form.reset();
  UseWindowLanguage(TLanguage::Japanese, english);
}

TEST(HeadlessReportTest, MeasuredDataAndTheirFitOrRefusal) {
  SKIP_WITHOUT_POPPLER();
  TTempFolder folder;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove("QT_QPA_PLATFORM");
  environment.remove("DISPLAY");
  environment.insert("LANG", "C.UTF-8");
  environment.remove("LANGUAGE");
  const QString example = QString::fromUtf8(test::kSourceDir) + "/examples/hall_measurement.csv";
  const std::string file = folder / "fit.pdf";
  const TProcessRun run = RunProgram(test::kProgramPath,
                                     {"--report", QString::fromStdString(file), "--nd", "5e15", "--na",
                                      "1e15", "--data", example, "--column", "rh", "--fit", "ed,nd,na"},
                                     environment);
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  const std::string text = PdfText(file);
  for (const char* expected : {"測定データとフィット", "(R_H, 40 点), r_H = 1", "40 点を使用",
                               "固定したパラメータ: ΔEa1 = 45 meV, r_H = 1", "相関行列"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected;

  const std::string bad = folder / "bad.csv";
  std::ofstream(bad) << "T,n\n20,1e10\n30,abc\n40,1e12\n";
  struct TCase {
    QStringList arguments;
    int status;
    const char* message;
  } cases[] = {
      {{"--data", example, "--column", "rh"}, 2, "--data には --fit"},
      {{"--data", example, "--column", "rh", "--fit", "ed", "--slope", "50:100"}, 2, "--slope"},
      {{"--fit", "ed,nd"}, 2, "には --data FILE が必要です"},
      {{"--data", example, "--fit", "rh"}, 2, "--fit rh には --column rh が必要です"},
      {{"--data", QString::fromStdString(bad), "--fit", "ed"}, 2, "3 行 2 列"},
      {{"--data", "/nonexistent/data.csv", "--fit", "ed"}, 1, "/nonexistent/data.csv"},
  };
  const std::string refused = folder / "refused.pdf";
  for (const TCase& c : cases) {
    const TProcessRun r =
        RunProgram(test::kProgramPath, QStringList{"--report", QString::fromStdString(refused)} + c.arguments,
                   environment);
    EXPECT_EQ(r.exitStatus, c.status) << c.message << ": " << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(refused)) << c.message;
  }
}

// ToUnicode entries that name a radical name its ideograph instead, in place; nothing else moves.
TEST(PdfTextMap, RadicalsInTheTextMapsBecomeTheirIdeographs) {
  const QByteArray before =
      "<</Length 9>>stream\n<2F26> <2F47>\nendstream\n"  // not a text map
      "begincmap\n"
      "2 beginbfrange\n"
      "<0001> <0003> [<4F5C> <2F26> <2F47>]\n"  // 子 日
      "<2F06> <2F06> <2F06>\n"                  // one glyph: 二; the glyph number itself stays
      "<0010> <0011> <2F00>\n"                  // two glyphs from one code point: left alone
      "endbfrange\n"
      "4 beginbfchar\n"
      "<0020> <2F74>\n"  // 立
      "<0021> <2E9F>\n"  // ⺟ (radicals supplement) -> 母
      "<0022> <2E80>\n"  // no ideograph of its own
      "<0023> <2027>\n"  // the katakana middle dot's glyph
      "endbfchar\n"
      "endcmap\n";
  const QByteArray expected =
      "<</Length 9>>stream\n<2F26> <2F47>\nendstream\n"
      "begincmap\n"
      "2 beginbfrange\n"
      "<0001> <0003> [<4F5C> <5B50> <65E5>]\n"
      "<2F06> <2F06> <4E8C>\n"
      "<0010> <0011> <2F00>\n"
      "endbfrange\n"
      "4 beginbfchar\n"
      "<0020> <7ACB>\n"
      "<0021> <6BCD>\n"
      "<0022> <2E80>\n"
      "<0023> <30FB>\n"
      "endbfchar\n"
      "endcmap\n";
  QByteArray pdf = before;
  MapRadicalsToIdeographs(pdf);
  EXPECT_EQ(pdf.toStdString(), expected.toStdString());
}

}  // namespace
}  // namespace pnj
