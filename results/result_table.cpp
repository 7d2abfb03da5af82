#include "results/result_table.h"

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

}  // namespace pnj
