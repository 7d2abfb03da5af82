#include "core/model.h"

#include <array>
#include <cmath>

#include "core/carrier_model.h"
#include "core/extended_math.h"

namespace pnj {

namespace {

using C = TMaterialConstants;

// g_d = 2: a donor holds one electron of either spin; g_a = 4: an acceptor, with the two degenerate
// valence bands at k = 0 (S. M. Sze, K. K. Ng, Physics of Semiconductor Devices, 3rd ed. (2007), ch. 1).
constexpr double kDonorDegeneracy = 2;
constexpr double kAcceptorDegeneracy = 4;

// Lowering of the ionisation energy with doping, ΔE(N) = ΔE0 - α N^(1/3), the form of G. L. Pearson,
// J. Bardeen, Phys. Rev. 75, 865 (1949). Their own numbers are for boron with ΔE0 = 80 meV (the depth
// measured then, not today's 45), vanishing above 5e18 cm^-3: α ≈ 0.08 / (5e18)^(1/3) ≈ 4.7e-8, tied to
// that ΔE0. Si: α = 3.1e-8 eV cm for every dopant, the value in common use in device simulation (a widely
// used simulator's default, the same for As, P, Sb, B and In); its primary source, and any value per
// dopant, could not be found. It puts the end of a 45 meV level at (0.045 / 3.1e-8)^3 = 3.1e18 cm^-3, near
// the measured Si:P Mott density 3.74e18 (model_limits.cpp); the 4.3e-8 once used here ended it at 1.15e18.
// For Ge and GaAs no such fit is at hand: α is set so that a usual shallow dopant's ΔE0 reaches 0 at the
// material's Mott density (model_limits.cpp), α = ΔE0 / N_M^(1/3): Ge donors 12.0 meV (P) at 1.8e17,
// acceptors 10.8 meV (Ga) at 1.86e17; GaAs donors 5.8 meV at 1.66e16, acceptors 28 meV (Be) at 2.2e18 cm^-3.
constexpr double kSiliconDepthLowering = 3.1e-8;
constexpr double kGermaniumDonorDepthLowering = 2.1e-8;
constexpr double kGermaniumAcceptorDepthLowering = 1.9e-8;
constexpr double kGalliumArsenideDonorDepthLowering = 2.3e-8;
constexpr double kGalliumArsenideAcceptorDepthLowering = 2.2e-8;

TMaterial WithDepthLowering(TMaterial material, double donors, double acceptors) {
  material.donorDepthLowering = donors;
  material.acceptorDepthLowering = acceptors;
  return material;
}

// Germanium: drift mobilities at 300 K 3900 ± 100 and 1900 ± 50 cm²/(V s) (F. L. Prince, Phys. Rev. 92,
// 681 (1953)), falling as T^-1.66 and T^-2.33 (the exponents of the Ioffe database's weakly doped laws,
// 4.9e7 T^-1.66 and 1.05e9 T^-2.33, www.ioffe.ru/SVA/NSM/Semicond/Ge/hall.html; usually credited to F. J.
// Morin, Phys. Rev. 93, 62 (1954), not checked against that paper). The electrons' doping dependence is
// C. Hilsum's empirical fit at 300 K, μ = μL / (1 + (N / 1e17 cm^-3)^(1/2)) (Electron. Lett. 10, 259
// (1974), as the Ioffe page gives it for electrons, a Hall mobility read here as the drift mobility with
// r_H = 1). For holes no such formula was found (the Ioffe page shows only measured points): the same form
// is assumed. Both: a Caughey–Thomas form with μmin = 0, Nref = 1e17, λ = 1/2, kept at every T (θ = 0) for
// want of a published temperature law. εr = 16.0 and conductivity masses 0.12 and 0.21 (Sze, 2nd ed.,
// app. F), used only if the scattering is switched to Conwell–Weisskopf.
TMobilityModel GermaniumMobility() {
  TMobilityModel model;
  model.impurityScattering = TImpurityScattering::CaugheyThomas;
  model.electrons = {.lattice300 = 3900,
                     .latticeExponent = 1.66,
                     .minimum300 = 0,
                     .referenceDensity = 1e17,
                     .steepness = 0.5,
                     .conductivityMass = 0.12};
  model.holes = {.lattice300 = 1900,
                 .latticeExponent = 2.33,
                 .minimum300 = 0,
                 .referenceDensity = 1e17,
                 .steepness = 0.5,
                 .conductivityMass = 0.21};
  model.relativePermittivity = 16.0;
  return model;
}

// Gallium arsenide: the Caughey–Thomas fit of M. Sotoodeh, A. H. Khalid, A. A. Rezazadeh, J. Appl. Phys.
// 87, 2890 (2000), table for GaAs: electrons μmax 9400, μmin 500 cm²/(V s), Nref 6.0e16 cm^-3, λ 0.394,
// θ1 2.1, θ2 3.0; holes 491.5, 20, 1.48e17, 0.38, 2.2, 3.0. Checked against published parameter files that
// reproduce the paper's table, not the paper itself; they agree on every number but one, which gives the
// holes' θ2 as 3.1 (their Nref 3 % higher at 400 K). εr = 12.9 and conductivity masses 0.067 and 0.34
// (light and heavy holes 0.082 and 0.45 combined as (ml^1.5 + mh^1.5) / (ml^0.5 + mh^0.5)), used only if
// the scattering is switched to Conwell–Weisskopf.
TMobilityModel GalliumArsenideMobility() {
  TMobilityModel model;
  model.impurityScattering = TImpurityScattering::CaugheyThomas;
  model.electrons = {.lattice300 = 9400,
                     .latticeExponent = 2.1,
                     .minimum300 = 500,
                     .referenceDensity = 6.0e16,
                     .steepness = 0.394,
                     .conductivityMass = 0.067,
                     .referenceDensityExponent = 3.0};
  model.holes = {.lattice300 = 491.5,
                 .latticeExponent = 2.2,
                 .minimum300 = 20,
                 .referenceDensity = 1.48e17,
                 .steepness = 0.38,
                 .conductivityMass = 0.34,
                 .referenceDensityExponent = 3.0};
  model.relativePermittivity = 12.9;
  return model;
}

TMaterial WithMobility(TMaterial material, const TMobilityModel& mobility) {
  material.mobility = mobility;
  return material;
}

TModel MakePreset(TMaterial material) {
  return TModel{std::move(material), TStatistics::Boltzmann, kDonorDegeneracy, kAcceptorDegeneracy};
}

const std::array<TModel, 4>& Presets() {
  static const std::array<TModel, 4> presets = {
      DefaultModel(),
      // Varshni's form (Y. P. Varshni, Physica 34, 149 (1967)); Eg(0), α, β of Si, Ge and GaAs as tabulated
      // in S. M. Sze, K. K. Ng, Physics of Semiconductor Devices, 3rd ed. (2007), ch. 1, and the Ioffe
      // database (www.ioffe.ru/SVA/NSM/Semicond/<material>/bandstr.html).
      // Masses: at 300 K those that give the tabulated Nc and Nv through Nc = 4.83e15 (m T)^(3/2).
      // Si: Nc = 2.8e19, Nv = 2.65e19 cm^-3 (Sze & Ng, 3rd ed., app. G, tabulated with ni = 9.65e9), so
      // m = 1.076 and 1.037, changing with T as in M. A. Green, J. Appl. Phys. 67, 2944 (1990) (see
      // SiliconMassShape). Constant masses of 1.08 / 0.81 put ni(300 K) at 8.1e9.
      MakePreset(WithDepthLowering({"si", "Si", 1.170, 4.73e-4, 636, 1.076, 1.037, TMassTemperature::Silicon},
                                   kSiliconDepthLowering, kSiliconDepthLowering)),
      // Ge: Nc = 1.04e19, Nv = 6.0e18 cm^-3 (S. M. Sze, Physics of Semiconductor Devices, 2nd ed. (1981),
      // app. G): m = 0.56 and 0.39. The hole mass 0.29 often quoted gives Nv = 3.9e18.
      MakePreset(
          WithMobility(WithDepthLowering({"ge", "Ge", 0.7437, 4.774e-4, 235, 0.56, 0.39},
                                         kGermaniumDonorDepthLowering, kGermaniumAcceptorDepthLowering),
                       GermaniumMobility())),
      // GaAs: Nc = 4.7e17, Nv = 9.0e18 cm^-3 (Sze & Ng, 3rd ed., app. G): m = 0.0705 and 0.505 (the band-edge
      // masses 0.067 / 0.48 give both 7 % low: the conduction band is not parabolic at 300 K).
      MakePreset(WithMobility(
          WithDepthLowering({"gaas", "GaAs", 1.519, 5.405e-4, 204, 0.0705, 0.505},
                            kGalliumArsenideDonorDepthLowering, kGalliumArsenideAcceptorDepthLowering),
          GalliumArsenideMobility())),
  };
  return presets;
}

// Silicon's masses against T, over their value at 300 K (M. A. Green, J. Appl. Phys. 67, 2944 (1990)):
// electrons m_dc = 6^(2/3) (m_t² m_l)^(1/3) with m_t = 0.1905 Eg(0)/Eg(T) and m_l fixed, so m_dc grows as
// (Eg(0)/Eg(T))^(2/3), here with the material's own Varshni gap; holes m_dh = ((a + bT + cT² + dT³ + eT⁴) /
// (1 + fT + gT² + hT³ + iT⁴))^(2/3) with Green's coefficients.
TExtended ElectronShape(const TMaterial& material, double temperature) {
  const TExtended ratio = material.bandGapAtZero / BandGap(material, temperature);
  return Cbrt(ratio * ratio);  // the square correctly rounded, as pow(ratio, 2) is
}

TExtended HoleShape(double temperature) {
  const TExtended t = temperature;
  const TExtended numerator =
      0.4435870L + t * (0.3609528e-2L + t * (0.1173515e-3L + t * (0.1263218e-5L + t * 0.3025581e-8L)));
  const TExtended denominator =
      1 + t * (0.4683382e-2L + t * (0.2286895e-3L + t * (0.7469271e-6L + t * 0.1727481e-8L)));
  const TExtended ratio = numerator / denominator;
  return Cbrt(ratio * ratio);
}

constexpr double kMassReferenceTemperature = 300;

// Ionisation energies in silicon, meV: the measured levels charted in Sze & Ng, 3rd ed., ch. 1 (the Ioffe
// database, www.ioffe.ru/SVA/NSM/Semicond/Si/impurities.html, lists Al, Ga, In a few meV lower).
constexpr std::array<TDopantPreset, 7> kSiliconDopants = {{
    {"P", true, 45},
    {"As", true, 54},
    {"Sb", true, 39},
    {"B", false, 45},
    {"Al", false, 67},
    {"Ga", false, 72},
    {"In", false, 160},
}};

// Germanium, meV: Sze & Ng, 3rd ed., ch. 1 (and www.ioffe.ru/SVA/NSM/Semicond/Ge/impurities.html).
constexpr std::array<TDopantPreset, 7> kGermaniumDopants = {{
    {"P", true, 12.0},
    {"As", true, 12.7},
    {"Sb", true, 9.6},
    {"B", false, 10.4},
    {"Al", false, 10.2},
    {"Ga", false, 10.8},
    {"In", false, 11.2},
}};

// Gallium arsenide, meV: the shallow donors and acceptors of the Ioffe database
// (www.ioffe.ru/SVA/NSM/Semicond/GaAs/impurities.html), to 0.1 meV; Sze & Ng, 3rd ed., ch. 1 agrees.
constexpr std::array<TDopantPreset, 8> kGalliumArsenideDopants = {{
    {"Si", true, 5.8},
    {"Se", true, 5.8},
    {"Te", true, 5.8},
    {"Sn", true, 5.8},
    {"C", false, 26.7},
    {"Be", false, 28.0},
    {"Mg", false, 28.4},
    {"Zn", false, 30.7},
}};

// The gaps' Varshni parameters as Sze & Ng tabulate them for each preset.
constexpr const char* kVarshniSource = "Y. P. Varshni, Physica 34, 149 (1967); Sze & Ng (2007) ch. 1";
// g_d = 2, g_a = 4 (kDonorDegeneracy above).
constexpr const char* kDegeneracySource = "Sze & Ng, Physics of Semiconductor Devices, 3rd ed. (2007) ch. 1";
// Masses: those giving the tabulated Nc, Nv at 300 K; silicon's change with T after Green.
constexpr const char* kSiMassSource = "Sze & Ng (2007) app. G; M. A. Green, J. Appl. Phys. 67, 2944 (1990)";
constexpr const char* kGeMassSource = "Sze, Physics of Semiconductor Devices, 2nd ed. (1981) app. G";
constexpr const char* kGaAsMassSource = "Sze & Ng, Physics of Semiconductor Devices, 3rd ed. (2007) app. G";
// The form is Pearson & Bardeen's; Si's α is the value in common use, its primary source unconfirmed (said
// so in the report); Ge's and GaAs's set so a shallow level vanishes at the Mott density.
constexpr const char* kSiLoweringSource =
    "G. L. Pearson, J. Bardeen, Phys. Rev. 75, 865 (1949) の式; α は広く使われる値 (出典未確認)";
constexpr const char* kLoweringSource = kMottDepthLoweringSource;

// Silicon, measured at the insulator-metal transition: Si:P 3.74e18 (T. F. Rosenbaum et al., Phys. Rev. B
// 27, 7509 (1983)), Si:B 4.06e18 cm^-3 (P. Dai, Y. Zhang, M. P. Sarachik, Phys. Rev. Lett. 66, 2522 (1991)).
constexpr TMottDensity kSiliconMott{3.74e18, 4.06e18};
// Germanium: acceptors Ge:Ga 1.86e17 (K. M. Itoh et al., Phys. Rev. Lett. 77, 4058 (1996)); donors from the
// Mott criterion N_M^(1/3) a* = 0.26 (P. P. Edwards, M. J. Sienko, Phys. Rev. B 17, 2575 (1978)) with the
// hydrogenic radius a* = e² / (8π ε0 εr ΔE) of Sb, ΔE = 9.6 meV, εr = 16.2: a* = 4.6 nm, 1.8e17 cm^-3.
constexpr TMottDensity kGermaniumMott{1.8e17, 1.86e17};
// GaAs from the same criterion: donors a* = εr (m0/m*) a0 = 12.9 / 0.067 x 0.0529 nm = 10.2 nm, 1.66e16
// cm^-3; acceptors with a* from ΔE = 28 meV (Be, Mg), 2.0 nm, 2.2e18 cm^-3.
constexpr TMottDensity kGalliumArsenideMott{1.66e16, 2.2e18};

// Ge's μn ∝ T^-1.66 and μp ∝ T^-2.33 hold for weakly doped Ge on 77 .. 300 K and 100 .. 300 K (Ioffe
// database, www.ioffe.ru/SVA/NSM/Semicond/Ge/hall.html); Morin and Maita (1954) carry them on into the
// intrinsic range as an extrapolation. Both carriers' laws hold on 100 .. 300 K (and Hilsum's doping
// factor was fitted at 300 K).
constexpr TLatticeLawSource kGermaniumLaws{TTemperatureRange{100, 300}, false};
// GaAs: Sotoodeh et al. (2000) tabulate the exponents; the temperatures their fit holds at are not
// established here, and the program says so rather than claim a range.
constexpr TLatticeLawSource kGalliumArsenideLaws{std::nullopt, true};

// The help's notes on the mobilities' sources and where they were fitted (the comments at the mobility
// models above give the full references).
constexpr TMobilitySources kSiliconMobilitySources{
    {},
    {"Arora, Hauser and Roulston (1982), fitted on 250..500 K",
     "Arora, Hauser and Roulston (1982)、250..500 K でフィット"}};
constexpr TMobilitySources kGermaniumMobilitySources{
    {"power laws measured on 77..300 K / 100..300 K", "べき乗則は 77..300 K / 100..300 K で測定"},
    {"Hilsum (1974), fitted to electrons at 300 K; the same form assumed for holes",
     "Hilsum (1974)、300 K の電子にフィット。正孔にも同じ形を仮定"}};
constexpr TMobilitySources kGalliumArsenideMobilitySources{
    {},
    {"Sotoodeh et al. (2000), no range established", "Sotoodeh et al. (2000)、範囲は確かめられていません"}};

// What the program knows of each preset's material beyond its numbers (Presets() above): one entry each.
struct TMaterialEntry {
  std::string_view key;
  TMaterialSources sources;
  std::span<const TDopantPreset> dopants;
  TMottDensity mott;
  TLatticeLawSource latticeLaws;
  TMobilitySources mobility;
};
// The fixed model is silicon-like: silicon's dopants and Mott densities; its numbers are the program's
// own, cited by none.
constexpr std::array<TMaterialEntry, 4> kMaterials = {{
    {"default", {}, kSiliconDopants, kSiliconMott, {}, kSiliconMobilitySources},
    {"si",
     {kVarshniSource, kSiMassSource, kDegeneracySource, kSiLoweringSource},
     kSiliconDopants,
     kSiliconMott,
     {},
     kSiliconMobilitySources},
    {"ge",
     {kVarshniSource, kGeMassSource, kDegeneracySource, kLoweringSource},
     kGermaniumDopants,
     kGermaniumMott,
     kGermaniumLaws,
     kGermaniumMobilitySources},
    {"gaas",
     {kVarshniSource, kGaAsMassSource, kDegeneracySource, kLoweringSource},
     kGalliumArsenideDopants,
     kGalliumArsenideMott,
     kGalliumArsenideLaws,
     kGalliumArsenideMobilitySources},
}};

const TMaterialEntry* FindMaterialEntry(std::string_view key) {
  for (const TMaterialEntry& entry : kMaterials)
    if (entry.key == key) return &entry;
  return nullptr;
}

TExtended LoweredDepth(double depthMeV, double density, double lowering, bool lowered) {
  const TExtended depth = TMaterialConstants::kMeVToEV * depthMeV;
  if (!lowered || !(density > 0)) return depth;
  return depth - lowering * Cbrt(static_cast<TExtended>(density));
}

constexpr double kFirstTemperature = 10;
constexpr double kLastTemperature = 1000;

bool Positive(double value) {
  return isfinite(value) && value > 0;
}

}  // namespace

TModel DefaultModel() {
  // α = 0: Eg stays Eg(0) whatever β. Silicon-like: silicon's lowering of the depths, used only on request,
  // and silicon's mobilities (TMobilityModel's defaults).
  return TModel{
      {"default", "固定モデル", C::kConductionBandEdge - C::kValenceBandEdge, 0, 1, C::kElectronMassRatio,
       C::kHoleMassRatio, TMassTemperature::Constant, kSiliconDepthLowering, kSiliconDepthLowering},
      TStatistics::Boltzmann,
      1,
      1};
}

bool IsDefaultModel(const TModel& model) {
  // The mobility does not enter n or p: it is left out.
  const TModel fixed = DefaultModel();
  const TMaterial& m = model.material;
  return m.bandGapAtZero == fixed.material.bandGapAtZero && m.varshniAlpha == 0 && m.varshniBeta > 0 &&
         m.electronMassRatio == fixed.material.electronMassRatio &&
         m.holeMassRatio == fixed.material.holeMassRatio && m.massTemperature == TMassTemperature::Constant &&
         model.statistics == fixed.statistics && model.donorDegeneracy == 1 &&
         model.acceptorDegeneracy == 1 &&
         (!model.dopingDependentDepths || (m.donorDepthLowering == 0 && m.acceptorDepthLowering == 0));
}

std::span<const TModel> ModelPresets() {
  return Presets();
}

std::optional<TModel> FindModelPreset(std::string_view key) {
  for (const TModel& preset : Presets()) {
    if (preset.material.key == key) return preset;
  }
  return std::nullopt;
}

TExtended BandGap(const TMaterial& material, double temperature) {
  const TExtended t = temperature;
  return material.bandGapAtZero - material.varshniAlpha * t * t / (t + material.varshniBeta);
}

TExtended ElectronMassRatio(const TMaterial& material, double temperature) {
  if (material.massTemperature == TMassTemperature::Constant) return material.electronMassRatio;
  return material.electronMassRatio * ElectronShape(material, temperature) /
         ElectronShape(material, kMassReferenceTemperature);
}

TExtended HoleMassRatio(const TMaterial& material, double temperature) {
  if (material.massTemperature == TMassTemperature::Constant) return material.holeMassRatio;
  return material.holeMassRatio * HoleShape(temperature) / HoleShape(kMassReferenceTemperature);
}

TModelProblem CheckModel(const TModel& model) {
  const TMaterial& m = model.material;
  if (!Positive(model.donorDegeneracy) || !Positive(model.acceptorDegeneracy)) {
    return TModelProblem::DegeneracyNotPositive;
  }
  if (!Positive(m.electronMassRatio) || !Positive(m.holeMassRatio)) return TModelProblem::MassNotPositive;
  if (!isfinite(m.varshniAlpha) || m.varshniAlpha < 0 || !Positive(m.varshniBeta)) {
    return TModelProblem::VarshniOutOfRange;
  }
  // With α >= 0 and β > 0, Eg(T) falls with T: the last temperature is the lowest gap.
  if (!isfinite(m.bandGapAtZero) || !(BandGap(m, kFirstTemperature) > 0) ||
      !(BandGap(m, kLastTemperature) > 0)) {
    return TModelProblem::GapNotPositive;
  }
  return TModelProblem::None;
}

const char* StatisticsKey(TStatistics statistics) {
  return statistics == TStatistics::FermiDirac ? "fermi-dirac" : "boltzmann";
}

std::span<const TDopantPreset> SiliconDopantPresets() {
  return kSiliconDopants;
}

std::span<const TDopantPreset> DopantPresets(std::string_view materialKey) {
  const TMaterialEntry* entry = FindMaterialEntry(materialKey);
  return entry ? entry->dopants : std::span<const TDopantPreset>{};
}

TMaterialSources MaterialSources(std::string_view materialKey) {
  const TMaterialEntry* entry = FindMaterialEntry(materialKey);
  return entry ? entry->sources : TMaterialSources{};
}

std::optional<TMottDensity> MottDensity(std::string_view materialKey) {
  const TMaterialEntry* entry = FindMaterialEntry(materialKey);
  if (!entry) return std::nullopt;
  return entry->mott;
}

TLatticeLawSource LatticeLawSource(std::string_view materialKey) {
  const TMaterialEntry* entry = FindMaterialEntry(materialKey);
  return entry ? entry->latticeLaws : TLatticeLawSource{};
}

TMobilitySources MobilitySources(std::string_view materialKey) {
  const TMaterialEntry* entry = FindMaterialEntry(materialKey);
  return entry ? entry->mobility : TMobilitySources{};
}

TExtended DonorDepth(const TDopingInput& input, const TModel& model) {
  return LoweredDepth(input.donorDepthMeV, input.donorDensity, model.material.donorDepthLowering,
                      model.dopingDependentDepths);
}

TExtended AcceptorDepth(const TDopingInput& input, const TModel& model) {
  return LoweredDepth(input.acceptorDepthMeV, input.acceptorDensity, model.material.acceptorDepthLowering,
                      model.dopingDependentDepths);
}

double ElectronMobility(const TMaterial& material, double temperature, double ionisedImpurityDensity) {
  return CarrierMobility(material.mobility, material.mobility.electrons, temperature, ionisedImpurityDensity);
}

double HoleMobility(const TMaterial& material, double temperature, double ionisedImpurityDensity) {
  return CarrierMobility(material.mobility, material.mobility.holes, temperature, ionisedImpurityDensity);
}

}  // namespace pnj
