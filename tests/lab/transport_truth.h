#pragma once

#include <cmath>
#include <numbers>

// An independent transport solution for the tests of the transport fit: a material with a Varshni gap,
// constant density-of-states masses and degeneracy factors (Boltzmann), neutrality solved by long-double
// bisection on Ef, then lattice mobilities μL(300)·(T/300)^-α combined with Conwell–Weisskopf
// ionised-impurity scattering by Matthiessen's rule, and the two-carrier σ and R_H in closed form.
namespace pnj::test {

struct TTransportTruth {
  // Material
  double gap0 = 0.7437, varshniAlpha = 4.774e-4, varshniBeta = 235;  // eV, eV/K, K
  double electronMass = 0.56, holeMass = 0.39;                       // density of states, over m0
  double donorDegeneracy = 2, acceptorDegeneracy = 4;
  // Dopants
  double donorDepthMeV = 10, donorDensity = 0, acceptorDepthMeV = 11, acceptorDensity = 1e15;
  // Mobilities, cm²/Vs at 300 K, exponents, conductivity masses over m0, εr, r_H
  double mun300 = 3900, alphaN = 1.66, mup300 = 1900, alphaP = 2.33;
  double electronConductivityMass = 0.12, holeConductivityMass = 0.21, permittivity = 16.0;
  double hallFactor = 1;
};

struct TTruthTransport {
  long double n, p, resistivity, hallCoefficient;  // cm^-3, Ω cm, cm³/C
};

// Conwell and Weisskopf, Phys. Rev. 77, 388 (1950), in the form of Sze, Physics of Semiconductor Devices
// (2nd ed., 1981), eq. 1.30: μI = 64√π ε² (2kT)^(3/2) / (N q³ √m) · 1/ln(1 + (12π ε kT/(q² N^(1/3)))²).
inline long double ConwellWeisskopf(long double temperature, long double perCm3, long double massRatio,
                                    long double permittivity) {
  const long double q = 1.602176634e-19L, k = 1.380649e-23L, m0 = 9.1093837015e-31L;
  const long double eps = permittivity * 8.8541878128e-12L, kT = k * temperature, N = perCm3 * 1e6L;
  const long double pi = std::numbers::pi_v<long double>;
  const long double b = 12 * pi * eps * kT / (q * q * std::cbrt(N));
  return 64 * std::sqrt(pi) * eps * eps * std::pow(2 * kT, 1.5L) /
         (N * q * q * q * std::sqrt(massRatio * m0)) / std::log1p(b * b) * 1e4L;  // m²/Vs to cm²/Vs
}

inline TTruthTransport TruthTransport(double temperature, const TTransportTruth& m) {
  const long double kT = 8.617000000000001e-05L * temperature;  // the model's Boltzmann constant, eV/K
  const long double gap = m.gap0 - m.varshniAlpha * temperature * temperature / (temperature + m.varshniBeta);
  const long double nc = 4.83e15L * std::pow(m.electronMass * temperature, 1.5L);
  const long double nv = 4.83e15L * std::pow(m.holeMass * temperature, 1.5L);
  const long double ed = gap - m.donorDepthMeV * 1e-3L, ea = m.acceptorDepthMeV * 1e-3L;
  long double n = 0, p = 0, ionised = 0;
  const auto charge = [&](long double ef) {
    n = nc * std::exp((ef - gap) / kT);
    p = nv * std::exp(-ef / kT);
    const long double ndPlus = m.donorDensity / (1 + m.donorDegeneracy * std::exp((ef - ed) / kT));
    const long double naMinus = m.acceptorDensity / (1 + m.acceptorDegeneracy * std::exp((ea - ef) / kT));
    ionised = ndPlus + naMinus;
    return n + naMinus - p - ndPlus;  // rises with Ef
  };
  long double low = -0.5L, high = gap + 0.5L;
  for (int i = 0; i < 200; ++i) {
    const long double mid = (low + high) / 2;
    (charge(mid) > 0 ? high : low) = mid;
  }
  charge((low + high) / 2);
  const auto mobility = [&](long double mu300, long double alpha, long double mass) {
    const long double lattice = mu300 * std::pow(temperature / 300.0L, -alpha);
    if (!(ionised > 0)) return lattice;
    return 1 / (1 / lattice + 1 / ConwellWeisskopf(temperature, ionised, mass, m.permittivity));
  };
  const long double mun = mobility(m.mun300, m.alphaN, m.electronConductivityMass);
  const long double mup = mobility(m.mup300, m.alphaP, m.holeConductivityMass);
  const long double q = 1.602176634e-19L, s = n * mun + p * mup;
  return {n, p, 1 / (q * s), m.hallFactor * (p * mup * mup - n * mun * mun) / (q * s * s)};
}

}  // namespace pnj::test
