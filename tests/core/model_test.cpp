// The presets against their sources' values at 300 K, and the checks that keep a model out of a
// calculation.
#include "core/model.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/model_solver.h"

namespace pnj {
namespace {

// Nc = 2 (2π m m0 k T / h²)^(3/2), from CODATA 2018 constants in SI, converted to cm^-3.
long double EffectiveDensityOfStates(long double massRatio, long double temperature) {
  const long double pi = 3.14159265358979323846264338327950288L;
  const long double m0 = 9.1093837015e-31L, k = 1.380649e-23L, h = 6.62607015e-34L;
  return 2 * std::pow(2 * pi * massRatio * m0 * k * temperature / (h * h), 1.5L) * 1e-6L;
}

TEST(ModelPresets, ReproduceTheirSourcesAt300K) {
  const struct {
    const char* key;
    double gap;  // quoted to 0.01 eV: Sze & Ng 3rd ed. ch. 1; Ioffe database (GaAs 1.424 rounds to 1.42)
  } cases[] = {{"si", 1.12}, {"ge", 0.66}, {"gaas", 1.42}};
  for (const auto& c : cases) {
    const auto model = FindModelPreset(c.key);
    ASSERT_TRUE(model) << c.key;
    EXPECT_EQ(CheckModel(*model), TModelProblem::None) << c.key;
    EXPECT_EQ(model->donorDegeneracy, 2);
    EXPECT_EQ(model->acceptorDegeneracy, 4);
    const TModelBands bands = ComputeModelBands(300, {}, *model);
    EXPECT_NEAR(static_cast<double>(bands.conductionEdge), c.gap, 0.005) << c.key;  // half the last digit
    // The model's prefactor 4.83e15 is the constants' 4.8294e15 rounded: 0.013 %.
    EXPECT_NEAR(bands.conduction / EffectiveDensityOfStates(model->material.electronMassRatio, 300), 1, 2e-4);
    EXPECT_NEAR(bands.valence / EffectiveDensityOfStates(model->material.holeMassRatio, 300), 1, 2e-4);
  }
  // Si: Nc = 2.82e19, Nv = 1.83e19 cm^-3, quoted with m_de = 1.08, m_dh = 0.81 (half the last digit: 0.2 %,
  // and 0.03 % for the prefactor).
  const TModelBands si = ComputeModelBands(300, {}, *FindModelPreset("si"));
  EXPECT_NEAR(si.conduction / 2.82e19L, 1, 2e-3);
  EXPECT_NEAR(si.valence / 1.83e19L, 1, 3e-3);
  // Ge: Nc = 1.04e19 (Sze, 2nd ed., app. G) with m_de quoted as 0.56: 0.005 in the mass is 1.3 % in Nc.
  EXPECT_NEAR(ComputeModelBands(300, {}, *FindModelPreset("ge")).conduction / 1.04e19L, 1, 0.018);
}

TEST(ModelPresets, DefaultIsTheFixedModelAndDopantsFillTheDepths) {
  const TModel fixed = DefaultModel();
  EXPECT_TRUE(IsDefaultModel(fixed));
  EXPECT_EQ(ModelPresets().front(), fixed);
  EXPECT_EQ(fixed.material.name, "固定モデル");
  const TModelBands bands = ComputeModelBands(1000, {}, fixed);
  EXPECT_EQ(static_cast<double>(bands.conductionEdge), 1.12);
  for (const char* key : {"si", "ge", "gaas"}) EXPECT_FALSE(IsDefaultModel(*FindModelPreset(key))) << key;
  TModel fermiDirac = fixed;
  fermiDirac.statistics = TStatistics::FermiDirac;
  EXPECT_FALSE(IsDefaultModel(fermiDirac));
  EXPECT_FALSE(FindModelPreset("Si"));

  int donors = 0;
  for (const TDopantPreset& dopant : SiliconDopantPresets()) {
    donors += dopant.donor;
    EXPECT_GT(dopant.depthMeV, 30) << dopant.element;
    EXPECT_LT(dopant.depthMeV, 170) << dopant.element;
  }
  EXPECT_EQ(donors, 3);
}

TEST(CheckModel, NamesTheFirstProblem) {
  const auto with = [](auto change) {
    TModel model = *FindModelPreset("si");
    change(model);
    return CheckModel(model);
  };
  using P = TModelProblem;
  EXPECT_EQ(with([](TModel& m) { m.donorDegeneracy = 0; }), P::DegeneracyNotPositive);
  EXPECT_EQ(with([](TModel& m) { m.acceptorDegeneracy = -4; }), P::DegeneracyNotPositive);
  EXPECT_EQ(with([](TModel& m) { m.acceptorDegeneracy = NAN; }), P::DegeneracyNotPositive);
  EXPECT_EQ(with([](TModel& m) { m.material.electronMassRatio = 0; }), P::MassNotPositive);
  EXPECT_EQ(with([](TModel& m) { m.material.holeMassRatio = -0.5; }), P::MassNotPositive);
  EXPECT_EQ(with([](TModel& m) { m.material.varshniAlpha = -1e-4; }), P::VarshniOutOfRange);
  EXPECT_EQ(with([](TModel& m) { m.material.varshniBeta = 0; }), P::VarshniOutOfRange);
  EXPECT_EQ(with([](TModel& m) { m.material.varshniBeta = -100; }), P::VarshniOutOfRange);
  EXPECT_EQ(with([](TModel& m) { m.material.bandGapAtZero = 0; }), P::GapNotPositive);
  // 0.3 eV at 0 K, gone before 1000 K: 0.3 - 4.73e-4 * 1e6 / 1636 = 0.011 eV; 0.28 eV is not.
  EXPECT_EQ(with([](TModel& m) { m.material.bandGapAtZero = 0.3; }), P::None);
  EXPECT_EQ(with([](TModel& m) { m.material.bandGapAtZero = 0.28; }), P::GapNotPositive);
  EXPECT_EQ(with([](TModel& m) { m.material.bandGapAtZero = INFINITY; }), P::GapNotPositive);
  EXPECT_EQ(with([](TModel&) {}), P::None);
}

}  // namespace
}  // namespace pnj
