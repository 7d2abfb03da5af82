#pragma once

#include "lab/column_units.h"
#include "lab/data_table.h"
#include "lab/density_data.h"
#include "lab/transport_data.h"

// What a table's columns probably are, from their headings (name and unit) and the signs of their numbers,
// for the import dialog's first choice: "Tp/°C  UH/mV" is T in °C and a Hall voltage in mV; "t_C" is in °C;
// a column that changes sign is a Hall quantity, never ρ, σ, n or p.
namespace pnj {

struct TColumnGuess {
  // As one density: T, the quantity and its uncertainty columns, and the quantity.
  TDataColumns columns;
  TMeasuredQuantity quantity = TMeasuredQuantity::Electrons;
  // As transport: set when the headings or signs say so (a ρ, σ or voltage column, or R_H changing sign).
  bool transport = false;
  TTransportColumns transportColumns;
  // Each column's unit as its heading gives it (or its name: "t_C" is °C); None where nothing says.
  std::vector<TColumnUnit> units;
};

TColumnGuess GuessColumns(const TDataTable& table);

}  // namespace pnj
