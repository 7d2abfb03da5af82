#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/carrier_model.h"
#include "core/extended.h"
#include "core/mobility.h"
#include "core/model_problem.h"

// What a calculation assumes besides the doping: the material's band gap and density-of-states masses,
// the carrier statistics and the degeneracy factors of the two dopant levels.
namespace pnj {

enum class TStatistics { Boltzmann, FermiDirac };

// The statistics' name in files and on the command line: "boltzmann" or "fermi-dirac".
const char* StatisticsKey(TStatistics statistics);

// How the density-of-states masses change with T: not at all, or as in silicon's published fit (the
// mass ratios then hold the masses at 300 K).
enum class TMassTemperature { Constant, Silicon };

struct TMaterial {
  std::string key;               // the command line's name: "default", "si", "ge", "gaas", or "custom"
  std::string name;              // shown to the user
  double bandGapAtZero = 0;      // Eg(0) in eV
  double varshniAlpha = 0;       // α in eV/K
  double varshniBeta = 1;        // β in K
  double electronMassRatio = 0;  // density-of-states mass over m0 (at 300 K when it changes with T)
  double holeMassRatio = 0;
  TMassTemperature massTemperature = TMassTemperature::Constant;
  // α of ΔE(N) = ΔE0 - α N^(1/3), in eV cm, for donors and acceptors; used only when the model asks for it.
  double donorDepthLowering = 0;
  double acceptorDepthLowering = 0;
  // Drift mobilities and r_H: they make the transport quantities and never change n or p, so the solver
  // and IsDefaultModel ignore them.
  TMobilityModel mobility{};

  friend bool operator==(const TMaterial&, const TMaterial&) = default;
};

// The material's mobility model at T (K) with N ionised impurities per cm³ (N <= 0: none), cm²/(V s).
double ElectronMobility(const TMaterial& material, double temperature, double ionisedImpurityDensity);
double HoleMobility(const TMaterial& material, double temperature, double ionisedImpurityDensity);

struct TModel {
  TMaterial material;
  TStatistics statistics = TStatistics::Boltzmann;
  double donorDegeneracy = 1;     // g_d
  double acceptorDegeneracy = 1;  // g_a
  // "ドーパント準位の濃度依存": the ionisation depths fall with the dopant's density (material's α).
  bool dopingDependentDepths = false;

  friend bool operator==(const TModel&, const TModel&) = default;
};

// Today's fixed model: Eg = 1.12 eV at every T, masses 0.33 / 0.55, Boltzmann, g_d = g_a = 1.
TModel DefaultModel();

// True when the model computes what the fixed model computes: its numbers (names aside) are the default's.
bool IsDefaultModel(const TModel& model);

// The material presets with their degeneracy factors, the default first. Boltzmann statistics.
std::span<const TModel> ModelPresets();
std::optional<TModel> FindModelPreset(std::string_view key);

// Eg(T) = Eg(0) - α T² / (T + β), in eV.
TExtended BandGap(const TMaterial& material, double temperature);

// The density-of-states masses over m0 at T.
TExtended ElectronMassRatio(const TMaterial& material, double temperature);
TExtended HoleMassRatio(const TMaterial& material, double temperature);

// The first problem found, in the order above; None for a model Calculate can use.
TModelProblem CheckModel(const TModel& model);

// Dopants of a material with their ionisation energies, to fill the depth boxes.
struct TDopantPreset {
  const char* element;
  bool donor;
  double depthMeV;
};
// Those of the material with this key ("default" is silicon-like and has silicon's); empty for "custom".
std::span<const TDopantPreset> DopantPresets(std::string_view materialKey);

// The publications a preset's numbers come from, as the lab report cites them; empty texts for a material
// the program does not know ("custom").
struct TMaterialSources {
  const char* varshni = "";        // Eg(0), α and β of the gap
  const char* masses = "";         // the density-of-states masses (and silicon's change with T)
  const char* degeneracy = "";     // g_d and g_a
  const char* depthLowering = "";  // the α of the doping-dependent depths
};
TMaterialSources MaterialSources(std::string_view materialKey);
// The depth-lowering source of a material whose α is set so a shallow level vanishes at its Mott density.
inline constexpr const char* kMottDepthLoweringSource = "ΔE0 / N_Mott^(1/3)";

// Above these densities isolated dopant levels have merged into an impurity band (the insulator-metal
// transition), which a model of one isolated level per dopant does not describe. cm^-3.
struct TMottDensity {
  double donors = 0;
  double acceptors = 0;
};
// The densities of the material with this key ("default" is silicon-like and takes silicon's); none for
// "custom".
std::optional<TMottDensity> MottDensity(std::string_view materialKey);

// The temperatures a preset's lattice mobility laws were fitted or measured on, for the notes that say
// where they stop holding: a range, none established (the program says so), or nothing to say of them
// (silicon's come with Arora's model, whose own range goes with that model).
struct TLatticeLawSource {
  std::optional<TTemperatureRange> range;
  bool rangeUnknown = false;
};
TLatticeLawSource LatticeLawSource(std::string_view materialKey);

// What the help says of a preset's mobility numbers, in English and Japanese: after its lattice laws (empty
// when they come with the scattering's own fit) and after its doping dependence; empty texts for "custom".
struct THelpNote {
  const char* english = "";
  const char* japanese = "";
};
struct TMobilitySources {
  THelpNote latticeLaws;
  THelpNote impurities;
};
TMobilitySources MobilitySources(std::string_view materialKey);
std::span<const TDopantPreset> SiliconDopantPresets();

// The ionisation depths the model uses, in eV: ΔE0 = 0.001 ΔE1, lowered by α N^(1/3) when the model asks
// for it (N the dopant's own density; none for N <= 0). At or below 0 the level is fully ionised.
TExtended DonorDepth(const TDopingInput& input, const TModel& model);
TExtended AcceptorDepth(const TDopingInput& input, const TModel& model);

}  // namespace pnj
