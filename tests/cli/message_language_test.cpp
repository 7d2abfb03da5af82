// The command line's language: English for an English locale, Japanese for any other and for "C", for
// the texts of core (with the Japanese texts as they always were) and for its own: on standard error the
// option errors, the usage, file and data errors, the mobility's notes and a fit that gave no values; on
// standard output the help, the "# " lines of data, fits and slopes and the prose of the JSON.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/cli/sweep_run.h"

namespace pnj {
namespace {

TEST(CommandLineLanguage, EveryMessageFollowsTheLocale) {
  const testing::TTempFolder folder;
  const std::string bad = folder / "bad.csv";
  std::ofstream(bad) << "T,n\n20,1e10\nabc,1e11\n40,1e12\n";
  const std::string few = folder / "few.csv";
  std::ofstream(few) << "20,1e10\n30,1e11\n40,1e12\n";
  const std::string hall = std::string(testing::kCliTestDir) + "/../../examples/hall_measurement.csv";
  const std::string plate = std::string(testing::kCliTestDir) + "/transport/ge_plate_rho_rh.txt";
  const std::vector<std::string> plateFit = {"--data", plate,  "--column", "rho,rh", "--material",
                                             "ge",     "--nd", "0",        "--na",   "2e15",
                                             "--ea",   "11",   "--fit",    "na,eg"};
  const auto with = [](std::vector<std::string> arguments, const std::vector<std::string>& more) {
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
  };
  struct TCase {
    std::vector<std::string> arguments;
    std::string japanese;
    std::string english;
    bool out = false;  // on standard output, else on standard error
  };
  const TCase cases[] = {
      {{"--nd", "abc"}, "'abc' は浮動小数点数ではありません", "'abc' is not a valid number"},
      {{"--nd", "1e20"},
       "はドナーのモット密度 3.74e+18 cm^-3 を超えています（固定モデル）",
       "exceeds the donors' Mott density 3.74e+18 cm^-3 (Fixed model)"},
      {{"--nd", "1e20"},
       "縮退領域（Ef がバンド端から 3kT 以内かその外側）: 40〜1000 K（伝導帯）",
       "Degenerate ranges (Ef within 3kT of a band edge or beyond it): 40–1000 K (conduction band)"},
      {{"--show", "/nonexistent/results.txt"},
       "ファイルのオープンに失敗しました: /nonexistent/results.txt",
       "The file could not be opened: /nonexistent/results.txt"},
      // The command line's own texts.
      {{"--bogus"},
       "pnjunction-sweep: 不明なオプション '--bogus' です",
       "pnjunction-sweep: unknown option '--bogus'"},
      {{"--bogus"},
       "詳しくは 'pnjunction-sweep --help' を実行してください。",
       "Try 'pnjunction-sweep --help' for more information."},
      {{"--gd", "x"},
       "オプション '--gd' には数値が必要です（'x' ではなく）",
       "option '--gd' needs a number, not 'x'"},
      {{"--nd", "1e14,1e15", "--ea", "40:50:5"},
       "複数の値をとれる入力は一つだけです",
       "only one input may take several values"},
      {{"--mu-p-mass", "0.3"},
       "--mu-p-mass を使うのは conwell-weisskopf の散乱だけで",
       "--mu-p-mass is used only by conwell-weisskopf scattering"},
      {{"--data", bad, "--fit", "nd"},
       bad + ": 3 行 1 列: 「abc」は数値ではありません",
       bad + ": line 3, column 1: \"abc\" is not a number"},
      {{"--data", "/dev/zero", "--fit", "nd"},
       "ファイル '/dev/zero' は通常のファイルではありません",
       "/dev/zero is not a regular file"},
      {{"--data", few, "--fit", "ed,nd,ea,na"}, "フィット: 点が少なすぎます", "fit: too few points"},
      {{"--material", "ge", "--format", "csv", "--transport"},
       "移動度のモデルの温度則がフィットまたは測定された範囲 100〜300 K の外側の移動度は外挿です",
       "mobilities extrapolated outside 100 to 300 K, where the mobility model's temperature laws were "
       "fitted "
       "or measured"},
      {{"--bogus"}, "使い方: pnjunction-sweep [--ed TEXT]", "Usage: pnjunction-sweep [--ed TEXT]"},
      {{"--data", plate, "--column", "rho,q"},
       "不明な列 'q' です（rho、sigma、v、rh、vh、u または -）",
       "unknown column 'q' (rho, sigma, v, rh, vh, u or -)"},
      {{"--workspace", "/nonexistent/w.json"},
       "ファイルのオープンに失敗しました: /nonexistent/w.json",
       "The file could not be opened: /nonexistent/w.json"},
      // Standard output.
      {{"--help"}, "使い方: pnjunction-sweep [--ed TEXT]", "Usage: pnjunction-sweep [--ed TEXT]", true},
      {{"--help"}, "\n終了ステータス: 成功で 0", "\nExit status: 0 on success", true},
      {{"--data", hall, "--column", "rh", "--fit", "ed,nd", "--na", "1e13", "--slope", "20:40"},
       "# データ: " + hall + "、40 点の R_H（電子）、r_H 1\n# フィット: 使った点 40、不確かさで重み付け",
       "# data: " + hall + ", 40 points of R_H (electrons), r_H 1\n# fit: 40 points used, weighted by",
       true},
      {{"--data", hall, "--column", "rh", "--fit", "ed,nd", "--na", "1e13", "--slope", "20:40"},
       "\n# 相関:\tΔEd1\tNd1\n",
       "\n# correlations:\tΔEd1\tNd1\n",
       true},
      {{"--data", hall, "--column", "rh", "--fit", "ed,nd", "--na", "1e13", "--slope", "20:40"},
       "# 傾き: 20〜40 K、3 点、ln(n T^-3/2)",
       "# slope: 20 to 40 K, 3 points, ln(n T^-3/2)",
       true},
      {plateFit, "# フィットしたモデルの R_H は 370.1 K", "# R_H of the fitted model changes sign at 370.1 K",
       true},
      {plateFit,
       "# データ: ge_plate_rho_rh.txt、24 点: rho（Ohm cm、rho から）24、R_H（cm^3/C、rh から）24\n",
       "# data: ge_plate_rho_rh.txt, 24 points: rho (Ohm cm, from rho) 24, R_H (cm^3/C, from rh) 24\n", true},
      {plateFit, "# フィット: chi2/dof 1（自由度 46）、ln rho 24 点、ばらつきから sigma 0.102、R_H 24 点",
       "# fit: chi2/dof 1 (dof 46), 24 ln rho with sigma 0.102 from the scatter, 24 R_H", true},
      {plateFit, "\n# 相関:\tNa1\tEg(T→0)\n", "\n# correlations:\tNa1\tEg(T→0)\n", true},
      {with(plateFit, {"--slope", "1:2"}), "# 傾き: 1〜2 K に rho のある点がありません",
       "# slope: no points with rho in 1 to 2 K", true},
      // JSON: the status key alike, its prose in the language.
      {with(plateFit, {"--format", "json"}), "\"status\": \"fitted\",\n    \"message\": \"フィットしました\"",
       "\"status\": \"fitted\",\n    \"message\": \"fitted\"", true},
      {{"--material", "ge", "--nd", "0", "--ea", "10.8", "--na", "2e15", "--format", "json", "--transport"},
       "\"R_H の符号反転は 100〜300 K の外側にあります\"",
       "\"the reversal of R_H lies outside 100 to 300 K\"",
       true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.english);
    for (const char* locale : {"en_US.UTF-8", "en", "en_GB@euro"}) {
      const testing::TRun run = testing::RunSweep(c.arguments, locale);
      const std::string& err = c.out ? run.out : run.err;
      EXPECT_NE(err.find(c.english), std::string::npos) << locale << ": " << err;
      EXPECT_EQ(err.find(c.japanese), std::string::npos) << locale << ": " << err;
    }
    for (const char* locale : {"C", "POSIX", "C.UTF-8", "ja_JP.UTF-8", "de_DE.UTF-8"}) {
      const testing::TRun run = testing::RunSweep(c.arguments, locale);
      const std::string& err = c.out ? run.out : run.err;
      EXPECT_NE(err.find(c.japanese), std::string::npos) << locale << ": " << err;
      EXPECT_EQ(err.find(c.english), std::string::npos) << locale << ": " << err;
    }
  }
}

}  // namespace
}  // namespace pnj
