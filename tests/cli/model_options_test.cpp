// The model options of pnjunction-sweep: how they are read, what they calculate, the line that names a
// model other than the fixed one, and the model values that calculate nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/calculation.h"
#include "core/messages.h"
#include "core/model.h"
#include "core/regimes.h"
#include "options/sweep_help.h"
#include "options/sweep_options.h"
#include "results/csv_export.h"
#include "results/result_table.h"
#include "results/results_file.h"
#include "tests/cli/english_messages.h"
#include "tests/cli/sweep_run.h"
#include "tests/results/calculation_texts.h"
#include "tests/results/results_test_support.h"

namespace pnj {
namespace {

using testing::ReadBytes;
using testing::RunSweep;
using testing::TableText;
using testing::TRun;
using testing::TTempFolder;

TResultTable TableOf(const TDopingInput& input, const TModel& model) {
  TResultTable table;
  table.ShowCalculation(Calculate(input, model), '.');
  return table;
}

TEST(ModelOptions, AreReadInOrderAndNumbersAfterTheMaterialOverrideIt) {
  const testing::TEnglishMessages english;  // the texts below are the English ones
  const TOptionsParse parse = ParseSweepOptions({"--eg0", "9", "--material", "ge", "--statistics=fermi-dirac",
                                                 "--me", "0.5", "--ga=3.5", "--beta", "200"});
  ASSERT_EQ(parse.error, "");
  const TModel& model = parse.options.model;
  const TModel ge = *FindModelPreset("ge");
  EXPECT_EQ(model.material.key, "custom");
  EXPECT_EQ(model.material.bandGapAtZero, ge.material.bandGapAtZero);  // --eg0 came before --material
  EXPECT_EQ(model.material.varshniAlpha, ge.material.varshniAlpha);
  EXPECT_EQ(model.material.varshniBeta, 200);
  EXPECT_EQ(model.material.electronMassRatio, 0.5);
  EXPECT_EQ(model.material.holeMassRatio, ge.material.holeMassRatio);
  EXPECT_EQ(model.statistics, TStatistics::FermiDirac);
  EXPECT_EQ(model.donorDegeneracy, 2);
  EXPECT_EQ(model.acceptorDegeneracy, 3.5);
  EXPECT_EQ(ParseSweepOptions({}).options.model, DefaultModel());
  EXPECT_TRUE(ParseSweepOptions({"--doping-dependent-depths=on", "--material", "ge"})
                  .options.model.dopingDependentDepths);  // the material keeps the option
  EXPECT_FALSE(ParseSweepOptions({"--doping-dependent-depths", "on", "--doping-dependent-depths", "off"})
                   .options.model.dopingDependentDepths);

  const struct {
    std::vector<std::string> arguments;
    std::string error;
  } wrong[] = {
      {{"--material", "Si"}, "unknown material 'Si' (default, si, ge or gaas)"},
      {{"--statistics", "fd"}, "unknown statistics 'fd' (boltzmann or fermi-dirac)"},
      {{"--gd", "two"}, "option '--gd' needs a number, not 'two'"},
      {{"--mh"}, "option '--mh' needs a value"},
      {{"--doping-dependent-depths", "yes"}, "option '--doping-dependent-depths' needs on or off, not 'yes'"},
      {{"--show", "x.txt", "--material", "si"}, "--show takes no other option"},
  };
  for (const auto& c : wrong) EXPECT_EQ(ParseSweepOptions(c.arguments).error, c.error) << c.arguments[0];
}

TEST(ModelOptions, PrintTheModelLineAboveTheTableAndSaveTheUsualFile) {
  const TRun fixed = RunSweep({"--material", "default", "--statistics", "boltzmann", "--gd", "1"});
  EXPECT_EQ(fixed.exitStatus, 0);
  EXPECT_EQ(fixed.out, RunSweep({}).out);  // the fixed model prints no model line

  const TDopingInput input{0, 1e20, 45, 1e11};
  TModel model = *FindModelPreset("si");
  model.statistics = TStatistics::FermiDirac;
  const std::vector<std::string> arguments = {"--ed",       "0",  "--nd",         "1e20",
                                              "--material", "si", "--statistics", "fermi-dirac"};
  const TRun run = RunSweep(arguments);
  EXPECT_EQ(run.exitStatus, 0);
  // 1e20 donors: past the Mott density, and Ef above Ec (Fermi-Dirac: no call for other statistics).
  const std::vector<std::string> limits = {
      "Nd1 = 1e+20 cm^-3 はドナーのモット密度 3.74e+18 cm^-3 を超えています（Si）",
      "縮退領域（Ef がバンド端から 3kT 以内かその外側）: 10〜1000 K（伝導帯）"};
  EXPECT_TRUE(run.err.starts_with(limits[0])) << run.err;
  EXPECT_NE(run.err.find("\n" + limits[1] + "\n"), std::string::npos) << run.err;
  EXPECT_EQ(run.out,
            "# model: material si, eg0 1.17 eV, alpha 0.000473 eV/K, beta 636 K, me 1.076, mh 1.037 (at 300 "
            "K, silicon's fit in T), "
            "statistics "
            "fermi-dirac, gd 2, ga 4\n" +
                TableText(TableOf(input, model)));

  const TTempFolder folder;
  std::vector<std::string> saving = arguments;
  saving.insert(saving.end(), {"--output", folder / "results.txt"});
  const TRun saved = RunSweep(saving);
  EXPECT_EQ(saved.exitStatus, 0);
  EXPECT_EQ(saved.out, "");
  ASSERT_EQ(SaveResultsFile(TableOf(input, model), folder / "expected.txt", '.'), std::nullopt);
  EXPECT_EQ(ReadBytes(folder / "results.txt"), ReadBytes(folder / "expected.txt"));
}

// The lowered depths reach the table, and the model line says by how much.
TEST(ModelOptions, DopingDependentDepthsCalculateWithTheLoweredLevels) {
  TModel model = *FindModelPreset("si");
  model.dopingDependentDepths = true;
  const TRun run = RunSweep({"--material", "si", "--nd", "1e18", "--doping-dependent-depths", "on"});
  EXPECT_EQ(run.exitStatus, 0);
  const std::string table = TableText(TableOf({39, 1e18, 45, 1e11}, model));
  ASSERT_NE(run.out.find('\n'), std::string::npos);
  EXPECT_EQ(run.out.substr(run.out.find('\n') + 1), table);
  EXPECT_TRUE(
      run.out.substr(0, run.out.find('\n')).ends_with(", depths lowered by 3.1E-8 / 3.1E-8 eV cm N^(1/3)"))
      << run.out.substr(0, 200);
  EXPECT_NE(table, TableText(TableOf({39, 1e18, 45, 1e11}, *FindModelPreset("si"))));
}

// --help describes each preset exactly, in both languages: its numbers and ni(300 K) as the model
// computes them, its dopants, Mott densities and depth-lowering constants, and the transport columns the
// CSV writes, and the mobility presets' numbers. Most of it is made from the tables; the default's line is
// still written by hand, and a preset changed without it fails here.
TEST(ModelOptions, HelpDescribesEachPresetExactly) {
  for (const TLanguage language : {TLanguage::English, TLanguage::Japanese}) {
    SCOPED_TRACE(language == TLanguage::English ? "English" : "Japanese");
    const std::string help = SweepHelp(language);
    const auto has = [&help](const std::string& text) { return help.find(text) != std::string::npos; };
    // The help with its 22-column continuation lines joined.
    std::string flat = help;
    for (std::size_t at; (at = flat.find("\n" + std::string(22, ' '))) != std::string::npos;)
      flat.replace(at, 23, " ");
    // The mobility presets' paragraph, its lines (indented by two) joined.
    const std::size_t first = help.find(language == TLanguage::English ? "  Presets (" : "  プリセット（");
    std::string paragraph = help.substr(first, help.find("\n\n", first) - first);
    for (std::size_t at; (at = paragraph.find("\n  ")) != std::string::npos;) paragraph.replace(at, 3, " ");
    const auto g = [](const char* format, double value) {
      char buffer[32];
      std::snprintf(buffer, sizeof buffer, format, value);
      return std::string(buffer);
    };
    // 4 significant digits at most, as the help writes them: 2.73e9, 4.73e-4.
    const auto sci = [&g](double value, int digits) {
      std::string text = g(digits == 3 ? "%.2e" : "%.3e", value);
      const std::size_t e = text.find('e');
      std::string mantissa = text.substr(0, e);
      while (mantissa.ends_with('0')) mantissa.pop_back();
      if (mantissa.ends_with('.')) mantissa.pop_back();
      return mantissa + "e" + std::to_string(std::stoi(text.substr(e + 1)));
    };
    // The transport columns as the CSV writes them (a line may break after a comma).
    const std::string columns = kTransportCsvColumns;
    for (std::size_t start = 0; start < columns.size();) {
      const std::size_t end = std::min(columns.find(',', start), columns.size());
      EXPECT_TRUE(has(columns.substr(start, end - start))) << columns.substr(start, end - start);
      start = end + 1;
    }
    for (const TModel& preset : ModelPresets()) {
      const TMaterial& m = preset.material;
      SCOPED_TRACE(m.key);
      EXPECT_TRUE(has("ni(300 K) = " + sci(IntrinsicDensity(300, preset), 3) + " cm^-3"));
      EXPECT_TRUE(has("me " + g("%.4g", m.electronMassRatio) + ", mh " + g("%.4g", m.holeMassRatio)));
      const TMobilityModel& mu = m.mobility;
      EXPECT_TRUE(has(g("%g", mu.electrons.lattice300) + " / " + g("%g", mu.holes.lattice300) + ", A " +
                      g("%g", mu.electrons.latticeExponent) + " / " + g("%g", mu.holes.latticeExponent)));
      if (m.key != "default") {
        EXPECT_TRUE(has("Eg(0) " + g("%.3f", m.bandGapAtZero)) || has("Eg(0) " + g("%.4f", m.bandGapAtZero)));
        EXPECT_TRUE(has("beta " + g("%g", m.varshniBeta) + " K;"));
        EXPECT_TRUE(has("alpha " + sci(m.varshniAlpha, 4) + " eV/K"));
      }
      // The depth-lowering constants, a pair "donors / acceptors" unless both are one, wherever the line
      // breaks.
      if (m.donorDepthLowering != 0 || m.acceptorDepthLowering != 0) {
        const std::string numbers =
            m.donorDepthLowering == m.acceptorDepthLowering
                ? sci(m.donorDepthLowering, 3)
                : sci(m.donorDepthLowering, 3) + " / " + sci(m.acceptorDepthLowering, 3);
        // "a = 3.1e-8 eV cm for si and default (": the first group leads the sentence.
        const bool english = language == TLanguage::English;
        const std::string lead = "a = " + numbers + (english ? " eV cm for " : " eV cm は ");
        const std::size_t at = flat.find(lead);
        const std::string names =
            at == std::string::npos ? "" : flat.substr(at, flat.find(english ? "(" : "（", at) - at) + " ";
        EXPECT_TRUE(flat.find(", " + m.key + " " + numbers) != std::string::npos ||
                    flat.find("、" + m.key + " " + numbers) != std::string::npos ||
                    names.find(" " + m.key + " ") != std::string::npos)
            << numbers;
      }
      // Its scattering's numbers, and the conwell-weisskopf masses and permittivity (in the scattering's
      // place when it is conwell-weisskopf, else in the list of masses).
      const auto pair = [](double electrons, double holes, const auto& print) {
        return electrons == holes ? print(electrons) : print(electrons) + " / " + print(holes);
      };
      const auto plain = [&g](double value) { return g("%g", value); };
      const auto density = [&sci](double value) { return sci(value, 3); };
      const std::string masses = pair(mu.electrons.conductivityMass, mu.holes.conductivityMass, plain) +
                                 ", EPS " + g("%.1f", mu.relativePermittivity);
      EXPECT_TRUE(has(std::string(ImpurityScatteringKey(mu.impurityScattering)) +
                      (language == TLanguage::English ? " with " : " で ")));
      EXPECT_TRUE(paragraph.find(m.key + " " + masses) != std::string::npos ||
                  paragraph.find("default " + masses) != std::string::npos)
          << masses;
      if (mu.impurityScattering != TImpurityScattering::ConwellWeisskopf) {
        std::string numbers = "mu_min " + pair(mu.electrons.minimum300, mu.holes.minimum300, plain) +
                              ", N_ref " +
                              pair(mu.electrons.referenceDensity, mu.holes.referenceDensity, density) +
                              ", a " + pair(mu.electrons.steepness, mu.holes.steepness, plain);
        if (mu.impurityScattering == TImpurityScattering::CaugheyThomas)
          numbers += ", theta " +
                     pair(mu.electrons.referenceDensityExponent, mu.holes.referenceDensityExponent, plain);
        EXPECT_TRUE(paragraph.find(numbers) != std::string::npos) << numbers;
      }
      if (const auto mott = MottDensity(m.key)) {
        EXPECT_TRUE(has(sci(mott->donors, 3) + " / " + sci(mott->acceptors, 3)));
      }
      for (const TDopantPreset& dopant : DopantPresets(m.key)) {
        EXPECT_TRUE(has(std::string(dopant.element) + " " +
                        g(m.key == "si" || m.key == "default" ? "%g" : "%.1f", dopant.depthMeV)) ||
                    has(std::string(dopant.element) + ", "))
            << dopant.element;
      }
    }
  }
}

TEST(ModelOptions, BadModelValuesCalculateNothing) {
  const struct {
    std::vector<std::string> arguments;
    TModelProblem problem;
  } cases[] = {
      {{"--gd", "0"}, TModelProblem::DegeneracyNotPositive},
      {{"--material", "si", "--ga", "-4"}, TModelProblem::DegeneracyNotPositive},
      {{"--me", "0"}, TModelProblem::MassNotPositive},
      {{"--material", "gaas", "--mh", "-0.48"}, TModelProblem::MassNotPositive},
      {{"--material", "si", "--alpha", "-1e-4"}, TModelProblem::VarshniOutOfRange},
      {{"--material", "si", "--beta", "0"}, TModelProblem::VarshniOutOfRange},
      {{"--material", "ge", "--eg0", "0.2"}, TModelProblem::GapNotPositive},
      {{"--eg0", "-1"}, TModelProblem::GapNotPositive},
  };
  const TTempFolder folder;
  for (const auto& c : cases) {
    std::vector<std::string> arguments = c.arguments;
    arguments.insert(arguments.end(), {"--output", folder / "never.txt"});
    for (const auto& run : {RunSweep(c.arguments), RunSweep(arguments)}) {
      EXPECT_EQ(run.exitStatus, 2) << c.arguments[1];
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(run.err, ModelProblemText(c.problem) + "\n") << c.arguments[1];
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "never.txt"));
  }
}

}  // namespace
}  // namespace pnj
