#pragma once

#include <array>
#include <optional>
#include <string_view>

// Drift mobilities of electrons and holes against temperature and ionised-impurity density, in cm²/(V s).
// Each material preset carries its own parameters; every number can be edited.
namespace pnj {

// How the ionised impurities lower the lattice mobility.
enum class TImpurityScattering {
  // N. D. Arora, J. R. Hauser, D. J. Roulston, IEEE Trans. Electron Devices 29, 292 (1982): an empirical fit
  // to silicon, μ = μmin Tn^-0.57 + (μL(300) - μmin) Tn^-α / (1 + (N / (Nref Tn^2.4))^(a Tn^-0.146)),
  // Tn = T / 300 K. Fitted on 250 .. 500 K and N up to 1e20 cm^-3.
  Arora,
  // E. Conwell, V. F. Weisskopf, Phys. Rev. 77, 388 (1950), in the form of S. M. Sze, Physics of
  // Semiconductor Devices, 2nd ed. (1981), ch. 1: μI = 64 √π ε² (2kT)^(3/2) / (N q³ √m*) /
  // ln(1 + (12π ε kT / (q² N^(1/3)))²), combined with the lattice μL(300) (T/300)^-α by Matthiessen's rule.
  ConwellWeisskopf,
  // An empirical doping dependence of the Caughey–Thomas form (D. M. Caughey, R. E. Thomas, Proc. IEEE 55,
  // 2192 (1967)) with the temperature laws of M. Sotoodeh, A. H. Khalid, A. A. Rezazadeh, J. Appl. Phys. 87,
  // 2890 (2000): μ = μmin + (μL(300) Tn^-α - μmin) / (1 + (N / (Nref Tn^θ))^λ), Tn = T / 300 K.
  CaugheyThomas,
};

struct TCarrierMobility {
  double lattice300 = 0;       // undoped mobility at 300 K, cm²/(V s)
  double latticeExponent = 0;  // α of the lattice term ∝ (T/300 K)^-α
  // Arora and Caughey–Thomas: μmin at 300 K in cm²/(V s) (Caughey–Thomas: at every T, and may be 0),
  // Nref at 300 K in cm^-3 and a (λ) at 300 K.
  double minimum300 = 0;
  double referenceDensity = 0;
  double steepness = 0;
  // Conwell–Weisskopf only: the conductivity effective mass over m0.
  double conductivityMass = 0;
  // Caughey–Thomas only: θ of Nref ∝ Tn^θ.
  double referenceDensityExponent = 0;

  friend bool operator==(const TCarrierMobility&, const TCarrierMobility&) = default;
};

// The fixed model's mobilities are silicon's (Arora et al., as the Si preset), with r_H = 1.
struct TMobilityModel {
  TImpurityScattering impurityScattering = TImpurityScattering::Arora;
  // Arora et al.: μmin = 88 and 54.3, μ0 = 7.4e8 T^-2.33 and 1.36e8 T^-2.23 (1251.8 and 407.0 at 300 K),
  // Nref = 1.26e17 and 2.35e17 cm^-3, a = 0.88. Conductivity masses 0.26 and 0.386 (Sze, 2nd ed., app. F),
  // used only if the scattering is switched to Conwell–Weisskopf.
  TCarrierMobility electrons{88 + 1251.8, 2.33, 88, 1.26e17, 0.88, 0.26};
  TCarrierMobility holes{54.3 + 407.0, 2.23, 54.3, 2.35e17, 0.88, 0.386};
  double relativePermittivity = 11.9;  // εr, for the Conwell–Weisskopf term
  double hallFactor = 1;               // r_H: the Hall mobility over the drift mobility, both carriers

  friend bool operator==(const TMobilityModel&, const TMobilityModel&) = default;
};

// Every scattering, in the order the messages list the choices.
inline constexpr std::array kImpurityScatterings = {
    TImpurityScattering::Arora, TImpurityScattering::ConwellWeisskopf, TImpurityScattering::CaugheyThomas};

// The scattering's name in files and on the command line: "arora", "conwell-weisskopf", "caughey-thomas";
// and back, nullopt for another text.
const char* ImpurityScatteringKey(TImpurityScattering scattering);
std::optional<TImpurityScattering> FindImpurityScattering(std::string_view key);

double CarrierMobility(const TMobilityModel& model, const TCarrierMobility& carrier, double temperature,
                       double ionisedImpurityDensity);

// A range of temperatures, in K.
struct TTemperatureRange {
  double low = 0;
  double high = 0;
};

// False when a number the model uses is not finite or not positive (exponents may be any finite value;
// μmin must lie below μL(300)).
bool IsValidMobilityModel(const TMobilityModel& model);

}  // namespace pnj
