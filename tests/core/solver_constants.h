#pragma once

namespace pnj::test {

// The model's Boltzmann constant (eV/K), and the bisection's stop: once |n + Na1- - p - Nd1+| is at most
// 1e10 cm^-3.
inline constexpr long double kBoltzmann = 8.617000000000001e-05;
inline constexpr long double kResidualTolerance = 1e10;

}  // namespace pnj::test
