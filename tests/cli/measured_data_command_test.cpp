// pnjunction-sweep --data: the fit and the slope of a measured table, run as a child process.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "options/sweep_options.h"
#include "tests/cli/english_messages.h"
#include "tests/cli/sweep_run.h"
#include "tests/lab/neutral_density.h"

namespace pnj {
namespace {

using testing::RunSweep;
using testing::TRun;

constexpr double kCharge = 1.602176634e-19;  // C

// R_H = -1/(q n) of the independent neutrality solution (default model, ΔEd1 45, Nd1 1e16, Na1 1e14)
// at 20, 30, ... K, scattered by 2 %, with a 2 % uncertainty column.
std::string HallFile(int count, bool uncertainty = true) {
  std::mt19937_64 generator(24);
  std::normal_distribution<double> normal;
  std::string text = "# synthetic\nT,R_H" + std::string(uncertainty ? ",u\n" : "\n");
  for (int i = 0; i < count; ++i) {
    const double t = 20 + 10 * i;
    const double n = static_cast<double>(test::NeutralDensities(t, {45, 1e16, 45, 1e14}).electrons) *
                     std::exp(0.02 * normal(generator));
    const double r = -1 / (kCharge * n);
    char line[96];
    std::snprintf(line, sizeof line, uncertainty ? "%g,%.10g,%.10g\n" : "%g,%.10g\n", t, r,
                  0.02 * std::fabs(r));
    text += line;
  }
  return text;
}

class MeasuredDataCommand : public ::testing::Test {
 protected:
  std::string Write(const std::string& text) {
    const std::string path = folder_ / "data.csv";
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  testing::TTempFolder folder_;
};

TEST_F(MeasuredDataCommand, JsonHoldsTheFitTheSlopeAndTheFittedCalculation) {
  const std::string file = Write(HallFile(30));
  const TRun run = RunSweep({"--data", file, "--column", "rh", "--fit", "ed,nd,na", "--slope", "70:100",
                             "--nd", "5e15", "--na", "1e15", "--ed", "40", "--format", "json"},
                            testing::kEnglishLocale);
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  const auto json = nlohmann::json::parse(run.out);
  const auto& fit = json["fit"];
  EXPECT_EQ(fit["status"], "fitted");
  EXPECT_EQ(fit["points_used"], 30);
  EXPECT_EQ(fit["dof"], 27);
  ASSERT_EQ(fit["parameters"].size(), 3u);
  const double truth[] = {45, 1e16, 1e14};
  for (int j = 0; j < 3; ++j) {
    const double value = fit["parameters"][j]["value"], sigma = fit["parameters"][j]["uncertainty"];
    EXPECT_GT(sigma, 0);
    EXPECT_LT(std::fabs(value - truth[j]), 4 * sigma) << j;  // one seed: a loose bound
  }
  EXPECT_LT(fit["correlations"][0][2].get<double>(), 0);
  EXPECT_EQ(fit["residuals"].size(), 30u);
  EXPECT_EQ(json["data"]["carrier"], "electrons");
  EXPECT_EQ(json["calculations"].size(), 1u);
  EXPECT_EQ(json["calculations"][0]["rows"].size(), 100u);
  EXPECT_EQ(json["calculations"][0]["inputs"]["donor_density_cm-3"]["value"], fit["parameters"][1]["value"]);
  const auto& slope = json["slope"];
  // Freeze-out's end, n from Nd/10 to Nd: a slope that estimates no depth, and says so.
  EXPECT_EQ(slope["points"], 4);
  EXPECT_EQ(slope["regime"], "mixed");
  EXPECT_EQ(slope["estimate_eV"], 0);
}

// The data were read with r_H 1.18, the truth has 1: the JSON's fit gives the fitted r_H, the data's
// stays under "data".
TEST_F(MeasuredDataCommand, JsonGivesTheFittedHallFactorBesideTheDatas) {
  const std::string file = Write(HallFile(30));
  const TRun run = RunSweep({"--data", file, "--column", "rh", "--hall-factor", "1.18", "--fit", "ed,rh",
                             "--nd", "1e16", "--na", "1e14", "--format", "json"},
                            testing::kEnglishLocale);
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  const auto json = nlohmann::json::parse(run.out);
  const auto& fit = json["fit"];
  ASSERT_EQ(fit["status"], "fitted");
  ASSERT_EQ(fit["parameters"][1]["name"], "rh");
  const double fitted = fit["parameters"][1]["value"];
  EXPECT_NEAR(fitted, 1, 0.05);
  EXPECT_EQ(fit["hall_factor"].get<double>(), fitted);
  EXPECT_EQ(json["data"]["hall_factor"].get<double>(), 1.18);
}

TEST_F(MeasuredDataCommand, TablePrintsTheFitAboveTheFittedTable) {
  const std::string file = Write(HallFile(30, false));
  const TRun run =
      RunSweep({"--data", file, "--column", "rh", "--fit", "ed,nd", "--na", "1e14"}, testing::kEnglishLocale);
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  // σ from the scatter: χ²/dof is 1 by construction, as the transport fit prints it.
  EXPECT_NE(run.out.find("# fit: 30 points used, ln n with sigma "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(" from the scatter, chi2/dof 1 (dof 28)\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("# ΔEd1 = 4"), std::string::npos);
  EXPECT_NE(run.out.find("# correlations:\tΔEd1\tNd1\n"), std::string::npos);
  EXPECT_NE(run.out.find("T[k]\tEf[eV]\tn[cm^-3]\tp[cm^-3]\n"), std::string::npos);
}

// The JSON of an unweighted fit: χ² = dof, and the σ of ln n the residuals' own spread √(Σr²/dof).
TEST_F(MeasuredDataCommand, UnweightedJsonGivesTheScatterSigmaAndChiSquaredPerDofOne) {
  const std::string file = Write(HallFile(30, false));
  const TRun run =
      RunSweep({"--data", file, "--column", "rh", "--fit", "ed,nd", "--na", "1e14", "--format", "json"},
               testing::kEnglishLocale);
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  const auto fit = nlohmann::json::parse(run.out)["fit"];
  ASSERT_EQ(fit["weighted"], false);
  EXPECT_EQ(fit["chi2_per_dof"].get<double>(), 1);
  EXPECT_EQ(fit["chi2"].get<double>(), 28);
  double sum = 0;
  for (const auto& r : fit["residuals"]) sum += std::pow(r["ln_residual"].get<double>(), 2);
  EXPECT_NEAR(fit["ln_n_sigma"].get<double>() / std::sqrt(sum / 28), 1, 1e-9);
}

TEST_F(MeasuredDataCommand, UndeterminedParametersGetAHintAndNoNumbers) {
  const std::string file = Write(HallFile(5));
  for (const auto& [locale, undetermined] :
       {std::pair{testing::kCLocale, "フィット: 決まらないパラメーター:"},
        std::pair{testing::kEnglishLocale, "fit: undetermined:"}}) {
    SCOPED_TRACE(locale);
    const TRun run = RunSweep({"--data", file, "--column", "rh", "--fit", "ed,nd,ea,na"}, locale);
    EXPECT_EQ(run.exitStatus, 3);
    EXPECT_NE(run.err.find(undetermined), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("ΔEa1"), std::string::npos);
    // Standard output in the same language.
    EXPECT_NE(run.out.find(std::string("# ") + undetermined), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("ΔEa1 ="), std::string::npos);
    EXPECT_EQ(run.out.find("T[k]"), std::string::npos);  // no fitted calculation
  }
}

TEST_F(MeasuredDataCommand, NamesAMistypedPointByItsLineAndLeavesItOutWithExclude) {
  // Point 12 (line 15, after the comment and the header): R_H ten decades too small, as a mistyped exponent.
  std::string text = HallFile(30);
  std::size_t start = 0;
  for (int line = 1; line < 15; ++line) start = text.find('\n', start) + 1;
  const std::size_t first = text.find(',', start) + 1, second = text.find(',', first);
  char typo[32];
  std::snprintf(typo, sizeof typo, "%.10g", std::stod(text.substr(first, second - first)) * 1e-10);
  text.replace(first, second - first, typo);
  const std::string file = Write(text);
  const std::vector<std::string> fit = {"--data", file,   "--column", "rh",   "--fit", "ed,nd,na",
                                        "--nd",   "5e15", "--na",     "1e15", "--ed",  "40"};
  const TRun named = RunSweep(fit, testing::kEnglishLocale);
  EXPECT_NE((named.out + named.err).find("line 15: R_H 10.0 decades off its neighbours"), std::string::npos)
      << named.out << named.err;

  std::vector<std::string> excluded = fit;
  excluded.insert(excluded.end(), {"--exclude", "15", "--format", "json"});
  const TRun run = RunSweep(excluded, testing::kEnglishLocale);
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  const auto json = nlohmann::json::parse(run.out)["fit"];
  EXPECT_EQ(json["status"], "fitted");
  EXPECT_EQ(json["points_used"], 29);
  EXPECT_EQ(json["excluded_lines"], nlohmann::json::array({15}));
  EXPECT_FALSE(json.contains("outliers"));

  const TRun bad = RunSweep({"--data", file, "--fit", "ed", "--exclude", "15,x"}, testing::kEnglishLocale);
  EXPECT_EQ(bad.exitStatus, 2);
  EXPECT_NE(bad.err.find("--exclude needs line numbers"), std::string::npos) << bad.err;
}

TEST_F(MeasuredDataCommand, RefusesBadFilesAndCommandLines) {
  struct TCase {
    const char* name;
    std::string text;  // the file; empty: no file at all
    std::vector<std::string> arguments;
    int exitStatus;
    const char* message;
  };
  const std::vector<TCase> cases = {
      {"no such file", "", {"--fit", "ed"}, 1, "missing.csv"},
      {"not a number", "20,1e10\n30,x\n40,1e12\n", {"--fit", "ed"}, 1, "line 2, column 2"},
      {"temperature zero", "20,1e10\n0,1e11\n40,1e12\n", {"--fit", "ed"}, 1, "line 2, column 1"},
      {"two points", "20,1e10\n40,1e12\n", {"--fit", "ed"}, 1, "fewer than 3"},
      {"unknown parameter",
       "20,1e10\n30,1e11\n40,1e12\n",
       {"--fit", "ed,xx"},
       2,
       "unknown fit parameter 'xx'"},
      {"rh of densities", "20,1e10\n30,1e11\n40,1e12\n", {"--fit", "rh"}, 2, "--fit rh needs --column rh"},
      {"neither fit nor slope", "20,1e10\n30,1e11\n40,1e12\n", {}, 2, "--data needs"},
      {"bad slope", "20,1e10\n30,1e11\n40,1e12\n", {"--slope", "20-40"}, 2, "--slope needs T1:T2"},
      {"bad hall factor",
       "20,1e10\n30,1e11\n40,1e12\n",
       {"--slope", "20:40", "--hall-factor", "0"},
       2,
       "--hall-factor needs a positive number"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> arguments{"--data", c.text.empty() ? folder_ / "missing.csv" : Write(c.text)};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const TRun run = RunSweep(arguments, testing::kEnglishLocale);
    EXPECT_EQ(run.exitStatus, c.exitStatus);
    EXPECT_TRUE(run.out.empty()) << run.out;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
  const testing::TEnglishMessages english;
  EXPECT_EQ(ParseSweepOptions({"--fit", "ed"}).error,
            "--fit, --slope, --column and --hall-factor need --data FILE");
}

}  // namespace
}  // namespace pnj
