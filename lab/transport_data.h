#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lab/column_units.h"
#include "lab/density_data.h"  // TMeasuredData, for the conductivity
#include "lab/measured_data.h"

// Measured transport against temperature: the resistivity ρ (given as ρ, as σ, or as the sample voltage U
// with the geometry) and the Hall coefficient R_H (given as R_H or as the Hall voltage U_H), each optional
// per point. R_H keeps its sign: with two carriers the sign is what is measured, not a mistake.
namespace pnj {

enum class TResistiveColumn { None, Resistivity, Conductivity, SampleVoltage };
enum class THallColumn { None, HallCoefficient, HallVoltage };
enum class TTemperatureUnit { Kelvin, Celsius };

// What each column means, 0-based; -1 for none.
struct TTransportColumns {
  int temperature = 0;
  TResistiveColumn resistiveKind = TResistiveColumn::None;
  int resistive = -1;             // ρ in Ω cm, σ in S/cm, or U in V
  int resistiveUncertainty = -1;  // in the same unit as its column
  THallColumn hallKind = THallColumn::None;
  int hall = -1;             // R_H in cm^3/C, or U_H in V
  int hallUncertainty = -1;  // in the same unit as its column
};

// The sample and the measurement, in SI units: metres, amperes, tesla. Needed only for voltage columns:
// R_H = U_H d/(I B) with d the thickness along B, and ρ = U w d/(I l) with l the distance between the
// voltage contacts of a bar of width w.
struct TSampleGeometry {
  double thickness = 0;  // d, m
  double width = 0;      // w, m
  double length = 0;     // l, m
  double current = 0;    // I, A
  double field = 0;      // B, T

  friend bool operator==(const TSampleGeometry&, const TSampleGeometry&) = default;
};

struct TTransportReadOptions {
  TTemperatureUnit unit = TTemperatureUnit::Kelvin;  // Celsius: T in °C whatever the file says
  TSampleGeometry geometry;
  TUnitChoices units{};  // a column's unit over the file's heading (mV, m^3/C, Ω m, ...)
};

struct TTransportPoint {
  int line = 0;            // where it was read
  double temperature = 0;  // K
  bool hasResistivity = false;
  double resistivity = 0;             // Ω cm
  double resistivityUncertainty = 0;  // Ω cm; 0 when none was given
  bool hasHall = false;
  double hallCoefficient = 0;  // cm^3/C, signed
  double hallUncertainty = 0;  // cm^3/C; 0 when none was given

  friend bool operator==(const TTransportPoint&, const TTransportPoint&) = default;
};

struct TTransportData {
  std::string source;  // file name, shown to the user
  TResistiveColumn resistiveKind = TResistiveColumn::None;
  THallColumn hallKind = THallColumn::None;
  TTemperatureUnit unit = TTemperatureUnit::Kelvin;  // of the file; temperatures here are in K
  // What turned voltage columns into ρ and R_H; all zero when no column was a voltage.
  TSampleGeometry geometry;
  std::vector<TTransportPoint> points;  // in the file's order

  friend bool operator==(const TTransportData&, const TTransportData&) = default;
};

using TTransportDataResult = TDataResult<TTransportData>;

// Reads the chosen columns of every row, each in its unit: options.units, else the file's heading, else K,
// Ω cm, S/cm, V and cm^3/C (T in °C with options.unit Celsius). An empty ρ or R_H cell leaves that quantity
// out of the point, an empty T the point, each told in reading.skipped. The first problem found, in file
// order, is the result.
TTransportDataResult ConvertTransportData(const TDataTable& table, const TTransportColumns& columns,
                                          const TTransportReadOptions& options);

// ReadDataTable and ConvertTransportData in one step, with the size check.
TTransportDataResult ReadTransportData(std::string_view text, const TTransportColumns& columns,
                                       const TTransportReadOptions& options);

// The conductivity σ = 1/ρ in S/cm of the points that have ρ, as densities-like data for the slope readout
// (activation_slope.h): "density" holds σ and "uncertainty" its standard uncertainty.
TMeasuredData ConductivityAsMeasuredData(const TTransportData& data);

}  // namespace pnj
