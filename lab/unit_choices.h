#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "lab/column_units.h"
#include "lab/density_data.h"
#include "lab/transport_data.h"

// The units the user chose for a file's columns, as the command line's --unit and Python's units= name
// them: "vh=mV", "T=degC,2=m^3/C". A column goes by its quantity's key or its number from 1.
namespace pnj {

struct TColumnKey {
  std::string key;  // "T", "rho", "vh", "n", ...
  int column = 0;   // 0-based
};

// The keys of the chosen columns: T, and rho, sigma, v, rh or vh as --column names them.
std::vector<TColumnKey> TransportColumnKeys(const TTransportColumns& columns);
// T, and n, p or rh for the file read as --data reads it (column 2).
std::vector<TColumnKey> MeasuredColumnKeys(TMeasuredQuantity quantity);

// Adds "COLUMN=UNIT" items (comma-separated) to the choices. The error text in language, or empty.
std::string ParseUnitChoices(std::string_view value, const std::vector<TColumnKey>& keys,
                             TUnitChoices& choices, TLanguage language = TLanguage::English);

}  // namespace pnj
