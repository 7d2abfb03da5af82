// Runs the built pnjunction-sweep and checks what it prints against the calculate command and the
// results file run in this process.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/calculation.h"
#include "core/messages.h"
#include "core/model_limits.h"
#include "core/number_text.h"
#include "options/sweep_options.h"
#include "results/csv_export.h"
#include "results/results_file.h"
#include "tests/cli/json_reader.h"
#include "tests/cli/sweep_run.h"
#include "tests/results/calculation_texts.h"
#include "tests/results/csv_reader.h"
#include "tests/results/results_test_support.h"

namespace pnj {
namespace {

using testing::ExpectCsvReadsBack;
using testing::ExpectJsonReadsBack;
using testing::ReadBytes;
using testing::RunSweep;
using testing::TableText;
using testing::TRun;
using testing::TTempFolder;
using testing::WriteBytes;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The calculate command in this process: the table it fills, and the calculation itself.
TResultTable CalculatedTable(const TInputTexts& inputs, TCalculation* calculation = nullptr) {
  const TParsedInput parsed = ParseDopingInput(inputs, '.');
  if (parsed.error) throw std::runtime_error("invalid input " + inputs[0]);
  const TCalculation made = Calculate(parsed.input);
  if (calculation) *calculation = made;
  TResultTable table;
  table.ShowCalculation(made, '.');
  return table;
}

TEST(PnjunctionSweep, DefaultsPrintTheTableOfTheCalculateCommand) {
  const TRun run = RunSweep({});
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.err, "");
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 101u);
  EXPECT_EQ(lines[0], "T[k]\tEf[eV]\tn[cm^-3]\tp[cm^-3]");
  EXPECT_EQ(lines[1], "10\t1.090869140625\t60.2342187411572\t0");
  EXPECT_EQ(run.out, TableText(CalculatedTable({"39", "1e16", "45", "1e11"})));
  EXPECT_EQ(RunSweep({"--ed", "39", "--nd=1e16", "--ea", "45", "--na", "1e11"}).out, run.out);
}

TEST(PnjunctionSweep, OptionsReachTheirInputFields) {
  const TRun run = RunSweep({"--na", "1e13", "--ea=50", "--nd", "2e15", "--ed", "40"});
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.out, TableText(CalculatedTable({"40", "2e15", "50", "1e13"})));
}

TEST(PnjunctionSweep, InvalidInputGivesTheErrorOfTheFirstInvalidFieldAndNothingElse) {
  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } cases[] = {
      {{"--ed", "abc"}, "'abc' は浮動小数点数ではありません"},
      {{"--na", "x", "--ed", "y"}, "'y' は浮動小数点数ではありません"},
      {{"--nd="}, "'' は浮動小数点数ではありません"},
      {{"--ea", " 1,5"}, "' 1,5' は浮動小数点数ではありません"},
      {{"--na", "1e400"}, "浮動小数点数のオーバーフロー"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments[0] + " " + c.arguments.back());
    const TRun run = RunSweep(c.arguments);
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(run.err, c.message + "\n");
    EXPECT_EQ(run.out, "");
  }
}

// Huge opposite densities: the residual overflows once the acceptor level starts to ionise.
TEST(PnjunctionSweep, SolverOverflowPrintsTheRowsBeforeItThenTheError) {
  const TInputTexts inputs = {"39", "-1.5e308", "700", "1.5e308"};
  TCalculation calculation;
  CalculatedTable(inputs, &calculation);
  ASSERT_TRUE(calculation.endedBy);
  const int rows = static_cast<int>(calculation.rows.size());
  ASSERT_GT(rows, 0);
  ASSERT_LT(rows, 100);

  const TRun run = RunSweep({"--nd", inputs[1], "--ea", inputs[2], "--na", inputs[3]});
  EXPECT_EQ(run.exitStatus, 3);
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(rows) + 1);
  EXPECT_EQ(lines[0], "T[k]\tEf[eV]\tn[cm^-3]\tp[cm^-3]");
  EXPECT_EQ(lines.back().rfind(FormatCellNumber(10.0 * rows, '.') + "\t", 0), 0u);
  ASSERT_FALSE(Lines(run.err).empty());
  EXPECT_EQ(Lines(run.err).back(), "浮動小数点数のオーバーフロー");
}

TEST(PnjunctionSweep, RangeErrorsAndUnconvergedTemperaturesGoToStandardError) {
  const TInputTexts deep = {"5000", "1e16", "45", "1e11"};
  TCalculation deepCalculation;
  CalculatedTable(deep, &deepCalculation);
  const TSweepReport& deepReport = deepCalculation.report;
  ASSERT_GT(deepReport.rangeErrors, 0);
  TRun run = RunSweep({"--ed", deep[0]});
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(Lines(run.out).size(), 101u);
  // Donors that never ionise leave the acceptors alone: their early stops at 10 and 20 K follow.
  ASSERT_EQ(deepReport.earlyStopTemperatures, (std::vector<double>{10, 20}));
  EXPECT_EQ(run.err, "exp: OVERFLOW error (" + std::to_string(deepReport.rangeErrors) + ")\n" +
                         EarlyStopMessage(deepReport.earlyStopTemperatures) + "\n");

  const TInputTexts dense = {"39", "1e22", "45", "1e21"};
  TCalculation denseCalculation;
  const TResultTable denseTable = CalculatedTable(dense, &denseCalculation);
  const TSweepReport& denseReport = denseCalculation.report;
  ASSERT_FALSE(denseReport.unconvergedTemperatures.empty());
  run = RunSweep({"--nd", dense[1], "--na", dense[3]});
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.out, TableText(denseTable));
  const std::vector<std::string> errors = Lines(run.err);
  // Then the limits: both densities past the Mott density, and the degenerate range.
  ASSERT_EQ(errors.size(), denseReport.unconvergedTemperatures.size() + 2);
  for (std::size_t i = 0; i < denseReport.unconvergedTemperatures.size(); ++i) {
    EXPECT_EQ(errors[i], "T = " + FormatCellNumber(denseReport.unconvergedTemperatures[i], '.') +
                             " K: 収束しませんでした（Ef は二分法の区間が縮まなくなった位置です）");
  }
  EXPECT_EQ(errors[errors.size() - 2], MottText(CheckMottDensity({39, 1e22, 45, 1e21}, DefaultModel()),
                                                {39, 1e22, 45, 1e21}, DefaultModel()));
  EXPECT_EQ(errors.back(), DegenerateCaption(DegenerateRanges(denseCalculation), TStatistics::Boltzmann));
}

TEST(PnjunctionSweep, OutputThenShowRoundTrip) {
  const TTempFolder folder;
  const std::string path = folder / "results.txt";
  const TRun saved = RunSweep({"--output", path});
  EXPECT_EQ(saved.exitStatus, 0);
  EXPECT_EQ(saved.out, "");
  EXPECT_EQ(saved.err, "");
  const std::string expectedFile = folder / "expected.txt";
  ASSERT_EQ(SaveResultsFile(CalculatedTable({"39", "1e16", "45", "1e11"}), expectedFile, '.'), std::nullopt);
  EXPECT_EQ(ReadBytes(path), ReadBytes(expectedFile));

  const TRun shown = RunSweep({"--show", path});
  EXPECT_EQ(shown.exitStatus, 0);
  EXPECT_EQ(shown.err, "");
  TResultTable loaded;
  ASSERT_EQ(LoadResultsFile(loaded, path, '.'), std::nullopt);
  EXPECT_EQ(shown.out, TableText(loaded));
  EXPECT_EQ(Lines(shown.out).at(1), "10\t1.09087\t60.2342\t0");
}

// CSV and JSON hold the calculation's doubles; standard error and the exit status are those of the
// table; --output writes the bytes that would be printed.
TEST(PnjunctionSweep, CsvAndJsonReadBackAndOutputWritesTheSameBytes) {
  const struct {
    TInputTexts inputs;
    int exitStatus;
  } cases[] = {
      {{"39", "1e16", "45", "1e11"}, 0},          // the defaults
      {{"5000", "-1e16", "45", "1e11"}, 0},       // range errors
      {{"39", "1e22", "45", "1e21"}, 0},          // unconverged temperatures
      {{"39", "-1.5e308", "660", "1.5e308"}, 3},  // EOverflow mid-way: the rows before it
  };
  const TTempFolder folder;
  for (const auto& c : cases) {
    TCalculation calculation;
    CalculatedTable(c.inputs, &calculation);
    const std::vector<std::string> inputs = {"--ed", c.inputs[0], "--nd", c.inputs[1],
                                             "--ea", c.inputs[2], "--na", c.inputs[3]};
    const TRun table = RunSweep(inputs);
    ASSERT_EQ(table.exitStatus, c.exitStatus);
    for (const std::string format : {"csv", "json"}) {
      SCOPED_TRACE(format + " " + c.inputs[0] + " " + c.inputs[1] + " " + c.inputs[2] + " " + c.inputs[3]);
      std::vector<std::string> arguments = inputs;
      arguments.insert(arguments.end(), {"--format", format});
      const TRun run = RunSweep(arguments);
      EXPECT_EQ(run.exitStatus, c.exitStatus);
      EXPECT_EQ(run.err, table.err);
      if (format == "csv") {
        ExpectCsvReadsBack(run.out, calculation);
      } else {
        const auto made = ExpectJsonReadsBack(run.out, calculation, c.inputs);
        if (c.exitStatus == 3) {
          EXPECT_EQ(made.at("report").at("ended_by").at("code"), "Overflow");
        }
      }

      const std::string path = folder / ("output." + format);
      arguments.insert(arguments.end(), {"--output", path});
      const TRun saved = RunSweep(arguments);
      EXPECT_EQ(saved.exitStatus, c.exitStatus);
      EXPECT_EQ(saved.out, "");
      EXPECT_EQ(saved.err, table.err);
      EXPECT_EQ(ReadBytes(path), run.out);
    }
  }
}

TEST(PnjunctionSweep, FormatTableChangesNothing) {
  const TTempFolder folder;
  const TRun plain = RunSweep({"--output", folder / "plain.txt"});
  const TRun table = RunSweep({"--format=table", "--output", folder / "table.txt"});
  EXPECT_EQ(table.exitStatus, plain.exitStatus);
  EXPECT_EQ(ReadBytes(folder / "table.txt"), ReadBytes(folder / "plain.txt"));
  EXPECT_EQ(RunSweep({"--format", "table"}).out, RunSweep({}).out);
  const TRun shown = RunSweep({"--show", folder / "plain.txt", "--format", "table"});
  EXPECT_EQ(shown.exitStatus, 0);
  EXPECT_EQ(shown.out, RunSweep({"--show", folder / "plain.txt"}).out);
}

TEST(PnjunctionSweep, FileErrorsLeaveNothingHalfWritten) {
  const TTempFolder folder;
  const std::string missing = folder / "missing/results.txt";
  const std::string shortFile = folder / "short.txt";
  WriteBytes(shortFile, "10 1.09 60 0\r\n20 abc\r\n");
  const std::string unwritten = folder / "unwritten.txt";
  const struct {
    std::vector<std::string> arguments;
    int exitStatus;
    std::string err;
  } cases[] = {
      {{"--output", missing}, 1, "ファイルのオープンに失敗しました: " + missing + "\n"},
      {{"--show", missing}, 1, "ファイルのオープンに失敗しました: " + missing + "\n"},
      {{"--show", folder.Path().string()},
       1,
       "ファイルのオープンに失敗しました（通常のファイルではありません）: " + folder.Path().string() + "\n"},
      {{"--show", shortFile},
       1,
       "結果ファイルを読み込めませんでした: 数値を 5 個読んだところで数値でないテキスト 'abc' "
       "がありました（400 個が必要です）\n"},
      {{"--ed", "abc", "--output", unwritten}, 2, "'abc' は浮動小数点数ではありません\n"},
      {{"--format", "csv", "--output", missing}, 1, "ファイルのオープンに失敗しました: " + missing + "\n"},
      {{"--format", "json", "--output", folder.Path().string()},
       1,
       "ファイルのオープンに失敗しました: " + folder.Path().string() + "\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments[0] + " " + c.arguments.back());
    const TRun run = RunSweep(c.arguments);
    EXPECT_EQ(run.exitStatus, c.exitStatus);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.out, "");
  }
  const TRun overflow =
      RunSweep({"--nd", "-1.5e308", "--ea", "700", "--na", "1.5e308", "--output", unwritten});
  EXPECT_EQ(overflow.exitStatus, 3);
  EXPECT_EQ(overflow.out, "");
  // A solver error outranks a file error: both are reported, the status is the solver's.
  for (const std::string format : {"table", "csv", "json"}) {
    SCOPED_TRACE(format);
    const TRun both = RunSweep(
        {"--nd", "-1.5e308", "--ea", "700", "--na", "1.5e308", "--format", format, "--output", missing});
    EXPECT_EQ(both.exitStatus, 3);
    EXPECT_EQ(both.out, "");
    const std::string openFailure =
        format == "table" ? "" : "ファイルのオープンに失敗しました: " + missing + "\n";
    const std::string ending = openFailure + "浮動小数点数のオーバーフロー\n";
    ASSERT_GE(both.err.size(), ending.size());
    EXPECT_EQ(both.err.substr(both.err.size() - ending.size()), ending);
  }
  EXPECT_EQ(TTempFolder::Names(folder.Path()), std::set<std::string>{"short.txt"});
}

TEST(PnjunctionSweep, HelpAndUsageErrors) {
  // Under an English locale the help is English throughout; under "C", Japanese.
  for (const char* locale : {testing::kEnglishLocale, testing::kCLocale}) {
    SCOPED_TRACE(locale);
    const bool english = locale == testing::kEnglishLocale;
    const TRun help = RunSweep({"--help"}, locale);
    EXPECT_EQ(help.exitStatus, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(help.out.rfind(english ? "Usage: pnjunction-sweep " : "使い方: pnjunction-sweep ", 0), 0u);
    for (const char* option : {"--ed", "--nd", "--ea", "--na", "--format", "--output", "--show", "--help"}) {
      EXPECT_NE(help.out.find(option), std::string::npos) << option;
    }
    EXPECT_NE(help.out.find(kCsvHeader), std::string::npos);
    EXPECT_EQ(RunSweep({"-h"}, locale).out, help.out);
    // Kana or kanji (U+3040 .. U+9FFF, UTF-8 lead bytes E3 .. E9) in none of the English lines.
    std::size_t kana = 0;
    for (std::size_t at = 0; at < help.out.size(); ++at) {
      const auto byte = static_cast<unsigned char>(help.out[at]);
      if (byte >= 0xE3 && byte <= 0xE9) ++kana;
      if (english) {
        ASSERT_EQ(kana, 0u) << help.out.substr(help.out.rfind('\n', at) + 1, 80);
      }
    }
    if (!english) {
      EXPECT_GT(kana, 1000u);
    }
  }

  const std::vector<std::string> wrong[] = {
      {"--bogus"},
      {"extra"},
      {"--ed"},
      {"--show", "x.txt", "--ed", "40"},
      {"--output", "x.txt", "--show", "y.txt"},
      {"--format", "xml"},
      {"--show", "x.txt", "--format", "json"},
  };
  for (const auto& arguments : wrong) {
    SCOPED_TRACE(arguments[0]);
    const TRun run = RunSweep(arguments);
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("使い方: pnjunction-sweep "), std::string::npos);
    EXPECT_NE(RunSweep(arguments, testing::kEnglishLocale).err.find("Usage: pnjunction-sweep "),
              std::string::npos);
  }
}

}  // namespace
}  // namespace pnj
