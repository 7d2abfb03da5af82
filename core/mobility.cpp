#include "core/mobility.h"

#include <cmath>
#include <numbers>
#include <string_view>

#include "core/double_math.h"
#include "core/physical_constants.h"

namespace pnj {

namespace {

constexpr double kReferenceTemperature = 300;

// Arora et al.'s fixed temperature exponents of μmin, Nref and a.
constexpr double kMinimumExponent = -0.57;
constexpr double kReferenceDensityExponent = 2.4;
constexpr double kSteepnessExponent = -0.146;

double Arora(const TCarrierMobility& c, double temperature, double density) {
  const double tn = temperature / kReferenceTemperature;
  const double minimum = c.minimum300 * PowerOfDoubles(tn, kMinimumExponent);
  const double rest = (c.lattice300 - c.minimum300) * PowerOfDoubles(tn, -c.latticeExponent);
  if (!(density > 0)) return minimum + rest;
  const double ratio = density / (c.referenceDensity * PowerOfDoubles(tn, kReferenceDensityExponent));
  return minimum + rest / (1 + PowerOfDoubles(ratio, c.steepness * PowerOfDoubles(tn, kSteepnessExponent)));
}

// In SI units inside, cm²/(V s) out.
double ConwellWeisskopf(const TCarrierMobility& c, double relativePermittivity, double temperature,
                        double densityPerCm3) {
  constexpr double q = kElementaryCharge;
  const double epsilon = relativePermittivity * kVacuumPermittivity;
  const double kT = kBoltzmannJoule * temperature;
  const double density = densityPerCm3 * 1e6;  // m^-3
  const double screening = 12 * std::numbers::pi * epsilon * kT / (q * q * CbrtOfDouble(density));
  const double mobility = 64 * std::sqrt(std::numbers::pi) * epsilon * epsilon * PowerOfDoubles(2 * kT, 1.5) /
                          (density * q * q * q * std::sqrt(c.conductivityMass * kElectronMass)) /
                          Log1pOfDouble(screening * screening);
  return mobility * 1e4;
}

bool Positive(double value) {
  return std::isfinite(value) && value > 0;
}

bool ValidCarrier(const TMobilityModel& model, const TCarrierMobility& c) {
  if (!Positive(c.lattice300) || !std::isfinite(c.latticeExponent)) return false;
  if (model.impurityScattering == TImpurityScattering::ConwellWeisskopf) return Positive(c.conductivityMass);
  if (model.impurityScattering == TImpurityScattering::CaugheyThomas)
    return std::isfinite(c.minimum300) && c.minimum300 >= 0 && c.minimum300 < c.lattice300 &&
           Positive(c.referenceDensity) && Positive(c.steepness) && std::isfinite(c.referenceDensityExponent);
  return Positive(c.minimum300) && c.minimum300 < c.lattice300 && Positive(c.referenceDensity) &&
         Positive(c.steepness);
}

double CaugheyThomas(const TCarrierMobility& c, double temperature, double density) {
  const double tn = temperature / kReferenceTemperature;
  const double lattice = c.lattice300 * PowerOfDoubles(tn, -c.latticeExponent);
  if (!(density > 0)) return lattice;
  const double ratio = density / (c.referenceDensity * PowerOfDoubles(tn, c.referenceDensityExponent));
  return c.minimum300 + (lattice - c.minimum300) / (1 + PowerOfDoubles(ratio, c.steepness));
}

}  // namespace

double CarrierMobility(const TMobilityModel& model, const TCarrierMobility& carrier, double temperature,
                       double ionisedImpurityDensity) {
  if (model.impurityScattering == TImpurityScattering::Arora) {
    return Arora(carrier, temperature, ionisedImpurityDensity);
  }
  if (model.impurityScattering == TImpurityScattering::CaugheyThomas) {
    return CaugheyThomas(carrier, temperature, ionisedImpurityDensity);
  }
  const double lattice =
      carrier.lattice300 * PowerOfDoubles(temperature / kReferenceTemperature, -carrier.latticeExponent);
  if (!(ionisedImpurityDensity > 0)) return lattice;
  const double impurity =
      ConwellWeisskopf(carrier, model.relativePermittivity, temperature, ionisedImpurityDensity);
  return 1 / (1 / lattice + 1 / impurity);  // Matthiessen's rule
}

const char* ImpurityScatteringKey(TImpurityScattering scattering) {
  switch (scattering) {
    case TImpurityScattering::Arora:
      return "arora";
    case TImpurityScattering::ConwellWeisskopf:
      return "conwell-weisskopf";
    case TImpurityScattering::CaugheyThomas:
      return "caughey-thomas";
  }
  return "";
}

std::optional<TImpurityScattering> FindImpurityScattering(std::string_view key) {
  for (const TImpurityScattering s : kImpurityScatterings)
    if (key == ImpurityScatteringKey(s)) return s;
  return std::nullopt;
}

bool IsValidMobilityModel(const TMobilityModel& model) {
  return ValidCarrier(model, model.electrons) && ValidCarrier(model, model.holes) &&
         Positive(model.hallFactor) &&
         (model.impurityScattering != TImpurityScattering::ConwellWeisskopf ||
          Positive(model.relativePermittivity));
}

}  // namespace pnj
