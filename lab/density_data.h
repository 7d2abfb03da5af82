#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/message_language.h"
#include "core/physical_constants.h"  // kElementaryCharge
#include "lab/measured_data.h"

// Measured carrier densities against temperature, made from a table's columns: n or p in cm^-3, or the
// Hall coefficient R_H in cm^3/C turned into a density with the Hall factor r_H.
namespace pnj {

enum class TMeasuredQuantity { Electrons, Holes, HallCoefficient };
inline constexpr std::array<TMeasuredQuantity, 3> kMeasuredQuantities{
    TMeasuredQuantity::Electrons, TMeasuredQuantity::Holes, TMeasuredQuantity::HallCoefficient};
// The quantity's name in files and on the command line: "n", "p" or "rh".
const char* MeasuredQuantityKey(TMeasuredQuantity quantity);
enum class TMeasuredCarrier { Electrons, Holes };

struct TMeasuredPoint {
  int line = 0;            // where it was read
  double temperature = 0;  // K
  double density = 0;      // n or p in cm^-3, with the Hall factor below when it came from R_H
  double uncertainty = 0;  // standard uncertainty of the density, cm^-3; 0 when the file gave none

  friend bool operator==(const TMeasuredPoint&, const TMeasuredPoint&) = default;
};

struct TMeasuredData {
  std::string source;  // file name, shown to the user
  TMeasuredQuantity quantity = TMeasuredQuantity::Electrons;
  TMeasuredCarrier carrier = TMeasuredCarrier::Electrons;
  double hallFactor = 1;               // r_H used to turn R_H into a density (1 for n or p columns)
  std::vector<TMeasuredPoint> points;  // in the file's order

  friend bool operator==(const TMeasuredData&, const TMeasuredData&) = default;
};

// Which columns mean what, 0-based; uncertainty -1 for none.
struct TDataColumns {
  int temperature = 0;
  int quantity = 1;
  int uncertainty = -1;
};

using TMeasuredDataResult = TDataResult<TMeasuredData>;

// Reads the chosen columns of every row, each in its unit (units, else the file's heading, else K and
// cm^-3 or cm^3/C). An empty cell (or a delimited row that ends before it) leaves the point out, told in
// reading.skipped. The first problem found, in file order, is the result.
TMeasuredDataResult ConvertMeasuredData(const TDataTable& table, const TDataColumns& columns,
                                        TMeasuredQuantity quantity, double hallFactor = 1,
                                        const TUnitChoices& units = {});

// ReadDataTable and ConvertMeasuredData in one step, with the size check.
TMeasuredDataResult ReadMeasuredData(std::string_view text, const TDataColumns& columns,
                                     TMeasuredQuantity quantity, double hallFactor = 1,
                                     const TUnitChoices& units = {});

// A measured file as pnjunction-sweep --data, Python's fit(data=) and the report read it: column 1 is T,
// column 2 the quantity and column 3, where the table has one, its uncertainty.
TMeasuredDataResult ReadMeasuredFile(std::string_view text, TMeasuredQuantity quantity, double hallFactor,
                                     const TUnitChoices& units = {});

}  // namespace pnj
