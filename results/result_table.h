#pragma once

#include <array>
#include <string>

#include "core/calculation.h"

namespace pnj {

// The 4 x 101 texts of the result grid, addressed column first. Row 0 is the header, written at
// creation and never again; rows 1 to 100 hold data texts. The table never converts numbers itself,
// except when it takes a calculation's rows.
class TResultTable {
 public:
  static constexpr int ColCount = 4;
  static constexpr int RowCount = 101;

  TResultTable();

  void SetCell(int column, int row, const std::string& text);
  const std::string& GetCell(int column, int row) const;
  // The clear command: every data cell becomes a single space; row 0 stays.
  void ClearDataCells();
  // Writes T, Ef, n and p of each of the calculation's rows as cell texts; rows it lacks keep theirs.
  void ShowCalculation(const TCalculation& calculation, char decimalSymbol);

 private:
  std::array<std::array<std::string, RowCount>, ColCount> cells_;
};

}  // namespace pnj
