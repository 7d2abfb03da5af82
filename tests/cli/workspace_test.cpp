// pnjunction-sweep --workspace: each calculation of the file checked against a single run of
// pnjunction-sweep with its inputs and model options.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/calculation_names.h"
#include "core/messages.h"
#include "options/sweep_options.h"
#include "tests/cli/sweep_run.h"
#include "tests/results/csv_reader.h"
#include "tests/results/results_test_support.h"
#include "workspace/workspace_file.h"

namespace pnj {
namespace {

using testing::kCsvHeaderFields;
using testing::ReadBytes;
using testing::ReadCsv;
using testing::RunSweep;
using testing::TCsvRecords;
using testing::TRun;
using testing::TTempFolder;
using testing::WriteBytes;

// One calculation: its texts in the file, and the single run's arguments that make it.
struct TEntry {
  TInputTexts texts;
  std::vector<std::string> single;
};

struct TDocumentCase {
  const char* what;
  char decimalSymbol;
  std::vector<TEntry> entries;
};

std::vector<std::string> InputArguments(const TInputTexts& texts) {
  return {"--ed", texts[0], "--nd", texts[1], "--ea", texts[2], "--na", texts[3]};
}

std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The model the single run's model options give, so that the file holds the very same numbers.
TModel ModelOf(const TEntry& entry) {
  const TOptionsParse parse = ParseSweepOptions(entry.single);
  EXPECT_EQ(parse.error, "");
  return parse.options.model;
}

const std::vector<TDocumentCase>& DocumentCases() {
  static const std::vector<TDocumentCase> cases = {
      {"mixed models",
       '.',
       {{{"39", "1e16", "45", "1e11"}, InputArguments({"39", "1e16", "45", "1e11"})},
        {{"45", "1e14", "45", "1e16"},
         Joined(InputArguments({"45", "1e14", "45", "1e16"}),
                {"--material", "si", "--statistics", "fermi-dirac"})},
        {{"30", "2e15", "54", "1e13"},
         Joined(InputArguments({"30", "2e15", "54", "1e13"}),
                {"--eg0", "1.4242", "--alpha", "5.405e-4", "--beta", "204", "--me", "0.0632", "--mh", "0.5",
                 "--gd", "2", "--ga", "4", "--statistics", "fermi-dirac"})},
        {{"5000", "-1e16", "45", "1e11"}, InputArguments({"5000", "-1e16", "45", "1e11"})},
        {{"1300", "1e16", "45", "1e11"},
         Joined(InputArguments({"1300", "1e16", "45", "1e11"}), {"--material", "ge"})},
        {{" 39", "1e16", "45", "1e11"},
         Joined(InputArguments({" 39", "1e16", "45", "1e11"}), {"--material", "gaas"})}}},
      {"decimal comma",
       ',',
       {{{"39,5", "1e16", "45", "1e11"}, InputArguments({"39.5", "1e16", "45", "1e11"})},
        {{"39", "1,5e15", "45", "1e11"},
         Joined(InputArguments({"39", "1.5e15", "45", "1e11"}), {"--material", "si"})}}},
  };
  return cases;
}

std::string WriteDocument(const TTempFolder& folder, const TDocumentCase& c) {
  TWorkspaceDocument document{c.decimalSymbol, {}};
  for (const TEntry& entry : c.entries) document.entries.push_back({entry.texts, ModelOf(entry)});
  const std::string path = folder / "workspace.json";
  WriteBytes(path, WorkspaceJson(document));
  return path;
}

std::vector<std::string> WithFormat(std::vector<std::string> arguments, const std::string& format) {
  arguments.insert(arguments.end(), {"--format", format});
  return arguments;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  return text.replace(text.find(from), from.size(), to);
}

std::string Heading(const TInputTexts& texts) {
  return "# " + CalculationCaption({texts, {}}) + "\n";
}

// An entry's texts as the command line reads and prints them: with its ".", whatever the file's symbol.
TInputTexts CommandLineTexts(const TDocumentCase& c, std::size_t k) {
  TInputTexts texts = c.entries[k].texts;
  for (std::string& text : texts) std::replace(text.begin(), text.end(), c.decimalSymbol, '.');
  return texts;
}

TEST(SweepWorkspace, EachTableIsTheSingleRunUnderItsInputs) {
  for (const TDocumentCase& c : DocumentCases()) {
    SCOPED_TRACE(c.what);
    const TTempFolder folder;
    const std::string path = WriteDocument(folder, c);
    std::string out;
    std::string err;
    for (std::size_t k = 0; k < c.entries.size(); ++k) {
      const TRun single = RunSweep(c.entries[k].single);
      ASSERT_EQ(single.exitStatus, 0);
      if (k > 0) out += "\n";
      out += Heading(CommandLineTexts(c, k)) + single.out;
      if (!single.err.empty()) err += Heading(CommandLineTexts(c, k)) + single.err;
    }
    const TRun workspace = RunSweep({"--workspace", path});
    EXPECT_EQ(workspace.exitStatus, 0);
    EXPECT_EQ(workspace.out, out);
    EXPECT_EQ(workspace.err, err);
  }
}

// Which calculation, its inputs and its model lead every row; the rest is the single run's CSV row.
TEST(SweepWorkspace, CsvLeadsEveryRowWithTheCalculation) {
  for (const TDocumentCase& c : DocumentCases()) {
    SCOPED_TRACE(c.what);
    const TTempFolder folder;
    const TRun workspace = RunSweep(WithFormat({"--workspace", WriteDocument(folder, c)}, "csv"));
    ASSERT_EQ(workspace.exitStatus, 0);
    const TCsvRecords records = ReadCsv(workspace.out);
    std::vector<std::string> header = {"calculation", "Ed1_meV",  "Nd1_cm-3",  "Ea1_meV",
                                       "Na1_cm-3",    "material", "statistics"};
    const std::size_t leading = header.size();
    header.insert(header.end(), kCsvHeaderFields.begin(), kCsvHeaderFields.end());
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records[0], header);
    std::size_t at = 1;
    for (std::size_t k = 0; k < c.entries.size(); ++k) {
      const TEntry& entry = c.entries[k];
      const TModel model = ModelOf(entry);
      const TDopingInput input = ParseDopingInput(entry.texts, c.decimalSymbol).input;
      const TCsvRecords single = ReadCsv(RunSweep(WithFormat(entry.single, "csv")).out);
      for (std::size_t row = 1; row < single.size(); ++row, ++at) {
        ASSERT_LT(at, records.size());
        const std::vector<std::string>& record = records[at];
        ASSERT_EQ(record.size(), single[row].size() + leading);
        EXPECT_EQ(record[0], std::to_string(k + 1));
        EXPECT_TRUE(testing::SameDouble(input.donorDepthMeV, testing::ReadDouble(record[1])));
        EXPECT_TRUE(testing::SameDouble(input.donorDensity, testing::ReadDouble(record[2])));
        EXPECT_TRUE(testing::SameDouble(input.acceptorDepthMeV, testing::ReadDouble(record[3])));
        EXPECT_TRUE(testing::SameDouble(input.acceptorDensity, testing::ReadDouble(record[4])));
        EXPECT_EQ(record[5], model.material.key);
        EXPECT_EQ(record[6], StatisticsKey(model.statistics));
        EXPECT_EQ(std::vector<std::string>(record.begin() + leading, record.end()), single[row]);
      }
    }
    EXPECT_EQ(at, records.size());
  }
}

// One calculation per entry, each the single run's only one with the texts of the file (in the command
// line's "."); --output writes the same.
TEST(SweepWorkspace, JsonHoldsOneCalculationPerEntry) {
  for (const TDocumentCase& c : DocumentCases()) {
    SCOPED_TRACE(c.what);
    const TTempFolder folder;
    const std::vector<std::string> arguments = WithFormat({"--workspace", WriteDocument(folder, c)}, "json");
    const TRun workspace = RunSweep(arguments);
    ASSERT_EQ(workspace.exitStatus, 0);
    const nlohmann::ordered_json calculations =
        nlohmann::ordered_json::parse(workspace.out).at("calculations");
    ASSERT_EQ(calculations.size(), c.entries.size());
    for (std::size_t k = 0; k < c.entries.size(); ++k) {
      nlohmann::ordered_json single =
          nlohmann::ordered_json::parse(RunSweep(WithFormat(c.entries[k].single, "json")).out)
              .at("calculations")
              .at(0);
      std::size_t input = 0;
      for (auto& [key, value] : single["inputs"].items()) value["text"] = CommandLineTexts(c, k)[input++];
      EXPECT_EQ(calculations[k], single) << "calculation " << k + 1;
    }
    const TRun saved = RunSweep(Joined(arguments, {"--output", folder / "out.json"}));
    EXPECT_EQ(saved.exitStatus, 0);
    EXPECT_EQ(saved.out, "");
    EXPECT_EQ(ReadBytes(folder / "out.json"), workspace.out);
  }
}

// A solver error ends the workspace at its calculation, as it ends a family.
TEST(SweepWorkspace, ASolverErrorEndsItAtItsCalculation) {
  const TTempFolder folder;
  const TDocumentCase c{
      "solver error",
      '.',
      {{{"39", "1e16", "45", "1e11"}, InputArguments({"39", "1e16", "45", "1e11"})},
       {{"39", "-1.5e308", "660", "1.5e308"}, InputArguments({"39", "-1.5e308", "660", "1.5e308"})},
       {{"39", "1e17", "45", "1e11"}, InputArguments({"39", "1e17", "45", "1e11"})}}};
  const std::string path = WriteDocument(folder, c);
  const TRun first = RunSweep(c.entries[0].single);
  const TRun failing = RunSweep(c.entries[1].single);
  ASSERT_EQ(failing.exitStatus, 3);
  const TRun workspace = RunSweep({"--workspace", path});
  EXPECT_EQ(workspace.exitStatus, 3);
  EXPECT_EQ(workspace.out,
            Heading(c.entries[0].texts) + first.out + "\n" + Heading(c.entries[1].texts) + failing.out);
  EXPECT_EQ(workspace.err, Heading(c.entries[1].texts) + failing.err);
}

// A workspace without calculations: no table, the CSV header alone, no calculation object.
TEST(SweepWorkspace, AnEmptyWorkspacePrintsNoCalculation) {
  const TTempFolder folder;
  const std::string path = folder / "empty.json";
  WriteBytes(path, WorkspaceJson({'.', {}}));
  const struct {
    const char* format;
    std::string out;
  } cases[] = {
      {"table", ""},
      {"csv",
       "calculation,Ed1_meV,Nd1_cm-3,Ea1_meV,Na1_cm-3,material,statistics,T_K,inv_T_1000_per_K,Ef_eV,n_cm-3,"
       "p_cm-3,Nd1_plus_cm-3,Na1_minus_cm-3,Ec_eV,Ev_eV,Ei_eV,Eg_eV\n"},
      {"json", "{\n  \"calculations\": []\n}\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    const TRun run = RunSweep(WithFormat({"--workspace", path}, c.format));
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, "");
  }
}

// A file that is no workspace this program reads: its message, exit 1, nothing on standard output and
// nothing written.
TEST(SweepWorkspace, BadFilesPrintOnlyTheirMessage) {
  const TTempFolder folder;
  const std::string good = WorkspaceJson({'.', {{{"39", "1e16", "45", "1e11"}, DefaultModel()}}});
  const std::string badInput = folder / "bad_input.json";
  WriteBytes(badInput, Replaced(good, "\"1e16\"", "\"1e16x\""));
  const std::string newer = folder / "newer.json";
  WriteBytes(newer, Replaced(good, "\"version\": 1", "\"version\": 2"));
  const struct {
    std::string file;
    std::string message;
  } cases[] = {
      {badInput, "ワークスペースファイル '" + badInput + "' の計算 1 の Nd1 '1e16x' は数値として読めません"},
      {newer, "ワークスペースファイル '" + newer +
                  "' は新しい版 2 のワークスペースファイルです（読めるのは版 1 までです）"},
      {folder / "absent.json", "ファイルのオープンに失敗しました: " + folder / "absent.json"},
  };
  for (const auto& c : cases) {
    for (const std::string format : {"table", "csv", "json"}) {
      SCOPED_TRACE(c.file + " " + format);
      const TRun run = RunSweep(WithFormat({"--workspace", c.file}, format));
      EXPECT_EQ(run.exitStatus, 1);
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(run.err, c.message + "\n");
    }
    const TRun saved = RunSweep({"--workspace", c.file, "--format", "csv", "--output", folder / "out.csv"});
    EXPECT_EQ(saved.exitStatus, 1);
    EXPECT_FALSE(std::filesystem::exists(folder / "out.csv"));
  }
}

TEST(SweepWorkspace, OtherCalculationOptionsAreUsageErrors) {
  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } cases[] = {
      {{"--workspace", "w.json", "--nd", "1e15"},
       "--workspace には入力やモデルのオプションを付けられません: ファイルがそれを持っています"},
      {{"--material", "si", "--workspace", "w.json"},
       "--workspace には入力やモデルのオプションを付けられません: ファイルがそれを持っています"},
      {{"--workspace", "w.json", "--output", "out.txt"},
       "--format table での --output が保存するのは表一つで、ワークスペースではありません; --format csv か "
       "json を使ってください"},
      {{"--show", "r.txt", "--workspace", "w.json"}, "--show にはほかのオプションを付けられません"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const TRun run = RunSweep(c.arguments, testing::kCLocale);
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("pnjunction-sweep: " + c.message + "\n使い方: ", 0), 0u) << run.err;
  }
}

}  // namespace
}  // namespace pnj
