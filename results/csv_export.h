#pragma once

#include <string>

#include "core/calculation.h"

// A calculation's rows as CSV, for spreadsheets and scripts.
namespace pnj {

inline constexpr const char* kCsvHeader =
    "T_K,inv_T_1000_per_K,Ef_eV,n_cm-3,p_cm-3,Nd1_plus_cm-3,Na1_minus_cm-3";

// The header line, then one line per row: T, 1000/T, Ef, n, p, Nd1+, Na1-. Each number is the shortest
// text that reads back (strtod, from_chars) as the same double; a value that is not finite is written
// inf, -inf or nan, which those read back too. Lines end in "\n"; no field needs quoting.
std::string CalculationCsv(const TCalculation& calculation);

}  // namespace pnj
