// Families on the command line: each member checked against a single run of pnjunction-sweep with
// that value.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/cli/sweep_run.h"
#include "tests/results/csv_reader.h"
#include "tests/results/results_test_support.h"

namespace pnj {
namespace {

using testing::kCsvHeaderFields;
using testing::ReadBytes;
using testing::ReadCsv;
using testing::RunSweep;
using testing::TCsvRecords;
using testing::TRun;
using testing::TTempFolder;

// The arguments with option's value replaced.
std::vector<std::string> With(std::vector<std::string> arguments, const std::string& option,
                              const std::string& value) {
  for (std::size_t i = 0; i + 1 < arguments.size(); ++i) {
    if (arguments[i] == option) arguments[i + 1] = value;
  }
  return arguments;
}

struct TFamilyCase {
  std::vector<std::string> arguments;  // the family
  std::string option;                  // the varied one
  std::vector<std::string> values;     // its values, as the family should read them
  std::vector<std::string> headings;   // each table's line above it
};

const std::vector<TFamilyCase>& FamilyCases() {
  static const std::vector<TFamilyCase> cases = {
      {{"--ed", "39", "--nd", "1e14:1e16:decade", "--ea", "45", "--na", "1e11"},
       "--nd",
       {"1e14", "1e15", "1e16"},
       {"# ΔEd1=39 meV, Nd1=1e14, ΔEa1=45 meV, Na1=1e11", "# ΔEd1=39 meV, Nd1=1e15, ΔEa1=45 meV, Na1=1e11",
        "# ΔEd1=39 meV, Nd1=1e16, ΔEa1=45 meV, Na1=1e11"}},
      {{"--ed", "30, 40.5", "--nd", "2e15", "--material", "si"},
       "--ed",
       {"30", "40.5"},
       {"# ΔEd1=30 meV, Nd1=2e15, ΔEa1=45 meV, Na1=1e11",
        "# ΔEd1=40.5 meV, Nd1=2e15, ΔEa1=45 meV, Na1=1e11"}},
      {{"--ea", "0:0.2:0.1", "--na", "1e13"},
       "--ea",
       {"0", "0.1", "0.2"},
       {"# ΔEd1=39 meV, Nd1=1e16, ΔEa1=0 meV, Na1=1e13", "# ΔEd1=39 meV, Nd1=1e16, ΔEa1=0.1 meV, Na1=1e13",
        "# ΔEd1=39 meV, Nd1=1e16, ΔEa1=0.2 meV, Na1=1e13"}},
      {{"--na", "1e11,1e12"},
       "--na",
       {"1e11", "1e12"},
       {"# ΔEd1=39 meV, Nd1=1e16, ΔEa1=45 meV, Na1=1e11", "# ΔEd1=39 meV, Nd1=1e16, ΔEa1=45 meV, Na1=1e12"}},
  };
  return cases;
}

TEST(SweepFamily, EachTableIsTheSingleRunsUnderItsInputs) {
  for (const TFamilyCase& c : FamilyCases()) {
    SCOPED_TRACE(c.option + " " + c.values.front());
    std::string expected;
    for (std::size_t k = 0; k < c.values.size(); ++k) {
      const TRun single = RunSweep(With(c.arguments, c.option, c.values[k]));
      ASSERT_EQ(single.exitStatus, 0);
      if (k > 0) expected += "\n";
      expected += c.headings[k] + "\n" + single.out;
    }
    const TRun family = RunSweep(c.arguments);
    EXPECT_EQ(family.exitStatus, 0);
    EXPECT_EQ(family.err, "");
    EXPECT_EQ(family.out, expected);
  }
}

// Range errors of one member are reported under its inputs; the tables stay those of the single runs.
TEST(SweepFamily, AMembersReportIsHeadedByItsInputs) {
  const std::vector<std::string> arguments = {"--ed", "39, 5000", "--nd", "1e16"};
  const TRun quiet = RunSweep(With(arguments, "--ed", "39"));
  const TRun noisy = RunSweep(With(arguments, "--ed", "5000"));
  ASSERT_EQ(quiet.err, "");
  ASSERT_NE(noisy.err, "");
  const TRun family = RunSweep(arguments);
  EXPECT_EQ(family.exitStatus, 0);
  EXPECT_EQ(family.err, "# ΔEd1=5000 meV, Nd1=1e16, ΔEa1=45 meV, Na1=1e11\n" + noisy.err);
  EXPECT_EQ(family.out, "# ΔEd1=39 meV, Nd1=1e16, ΔEa1=45 meV, Na1=1e11\n" + quiet.out +
                            "\n# ΔEd1=5000 meV, Nd1=1e16, ΔEa1=45 meV, Na1=1e11\n" + noisy.out);
}

// A solver error ends the family at its value: that table as far as the single run prints it, the
// single run's messages, exit 3, and nothing of the values after it.
TEST(SweepFamily, ASolverErrorEndsTheFamilyAtItsValue) {
  const std::vector<std::string> arguments = {"--ed", "39",  "--nd", "1e16,-1.5e308,1e17",
                                              "--ea", "700", "--na", "1.5e308"};
  const TRun first = RunSweep(With(arguments, "--nd", "1e16"));
  const TRun failing = RunSweep(With(arguments, "--nd", "-1.5e308"));
  ASSERT_EQ(first.exitStatus, 0);
  ASSERT_EQ(failing.exitStatus, 3);
  const std::string failingLine = "# ΔEd1=39 meV, Nd1=-1.5e308, ΔEa1=700 meV, Na1=1.5e308\n";
  for (const std::string format : {"table", "csv", "json"}) {
    SCOPED_TRACE(format);
    std::vector<std::string> withFormat = arguments;
    withFormat.insert(withFormat.end(), {"--format", format});
    const TRun family = RunSweep(withFormat);
    EXPECT_EQ(family.exitStatus, 3);
    const std::string firstReport =
        first.err.empty() ? "" : "# ΔEd1=39 meV, Nd1=1e16, ΔEa1=700 meV, Na1=1.5e308\n" + first.err;
    EXPECT_EQ(family.err, firstReport + failingLine + failing.err);
    if (format == "table") {
      EXPECT_EQ(family.out, "# ΔEd1=39 meV, Nd1=1e16, ΔEa1=700 meV, Na1=1.5e308\n" + first.out + "\n" +
                                failingLine + failing.out);
    } else if (format == "json") {
      const nlohmann::json document = nlohmann::json::parse(family.out);
      ASSERT_EQ(document.at("calculations").size(), 2u);
      EXPECT_EQ(document["calculations"][1]["report"]["ended_by"]["code"], "Overflow");
    }
  }
}

// The varied input's column first, its value in every row, the rest each single run's CSV row by row.
TEST(SweepFamily, CsvLeadsEveryRowWithTheVariedValue) {
  const char* const columns[] = {"Nd1_cm-3", "Ed1_meV", "Ea1_meV", "Na1_cm-3"};
  const double numbers[][3] = {{1e14, 1e15, 1e16}, {30, 40.5, 0}, {0, 0.1, 0.2}, {1e11, 1e12, 0}};
  for (std::size_t n = 0; n < FamilyCases().size(); ++n) {
    const TFamilyCase& c = FamilyCases()[n];
    SCOPED_TRACE(c.option);
    std::vector<std::string> arguments = c.arguments;
    arguments.insert(arguments.end(), {"--format", "csv"});
    const TRun family = RunSweep(arguments);
    ASSERT_EQ(family.exitStatus, 0);
    const TCsvRecords records = ReadCsv(family.out);
    std::vector<std::string> header = {columns[n]};
    header.insert(header.end(), kCsvHeaderFields.begin(), kCsvHeaderFields.end());
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records[0], header);
    std::size_t at = 1;
    for (std::size_t k = 0; k < c.values.size(); ++k) {
      const TCsvRecords single = ReadCsv(RunSweep(With(arguments, c.option, c.values[k])).out);
      for (std::size_t row = 1; row < single.size(); ++row, ++at) {
        ASSERT_LT(at, records.size());
        ASSERT_EQ(records[at].size(), single[row].size() + 1);
        EXPECT_TRUE(testing::SameDouble(numbers[n][k], testing::ReadDouble(records[at][0])))
            << records[at][0];
        EXPECT_EQ(std::vector<std::string>(records[at].begin() + 1, records[at].end()), single[row]);
      }
    }
    EXPECT_EQ(at, records.size());
  }
}

// One calculation per value, each the single run's only calculation; --output writes the same.
TEST(SweepFamily, JsonHoldsOneCalculationPerValue) {
  const TTempFolder folder;
  for (const TFamilyCase& c : FamilyCases()) {
    SCOPED_TRACE(c.option);
    std::vector<std::string> arguments = c.arguments;
    arguments.insert(arguments.end(), {"--format", "json"});
    const TRun family = RunSweep(arguments);
    ASSERT_EQ(family.exitStatus, 0);
    const nlohmann::json calculations = nlohmann::json::parse(family.out).at("calculations");
    ASSERT_EQ(calculations.size(), c.values.size());
    for (std::size_t k = 0; k < c.values.size(); ++k) {
      const nlohmann::json single =
          nlohmann::json::parse(RunSweep(With(arguments, c.option, c.values[k])).out);
      EXPECT_EQ(calculations[k], single.at("calculations").at(0)) << c.values[k];
    }
    arguments.insert(arguments.end(), {"--output", folder / "family.json"});
    const TRun saved = RunSweep(arguments);
    EXPECT_EQ(saved.exitStatus, 0);
    EXPECT_EQ(saved.out, "");
    EXPECT_EQ(ReadBytes(folder / "family.json"), family.out);
  }
}

// Usage errors calculate nothing and write nothing.
TEST(SweepFamily, InvalidFamiliesAreUsageErrors) {
  const TTempFolder folder;
  const std::string file = folder / "out.csv";
  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } cases[] = {
      {{"--nd", "1e14,1e15", "--ea", "40:50:5"},
       "複数の値をとれる入力は一つだけです（'--nd' と '--ea' の両方ではなく）"},
      {{"--nd", "1e14,1e15", "--output", file},
       "--format table での --output が保存するのは表一つで、ファミリーではありません; --format csv か json "
       "を使ってください"},
      {{"--format", "csv", "--nd", "1e18:1e14:decade", "--output", file},
       "オプション '--nd' の範囲の終わりが始まりより小さくなっています"},
      {{"--ed", "10:50:0"}, "オプション '--ed' の刻みは 0 より大きくなければなりません（'0' ではなく）"},
      {{"--na", "1e11,x"}, "オプション '--na' には数値が必要です（'x' ではなく）"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const TRun run = RunSweep(c.arguments, testing::kCLocale);
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("pnjunction-sweep: " + c.message + "\n使い方: ", 0), 0u) << run.err;
  }
  EXPECT_EQ(TTempFolder::Names(folder.Path()), std::set<std::string>{});
}

}  // namespace
}  // namespace pnj
