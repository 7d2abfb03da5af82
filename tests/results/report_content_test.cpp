// The report's texts without Qt: where each number of the model comes from, and the table's rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/calculation.h"
#include "core/model.h"
#include "results/report_content.h"

namespace pnj {
namespace {

const TModelValue& ValueOf(const std::vector<TModelValue>& values, TModelQuantity quantity) {
  for (const TModelValue& v : values)
    if (v.quantity == quantity) return v;
  throw std::runtime_error("quantity missing");
}

TEST(ReportContentTest, EveryModelNumberNamesItsOrigin) {
  const TModel si = *FindModelPreset("si");
  TModel siTypedMass = si;
  siTypedMass.material.holeMassRatio = 0.6;
  TModel fermiDirac = DefaultModel();
  fermiDirac.statistics = TStatistics::FermiDirac;
  TModel siLowering = si;
  siLowering.dopingDependentDepths = true;
  TModel custom = si;
  custom.material.key = "custom";
  using Q = TModelQuantity;
  using O = TValueOrigin;
  struct TCase {
    const char* name;
    TModel model;
    Q quantity;
    O origin;
    std::string value;   // empty: not checked
    std::string source;  // a part of it
  } cases[] = {
      {"fixed gap", DefaultModel(), Q::BandGapAtZero, O::FixedModel, "1.12", ""},
      {"fixed statistics", DefaultModel(), Q::Statistics, O::FixedModel, "", ""},
      {"fixed degeneracy", DefaultModel(), Q::DonorDegeneracy, O::FixedModel, "1", ""},
      // Si: Eg(0) = 1.170 eV, α = 4.73e-4 eV/K, β = 636 K (Varshni's fit as tabulated by Sze & Ng).
      {"Si gap", si, Q::BandGapAtZero, O::Preset, "1.17", "Varshni"},
      {"Si alpha", si, Q::VarshniAlpha, O::Preset, "0.000473", "Varshni"},
      {"Si beta", si, Q::VarshniBeta, O::Preset, "636", "Varshni"},
      // Si masses 1.076 / 1.037: those of Nc = 2.8e19, Nv = 2.65e19 cm^-3 at 300 K (Sze & Ng, app. G).
      {"Si electron mass", si, Q::ElectronMass, O::Preset, "1.076", "Green"},
      {"Si masses follow T", si, Q::MassTemperature, O::Preset, "", "Green"},
      {"fixed masses constant", DefaultModel(), Q::MassTemperature, O::FixedModel, "", ""},
      {"Si acceptor degeneracy", si, Q::AcceptorDegeneracy, O::Preset, "4", "Sze & Ng"},
      {"Si statistics", si, Q::Statistics, O::Preset, "", ""},
      {"Si, a mass typed", siTypedMass, Q::HoleMass, O::Typed, "0.6", ""},
      {"Si, the other mass kept", siTypedMass, Q::ElectronMass, O::Preset, "1.076", "Green"},
      // α = 3.1e-8 eV cm in Pearson & Bardeen's form, shown only when the model lowers the depths.
      {"Si depth lowering", siLowering, Q::DonorDepthLowering, O::Preset, "3.1E-8", "Pearson"},
      {"Fermi-Dirac chosen", fermiDirac, Q::Statistics, O::Typed, "", ""},
      {"Fermi-Dirac, gap still fixed", fermiDirac, Q::BandGapAtZero, O::FixedModel, "1.12", ""},
      {"user-defined material", custom, Q::BandGapAtZero, O::Typed, "1.17", ""},
      {"Boltzmann constant", si, Q::Boltzmann, O::FixedModel, "8.617E-5", ""},
      {"density-of-states factor", si, Q::DensityOfStatesPrefactor, O::FixedModel, "4.83E15", ""},
  };
  for (const TCase& c : cases) {
    const std::vector<TModelValue> values = ReportModelValues(c.model, '.');
    EXPECT_EQ(values.size(), c.model.dopingDependentDepths ? 13u : 11u) << c.name;
    const TModelValue& v = ValueOf(values, c.quantity);
    EXPECT_EQ(v.origin, c.origin) << c.name;
    if (!c.value.empty()) {
      EXPECT_EQ(v.value, c.value) << c.name;
    }
    EXPECT_NE(v.source.find(c.source), std::string::npos) << c.name << ": " << v.source;
    if (c.origin != O::Preset) {
      EXPECT_EQ(v.source, "") << c.name;
    }
  }
  // The window's decimal symbol reaches the numbers.
  EXPECT_EQ(ValueOf(ReportModelValues(si, ','), Q::BandGapAtZero).value, "1,17");
}

// The citations come from the materials table beside each preset's numbers: every preset but the fixed
// model has its own, and a material the program does not know cites nothing, whatever its numbers equal,
// even with dopant-lowered depths on (once, any unknown key fell through to GaAs's).
TEST(ReportContentTest, AMaterialTheProgramDoesNotKnowCitesNothing) {
  for (const TModel& preset : ModelPresets()) {
    SCOPED_TRACE(preset.material.key);
    const TMaterialSources sources = MaterialSources(preset.material.key);
    const bool cited = preset.material.key != DefaultModel().material.key;
    for (const char* source : {sources.varshni, sources.masses, sources.degeneracy, sources.depthLowering})
      EXPECT_EQ(std::string(source).empty(), !cited);
    for (const char* key : {"custom", "sic", "", "GaAs"}) {
      SCOPED_TRACE(key);
      TModel unknown = preset;
      unknown.material.key = key;
      unknown.dopingDependentDepths = true;
      for (const TModelValue& value : ReportModelValues(unknown, '.')) {
        EXPECT_EQ(value.source, "") << static_cast<int>(value.quantity);
        EXPECT_NE(value.origin, TValueOrigin::Preset) << static_cast<int>(value.quantity);
      }
      const TMaterialSources none = MaterialSources(key);
      for (const char* source : {none.varshni, none.masses, none.degeneracy, none.depthLowering})
        EXPECT_STREQ(source, "");
    }
  }
}

TEST(ReportContentTest, InputLinesKeepTheTextsAsTyped) {
  const auto lines = ReportInputLines({"39.0", "1E16", " 45", "1e+11"});
  EXPECT_EQ(lines[0], "ΔEd1=Ec-Ed1= 39.0 [meV]");
  EXPECT_EQ(lines[1], "Nd1= 1E16 [cm^-3]");
  EXPECT_EQ(lines[2], "ΔEa1=Ea1-Ev=  45 [meV]");
  EXPECT_EQ(lines[3], "Na1= 1e+11 [cm^-3]");
}

TEST(ReportContentTest, TableHasOneRowPerCalculatedTemperature) {
  const TCalculation calculation = Calculate(TDopingInput{39, 1e16, 45, 1e11});
  const std::vector<TReportRow> rows = ReportTableRows(calculation, '.');
  ASSERT_EQ(rows.size(), 100u);
  // T and 1000/T worked out by hand: 10 K, 100; 30 K, 33.33...; 1000 K, 1.
  EXPECT_EQ(rows[0][0], "10");
  EXPECT_EQ(rows[0][1], "100");
  EXPECT_EQ(rows[2][1], "33.3333333333333");
  EXPECT_EQ(rows[99][0], "1000");
  EXPECT_EQ(rows[99][1], "1");
  // Na1 = 1e11 is fully ionised at 10 K already (45 meV below Ef by far): Na1- = Na1.
  EXPECT_EQ(rows[0][6], "100000000000");
  // p underflows to 0 at 10 K.
  EXPECT_EQ(rows[0][4], "0");
  EXPECT_EQ(ReportTableHeader()[5], "Nd1+ [cm^-3]");

  TCalculation ended = calculation;
  ended.rows.resize(37);
  EXPECT_EQ(ReportTableRows(ended, '.').size(), 37u);
}

}  // namespace
}  // namespace pnj
