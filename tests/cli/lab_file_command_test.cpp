// pnjunction-sweep --data with a lab file as a student has it: its header and units rows, °C and mV, and
// --unit for a file that names no units; run as a child process.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/build_paths.h"
#include "tests/cli/sweep_run.h"

namespace pnj {
namespace {

using testing::RunSweep;
using testing::TRun;

// A p-type germanium plate's Hall voltage: "Tp/°C  UH/mV", 57 rows (make_ge_plate_hall_mv.py).
const std::string kLabFile = std::string(testing::kCliTestDir) + "/transport/ge_plate_hall_mv.txt";
const std::vector<std::string> kPlateAndFit = {"--thickness", "1e-3",      "--width", "10e-3",   "--length",
                                               "20e-3",       "--current", "30e-3",   "--field", "0.25",
                                               "--material",  "ge",        "--nd",    "0",       "--ea",
                                               "11",          "--na",      "1e15",    "--fit",   "na,rh,mun"};

std::vector<std::string> With(std::vector<std::string> head, const std::vector<std::string>& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

// The rows of numbers after the units row, as two columns.
std::vector<std::pair<double, double>> Rows(const std::string& path) {
  std::ifstream file(path);
  std::vector<std::pair<double, double>> rows;
  std::string line;
  while (std::getline(file, line)) {
    std::istringstream cells(line);
    double t = 0, u = 0;
    if (cells >> t >> u) rows.emplace_back(t, u);
  }
  return rows;
}

// Where the measured voltage changes sign, by the straight line between the rows around it, in K.
double MeasuredReversal(const std::vector<std::pair<double, double>>& rows) {
  for (std::size_t k = 1; k < rows.size(); ++k) {
    const auto [t1, u1] = rows[k - 1];
    const auto [t2, u2] = rows[k];
    if (u1 > 0 && u2 <= 0) return t1 + (t2 - t1) * u1 / (u1 - u2) + 273.15;
  }
  return NAN;
}

double PrintedReversal(const std::string& out) {
  const std::string mark = "# R_H of the fitted model changes sign at ";
  const std::size_t at = out.find(mark);
  return at == std::string::npos ? NAN : std::stod(out.substr(at + mark.size()));
}

// The README's command for this file, as a student copies it: it must fit, not end at the bounds.
TEST(LabFileCommand, TheReadmesRecipeFits) {
  std::ifstream readme(std::string(testing::kCliTestDir) + "/../../README.md");
  const std::string start = "    pnjunction-sweep --data tests/cli/transport/ge_plate_hall_mv.txt";
  std::string line, command;
  while (std::getline(readme, line) && command.empty())
    if (line.rfind(start, 0) == 0) {
      command = line;
      while (!command.empty() && command.back() == '\\' && std::getline(readme, line))
        command = command.substr(0, command.size() - 1) + line;
    }
  ASSERT_FALSE(command.empty()) << "no recipe in the README";
  std::istringstream words(command);
  std::vector<std::string> arguments;
  for (std::string word; words >> word;)
    arguments.push_back(word == "tests/cli/transport/ge_plate_hall_mv.txt" ? kLabFile : word);
  arguments.erase(arguments.begin());  // the program's name
  const TRun run = RunSweep(arguments, testing::kEnglishLocale);
  ASSERT_EQ(run.exitStatus, 0) << command << "\n" << run.err;
  EXPECT_LT(std::fabs(PrintedReversal(run.out) - MeasuredReversal(Rows(kLabFile))), 5) << run.out;
}

// Without --nd 0 the start holds 1e16 donors against a p-type plate: the hint says so, and what to start
// Na1 at (1/(q R_H) at 26 degC, R_H = 7260 cm^3/C: 8.6e14 cm^-3), in the locale's language.
TEST(LabFileCommand, AnNTypeStartForThePTypePlateIsNamedInTheHint) {
  const std::vector<std::string> arguments = {"--data",    kLabFile,  "--column", "vh",       "--thickness",
                                              "1e-3",      "--width", "10e-3",    "--length", "20e-3",
                                              "--current", "30e-3",   "--field",  "0.25",     "--material",
                                              "ge",        "--fit",   "na,rh,mun"};
  for (const auto& [locale, expected] :
       {std::pair{
            testing::kEnglishLocale,
            "the data are p-type (R_H > 0 at the lowest temperature) but the start holds Nd1 = 1e+16 cm^-3 "
            "fixed: set Nd1 to 0 or free it, and start Na1 near 8.6e+14 cm^-3; "},
        std::pair{testing::kCLocale,
                  "データは p 型 (最低温度で R_H > 0)ですが、開始値は Nd1 = 1e+16 cm^-3 を固定"
                  "しています。Nd1 を 0 にするか自由にし、Na1 を 8.6e+14 cm^-3 付近から始めてください。"}}) {
    const TRun run = RunSweep(arguments, locale);
    EXPECT_EQ(run.exitStatus, 3) << locale;
    EXPECT_NE(run.err.find(expected), std::string::npos) << locale << "\n" << run.err;
  }
  // The right start gives no such note.
  const TRun fitted =
      RunSweep(With({"--data", kLabFile, "--column", "vh"}, kPlateAndFit), testing::kEnglishLocale);
  EXPECT_EQ(fitted.err.find("p-type"), std::string::npos) << fitted.err;
}

TEST(LabFileCommand, ReadsTheLabFileUnchangedAndFitsItsSignReversal) {
  const std::vector<std::pair<double, double>> rows = Rows(kLabFile);
  ASSERT_EQ(rows.size(), 57u);
  const double measured = MeasuredReversal(rows);
  ASSERT_NEAR(measured, 105 + 273.15, 3);  // the file is what it claims to be

  const TRun run =
      RunSweep(With({"--data", kLabFile, "--column", "vh"}, kPlateAndFit), testing::kEnglishLocale);
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_NE(
      run.out.find("# data: ge_plate_hall_mv.txt, 57 points: R_H (cm^3/C, from vh) 57; T read in degC "
                   "(+273.15 K); d 0.001 m, w 0.01 m, l 0.02 m, I 0.03 A, B 0.25 T; units: T degC (file), "
                   "U_H mV (file)\n"),
      std::string::npos)
      << run.out;
  const double fitted = PrintedReversal(run.out);
  EXPECT_LT(std::fabs(fitted - measured), 5) << run.out;
  // The reversal does not see a factor on R_H, r_H does: the millivolts read as volts would make it 1000.
  const std::size_t hallFactor = run.out.find("# r_H = ");
  ASSERT_NE(hallFactor, std::string::npos);
  EXPECT_NEAR(std::stod(run.out.substr(hallFactor + 8)), 1, 0.05) << run.out;

  // The same numbers without the header rows, their units given on the command line: the same fit.
  const testing::TTempFolder folder;
  const std::string bare = folder / "bare.txt";
  {
    std::ofstream out(bare);
    for (const auto& [t, u] : rows) out << t << ' ' << u << '\n';
  }
  const TRun chosen =
      RunSweep(With({"--data", bare, "--column", "vh", "--unit", "T=degC", "--unit", "vh=mV"}, kPlateAndFit),
               testing::kEnglishLocale);
  ASSERT_EQ(chosen.exitStatus, 0) << chosen.err;
  EXPECT_NE(chosen.out.find("; units: T degC (chosen), U_H mV (chosen)\n"), std::string::npos) << chosen.out;
  EXPECT_EQ(chosen.out.substr(chosen.out.find("\n# fit:")), run.out.substr(run.out.find("\n# fit:")));
}

TEST(LabFileCommand, TellsEmptyCellsAndRefusesUnitsThatDoNotFit) {
  const testing::TTempFolder folder;
  const std::string gaps = folder / "gaps.csv";
  std::ofstream(gaps) << "T [K];n [1/cm³]\n100;1,0e15\n150;\n200;2,0e15\n250;2,5e15\n300;3,0e15\n";
  const TRun run = RunSweep({"--data", gaps, "--column", "n", "--fit", "nd", "--nd", "1e15", "--na", "0"},
                            testing::kEnglishLocale);
  EXPECT_NE(run.out.find("# data: " + gaps +
                         ", 4 points of n; units: T K (file), n cm^-3 (file); decimal commas\n"
                         "# line 3: n empty, point skipped\n"),
            std::string::npos)
      << run.out << run.err;

  struct TCase {
    const char* name;
    std::string text;
    std::vector<std::string> arguments;
    int exitStatus;
    std::string err;
  };
  const std::vector<TCase> cases = {
      {"millivolts for R_H",
       "T/K\tR_H/mV\n300\t1\n310\t2\n320\t3\n",
       {"--column", "rh,-"},
       1,
       ": line 1, column 2: unit mV is not a unit of R_H\n"},
      {"--unit without =",
       "300 1\n310 2\n320 3\n",
       {"--column", "vh", "--unit", "mV"},
       2,
       "--unit takes COLUMN=UNIT (T=degC, vh=mV, 2=m^3/C), not 'mV'"},
      {"--unit of an unknown column",
       "300 1\n310 2\n320 3\n",
       {"--column", "rh", "--unit", "vh=mV"},
       2,
       "--unit: unknown column 'vh' (T, rh, or a column number from 1)"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = folder / "case.txt";
    std::ofstream(file) << c.text;
    const TRun refused =
        RunSweep(With(With({"--data", file}, c.arguments), kPlateAndFit), testing::kEnglishLocale);
    EXPECT_EQ(refused.exitStatus, c.exitStatus);
    EXPECT_NE(refused.err.find(c.err), std::string::npos) << refused.err;
    EXPECT_EQ(refused.out, "");
  }
}

}  // namespace
}  // namespace pnj
