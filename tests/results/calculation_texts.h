#pragma once

#include <stdexcept>
#include <string>

#include "core/calculation.h"
#include "results/result_table.h"

// Calculations and tables in the forms the tests compare them in.
namespace pnj::testing {

// The calculation of input texts read with ".", under the fixed model; throws for an invalid text.
inline TCalculation Calculated(const TInputTexts& inputs) {
  const TParsedInput parsed = ParseDopingInput(inputs, '.');
  if (parsed.error) throw std::runtime_error("invalid input " + std::to_string(parsed.error->input));
  return Calculate(parsed.input);
}

// Every cell of a table, header row included, tab-separated, one line per row.
inline std::string TableText(const TResultTable& table) {
  std::string text;
  for (int row = 0; row < TResultTable::RowCount; ++row) {
    text += table.GetCell(0, row) + "\t" + table.GetCell(1, row) + "\t" + table.GetCell(2, row) + "\t" +
            table.GetCell(3, row) + "\n";
  }
  return text;
}

}  // namespace pnj::testing
