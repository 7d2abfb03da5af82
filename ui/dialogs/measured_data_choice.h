#pragma once

#include <optional>
#include <string>

#include "lab/column_units.h"
#include "lab/density_data.h"
#include "lab/transport_data.h"

namespace pnj {

// What the column dialog chose for one file.
struct TMeasuredDataChoice {
  std::string fileName;
  TDataColumns columns;
  TMeasuredQuantity quantity = TMeasuredQuantity::Electrons;
  double hallFactor = 1;
  // Set when the table is read as transport (ρ, R_H) instead of one density.
  std::optional<TTransportColumns> transport;
  TTransportReadOptions transportRead;
  TUnitChoices units{};  // the units of T and the quantity, as the dialog shows them
};

}  // namespace pnj
