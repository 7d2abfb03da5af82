#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// What the cursor readout of a chart finds and shows, without Qt.
namespace pnj {

// The index of the position nearest target (the first of equals); NaN positions never count.
// None when there is no position or target is NaN.
std::optional<std::size_t> NearestIndex(const std::vector<double>& positions, double target);

// The unit a readout value is shown in; the value is already in it.
enum class TReadoutUnit { None, ElectronVolt, PerCubicCentimetre, Percent };

struct TReadoutValue {
  std::string name;
  double value = 0;
  TReadoutUnit unit = TReadoutUnit::None;
  // The calculation it is a value of, named as its legend or list entry names it; empty for a value of
  // none in particular (a band edge all of them share, the points of the fixed charts' red line).
  std::string calculation;
};

// A value as a student reads it: four significant figures and the unit, "0.6229 eV",
// "1.000×10¹⁶ cm⁻³", "99.60 %". Densities, and plain numbers far from 1, carry a power of ten;
// energies and percentages never do. The full precision is in the data copy and the CSV.
std::string ReadoutNumber(double value, TReadoutUnit unit, char decimalSymbol);

// "T = 300 K", "1000/T = 3.333 1/K", one "name = value" line (ReadoutNumber) per value of no
// calculation, then one block per calculation in the order first met: its name on a line, then its
// values. Values of calculations of the same name share one block; a line equal to one already in its
// block (or among the values of none) is left out.
std::string ReadoutText(double temperature, const std::vector<TReadoutValue>& values, char decimalSymbol);

}  // namespace pnj
