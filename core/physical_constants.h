#pragma once

// Physical constants in SI units (CODATA 2018; q and k exact by the SI definition). The fixed model keeps
// its own Boltzmann constant in eV/K (TMaterialConstants).
namespace pnj {

inline constexpr double kElementaryCharge = 1.602176634e-19;     // C
inline constexpr double kBoltzmannJoule = 1.380649e-23;          // J/K
inline constexpr double kVacuumPermittivity = 8.8541878128e-12;  // F/m
inline constexpr double kElectronMass = 9.1093837015e-31;        // kg

}  // namespace pnj
