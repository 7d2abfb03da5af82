#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "core/calculation.h"
#include "core/model.h"

// Where the model of a calculation stops holding: dopings past the Mott density, and temperatures where
// the carriers are degenerate.
namespace pnj {

// TMottDensity and a material's MottDensity are in core/model.h, with the material.

struct TMottCheck {
  bool donorsAbove = false;     // Nd1 above the donors' Mott density
  bool acceptorsAbove = false;  // Na1 above the acceptors'
  TMottDensity limit;           // the densities compared with
  bool Any() const { return donorsAbove || acceptorsAbove; }
};

TMottCheck CheckMottDensity(const TDopingInput& input, const TModel& model);

// Ef within this many kT of a band edge, or past it: Boltzmann statistics are off by more than
// exp(-3)/2^(3/2) = 1.8 % there (F½(η) = e^η (1 - e^η / 2^(3/2) + ...)).
inline constexpr double kDegenerateKT = 3;

enum class TBandEdge { Conduction, Valence };

// A run of consecutive rows of a calculation whose Ef lies within kDegenerateKT kT of one band edge or
// past it. Temperatures in K, of the first and last such row.
struct TDegenerateRange {
  TBandEdge edge = TBandEdge::Conduction;
  double first = 0;
  double last = 0;

  friend bool operator==(const TDegenerateRange&, const TDegenerateRange&) = default;
};

// In increasing T; rows where the bisection did not converge are left out.
std::vector<TDegenerateRange> DegenerateRanges(const TCalculation& calculation);

}  // namespace pnj
