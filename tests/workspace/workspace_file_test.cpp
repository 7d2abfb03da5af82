#include "workspace/workspace_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "app/file_commands.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "tests/results/results_test_support.h"

namespace pnj {
namespace {

using testing::ReadBytes;
using testing::TTempFolder;
using testing::WriteBytes;

std::uint64_t Bits(double value) {
  return std::bit_cast<std::uint64_t>(value);
}

// Every number of two calculations, bit for bit; the first difference, or empty.
std::string FirstDifference(const TCalculation& a, const TCalculation& b) {
  if (a.model != b.model) return "model";
  if (Bits(a.input.donorDepthMeV) != Bits(b.input.donorDepthMeV) ||
      Bits(a.input.donorDensity) != Bits(b.input.donorDensity) ||
      Bits(a.input.acceptorDepthMeV) != Bits(b.input.acceptorDepthMeV) ||
      Bits(a.input.acceptorDensity) != Bits(b.input.acceptorDensity)) {
    return "input";
  }
  if (a.rows.size() != b.rows.size()) return "row count";
  for (std::size_t k = 0; k < a.rows.size(); ++k) {
    const TResultRow& x = a.rows[k];
    const TResultRow& y = b.rows[k];
    if (Bits(x.temperature) != Bits(y.temperature) || Bits(x.fermiLevel) != Bits(y.fermiLevel) ||
        Bits(x.electrons) != Bits(y.electrons) || Bits(x.holes) != Bits(y.holes) ||
        Bits(x.ionisedDonors) != Bits(y.ionisedDonors) ||
        Bits(x.ionisedAcceptors) != Bits(y.ionisedAcceptors) ||
        Bits(x.conductionEdge) != Bits(y.conductionEdge) || x.converged != y.converged) {
      return "row " + std::to_string(k + 1);
    }
  }
  if (a.report.rangeErrors != b.report.rangeErrors ||
      a.report.unconvergedTemperatures != b.report.unconvergedTemperatures || a.endedBy != b.endedBy) {
    return "report";
  }
  return {};
}

TModel Preset(const char* key, TStatistics statistics = TStatistics::Boltzmann) {
  TModel model = *FindModelPreset(key);
  model.statistics = statistics;
  return model;
}

// Numbers as the model panel reads them: typed texts, not literals.
TModel Custom() {
  TModel model = DefaultModel();
  model.material = {"custom",
                    "custom",
                    ParseNumberText("1.4242", '.'),
                    ParseNumberText("5.405e-4", '.'),
                    ParseNumberText("204", '.'),
                    ParseNumberText("0.0632", '.'),
                    ParseNumberText("0.5", '.')};
  model.statistics = TStatistics::FermiDirac;
  model.donorDegeneracy = ParseNumberText("2", '.');
  model.acceptorDegeneracy = ParseNumberText("4", '.');
  return model;
}

// Twenty calculations with every kind of model and input text, written with ".".
std::vector<TWorkspaceEntry> TwentyEntries() {
  const std::vector<TModel> models = {DefaultModel(),
                                      Preset("si"),
                                      Preset("ge"),
                                      Preset("gaas"),
                                      Preset("si", TStatistics::FermiDirac),
                                      Preset("gaas", TStatistics::FermiDirac),
                                      Custom()};
  const std::vector<TInputTexts> texts = {
      {"39", "1e16", "45", "1e11"},    {"44.5", "3.2e15", "0.5", "1E12"}, {" 39 ", "1e14", "45", "1e16"},
      {"5", "1e22", "5", "1e21"},      {"160", "1e17", "45", "1e10"},     {"39", "0", "45", "0"},
      {"5000", "1e16", "45", "1e11"},  {"0.001", "2.5e18", "67", "1e15"}, {"-39", "1e16", "-45", "1e11"},
      {"54", "1e+19", "72", "1.5e13"},
  };
  std::vector<TWorkspaceEntry> entries;
  for (std::size_t k = 0; k < 20; ++k)
    entries.push_back({texts[k % texts.size()], models[k % models.size()]});
  return entries;
}

TInputTexts WithDecimalComma(TInputTexts texts) {
  for (std::string& text : texts) std::replace(text.begin(), text.end(), '.', ',');
  return texts;
}

// Saved, opened and recalculated, twenty calculations give the results they gave before, bit for bit;
// the same texts under a decimal comma give those results too.
TEST(WorkspaceFile, TwentyCalculationsComeBackBitIdentical) {
  for (const char symbol : {'.', ','}) {
    SCOPED_TRACE(std::string("decimal symbol ") + symbol);
    TWorkspace kept;
    std::vector<std::pair<TInputTexts, TCalculation>> before;
    for (const TWorkspaceEntry& entry : TwentyEntries()) {
      const TInputTexts texts = symbol == ',' ? WithDecimalComma(entry.texts) : entry.texts;
      const TParsedInput parsed = ParseDopingInput(entry.texts, '.');
      ASSERT_FALSE(parsed.error);
      before.emplace_back(texts, Calculate(parsed.input, entry.model));
    }
    kept.KeepAll(before);
    ASSERT_EQ(kept.Calculations().size(), 20u);

    const TTempFolder folder;
    const std::string path = folder / "kept.json";
    ASSERT_EQ(SaveWorkspaceFile(path, {symbol, WorkspaceEntries(kept.Calculations())}), std::nullopt);
    const TWorkspaceRead read = ReadWorkspaceFile(path);
    ASSERT_EQ(read.error, std::nullopt);
    EXPECT_EQ(read.document.decimalSymbol, symbol);
    const auto after = CalculateWorkspace(read.document);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t k = 0; k < after.size(); ++k) {
      EXPECT_EQ(after[k].first, before[k].first) << "calculation " << k + 1;
      EXPECT_EQ(FirstDifference(after[k].second, before[k].second), "") << "calculation " << k + 1;
    }
    // Opened twice, a file gives the same document.
    EXPECT_EQ(WorkspaceJson(read.document), ReadBytes(path));
  }
}

// The layout itself, which files handed out rely on.
TEST(WorkspaceFile, WritesTheVersionedLayout) {
  EXPECT_EQ(WorkspaceJson({',', {{{"39,5", "1e16", "45", "1e11"}, Preset("si")}}}),
            R"({
  "format": "pnjunction-workspace",
  "version": 1,
  "decimal_symbol": ",",
  "calculations": [
    {
      "inputs": {
        "donor_depth_meV": "39,5",
        "donor_density_cm-3": "1e16",
        "acceptor_depth_meV": "45",
        "acceptor_density_cm-3": "1e11"
      },
      "model": {
        "material": "si",
        "name": "Si",
        "Eg0_eV": 1.17,
        "varshni_alpha_eV_per_K": 0.000473,
        "varshni_beta_K": 636.0,
        "electron_mass_ratio": 1.076,
        "hole_mass_ratio": 1.037,
        "statistics": "boltzmann",
        "donor_degeneracy": 2.0,
        "acceptor_degeneracy": 4.0,
        "mass_temperature": "silicon",
        "donor_depth_lowering_eV_cm": 3.1e-08,
        "acceptor_depth_lowering_eV_cm": 3.1e-08,
        "doping_dependent_depths": "off",
        "impurity_scattering": "arora",
        "electron_mobility_300K_cm2_per_Vs": 1339.8,
        "electron_mobility_exponent": 2.33,
        "electron_mobility_min_300K_cm2_per_Vs": 88.0,
        "electron_mobility_ref_density_cm-3": 1.26e+17,
        "electron_mobility_steepness": 0.88,
        "electron_conductivity_mass_ratio": 0.26,
        "hole_mobility_300K_cm2_per_Vs": 461.3,
        "hole_mobility_exponent": 2.23,
        "hole_mobility_min_300K_cm2_per_Vs": 54.3,
        "hole_mobility_ref_density_cm-3": 2.35e+17,
        "hole_mobility_steepness": 0.88,
        "hole_conductivity_mass_ratio": 0.386,
        "relative_permittivity": 11.9,
        "hall_factor": 1.0
      }
    }
  ]
}
)");
  EXPECT_EQ(WorkspaceJson({'.', {}}), R"({
  "format": "pnjunction-workspace",
  "version": 1,
  "decimal_symbol": ".",
  "calculations": []
}
)");
}

// The size cap: a file of exactly the cap is read, one byte more is refused unread.
TEST(WorkspaceFile, FilesPastTheSizeCapAreRefused) {
  const TTempFolder folder;
  std::string text = WorkspaceJson({'.', TwentyEntries()});
  text.resize(kMostWorkspaceBytes, ' ');
  WriteBytes(folder / "cap.json", text);
  const TWorkspaceRead atCap = ReadWorkspaceFile(folder / "cap.json");
  ASSERT_EQ(atCap.error, std::nullopt);
  EXPECT_EQ(atCap.document.entries.size(), 20u);

  WriteBytes(folder / "over.json", text + " ");
  const TWorkspaceRead over = ReadWorkspaceFile(folder / "over.json");
  ASSERT_TRUE(over.error);
  EXPECT_EQ(over.error->code, TErrorCode::WorkspaceTooLarge);
  EXPECT_EQ(MessageText(*over.error),
            "ワークスペースファイル '" + folder / "over.json" + "' は大きすぎます（上限 16 MiB）");
  EXPECT_TRUE(over.document.entries.empty());
}

TCalculation Calculated(const TWorkspaceEntry& entry) {
  return Calculate(ParseDopingInput(entry.texts, '.').input, entry.model);
}

// Opening replaces the kept calculations and shows the last under its model; one undo brings the old ones
// back. A file that cannot be opened changes nothing and tells no listener.
TEST(WorkspaceFile, OpeningReplacesTheKeptCalculationsOrChangesNothing) {
  const std::vector<TWorkspaceEntry> entries = TwentyEntries();
  TWorkspace workspace;
  for (std::size_t k = 0; k < 2; ++k) workspace.Keep(entries[k].texts, Calculated(entries[k]));
  workspace.SetShown(Calculated(entries[0]));
  const std::vector<TKeptCalculation> before = workspace.Calculations();
  std::vector<TWorkspaceChange> told;
  workspace.Subscribe([&told](TWorkspaceChange change) { told.push_back(change); });

  const TTempFolder folder;
  TWorkspace other;
  for (std::size_t k = 2; k < 7; ++k) other.Keep(entries[k].texts, Calculated(entries[k]));
  ASSERT_EQ(SaveWorkspace(other, folder / "good.json", '.'), std::nullopt);
  std::string newer = ReadBytes(folder / "good.json");
  newer.replace(newer.find("\"version\": 1"), 12, "\"version\": 2");
  WriteBytes(folder / "newer.json", newer);
  for (const std::string& bad : {folder / "newer.json", folder / "absent.json"}) {
    SCOPED_TRACE(bad);
    EXPECT_TRUE(OpenWorkspace(workspace, bad));
    EXPECT_TRUE(told.empty());
    ASSERT_EQ(workspace.Calculations().size(), before.size());
    for (std::size_t k = 0; k < before.size(); ++k) EXPECT_EQ(workspace.Calculations()[k].id, before[k].id);
    EXPECT_FALSE(workspace.CanUndo());
    ASSERT_TRUE(workspace.Shown());
    EXPECT_EQ(FirstDifference(*workspace.Shown(), Calculated(entries[0])), "");
  }

  ASSERT_EQ(OpenWorkspace(workspace, folder / "good.json"), std::nullopt);
  ASSERT_EQ(workspace.Calculations().size(), 5u);
  for (std::size_t k = 0; k < 5; ++k) {
    EXPECT_EQ(workspace.Calculations()[k].texts, entries[k + 2].texts);
    EXPECT_EQ(FirstDifference(workspace.Calculations()[k].calculation, Calculated(entries[k + 2])), "");
  }
  ASSERT_TRUE(workspace.Shown());
  EXPECT_EQ(FirstDifference(*workspace.Shown(), Calculated(entries[6])), "");
  // The shown one's model, not the default, is the one of the calculations to come.
  EXPECT_EQ(workspace.Model(), entries[6].model);
  EXPECT_EQ(told, (std::vector<TWorkspaceChange>{TWorkspaceChange::Model, TWorkspaceChange::Calculations,
                                                 TWorkspaceChange::Shown}));
  ASSERT_TRUE(workspace.Undo());
  ASSERT_EQ(workspace.Calculations().size(), before.size());
  for (std::size_t k = 0; k < before.size(); ++k) EXPECT_EQ(workspace.Calculations()[k].id, before[k].id);
}

TEST(WorkspaceFile, FilesThatCannotBeOpenedOrWrittenGiveFileErrors) {
  const TTempFolder folder;
  EXPECT_EQ(testing::Code(ReadWorkspaceFile(folder / "absent.json").error), TErrorCode::FileOpenFailed);
  const TWorkspaceRead fromFolder = ReadWorkspaceFile(folder.Path().string());
  EXPECT_EQ(testing::Code(fromFolder.error), TErrorCode::FileOpenFailed);
  EXPECT_EQ(fromFolder.error ? MessageText(*fromFolder.error) : "",
            "ファイルのオープンに失敗しました（通常のファイルではありません）");
  EXPECT_EQ(testing::Code(SaveWorkspaceFile(folder / "no/such/folder.json", {'.', {}})),
            TErrorCode::FileOpenFailed);

  // A save replaces the whole file and leaves nothing beside it.
  WriteBytes(folder / "w.json", std::string(5000, 'x'));
  ASSERT_EQ(SaveWorkspaceFile(folder / "w.json", {'.', TwentyEntries()}), std::nullopt);
  EXPECT_EQ(ReadBytes(folder / "w.json"), WorkspaceJson({'.', TwentyEntries()}));
  EXPECT_EQ(TTempFolder::Names(folder.Path()), std::set<std::string>{"w.json"});
}

// A document made by hand rather than read: an entry that cannot calculate ends before its first row,
// saying why, and the others calculate.
TEST(WorkspaceFile, UncheckedEntriesEndBeforeTheirFirstRow) {
  TModel broken = DefaultModel();
  broken.material.holeMassRatio = 0;
  const auto calculations = CalculateWorkspace({'.',
                                                {{{"39", "x", "45", "1e11"}, DefaultModel()},
                                                 {{"39", "1e16", "45", "1e11"}, broken},
                                                 {{"39", "1e16", "45", "1e11"}, DefaultModel()}}});
  ASSERT_EQ(calculations.size(), 3u);
  ASSERT_TRUE(calculations[0].second.endedBy);
  EXPECT_EQ(calculations[0].second.endedBy->code, TErrorCode::WorkspaceInvalidInput);
  EXPECT_EQ(calculations[0].second.endedBy->input, 2);
  EXPECT_TRUE(calculations[0].second.rows.empty());
  ASSERT_TRUE(calculations[1].second.endedBy);
  EXPECT_EQ(calculations[1].second.endedBy->number, static_cast<long long>(TModelProblem::MassNotPositive));
  EXPECT_TRUE(calculations[1].second.rows.empty());
  EXPECT_EQ(calculations[2].second.rows.size(), 100u);
}

}  // namespace
}  // namespace pnj
