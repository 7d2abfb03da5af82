#pragma once

#include <array>
#include <string>

#include "core/temperature_sweep.h"

namespace pnj {

// The 4 x 101 texts of the result grid, addressed column first. Row 0 is the header, written at
// creation and never again; rows 1 to 100 hold data texts. The table never converts numbers.
class TResultTable : public ICellWriter {
 public:
  static constexpr int ColCount = 4;
  static constexpr int RowCount = 101;

  TResultTable();

  void SetCell(int column, int row, const std::string& text) override;
  const std::string& GetCell(int column, int row) const;
  // The clear command: every data cell becomes a single space; row 0 stays.
  void ClearDataCells();

 private:
  std::array<std::array<std::string, RowCount>, ColCount> cells_;
};

}  // namespace pnj
