#include "results/result_table.h"

#include "core/number_text.h"

namespace pnj {

TResultTable::TResultTable() {
  SetCell(0, 0, "T[k]");
  SetCell(1, 0, "Ef[eV]");
  SetCell(2, 0, "n[cm^-3]");
  SetCell(3, 0, "p[cm^-3]");
}

void TResultTable::SetCell(int column, int row, const std::string& text) {
  cells_.at(static_cast<std::size_t>(column)).at(static_cast<std::size_t>(row)) = text;
}

const std::string& TResultTable::GetCell(int column, int row) const {
  return cells_.at(static_cast<std::size_t>(column)).at(static_cast<std::size_t>(row));
}

void TResultTable::ClearDataCells() {
  for (int row = 1; row < RowCount; ++row) {
    for (int column = 0; column < ColCount; ++column) SetCell(column, row, " ");
  }
}

void TResultTable::ShowCalculation(const TCalculation& calculation, char decimalSymbol) {
  for (const TResultRow& row : calculation.rows) {
    SetCell(0, row.row, FormatCellNumber(row.temperature, decimalSymbol));
    SetCell(1, row.row, FormatCellNumber(row.fermiLevel, decimalSymbol));
    SetCell(2, row.row, FormatCellNumber(row.electrons, decimalSymbol));
    SetCell(3, row.row, FormatCellNumber(row.holes, decimalSymbol));
  }
}

}  // namespace pnj
