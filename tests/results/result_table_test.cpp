#include "results/result_table.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace pnj {
namespace {

void ExpectHeaderRow(const TResultTable& table) {
  EXPECT_EQ(table.GetCell(0, 0), "T[k]");
  EXPECT_EQ(table.GetCell(1, 0), "Ef[eV]");
  EXPECT_EQ(table.GetCell(2, 0), "n[cm^-3]");
  EXPECT_EQ(table.GetCell(3, 0), "p[cm^-3]");
}

TEST(ResultTable, NewTableHasTheHeaderAndEmptyDataCells) {
  const TResultTable table;
  ExpectHeaderRow(table);
  for (int row = 1; row < TResultTable::RowCount; ++row) {
    for (int column = 0; column < TResultTable::ColCount; ++column) {
      EXPECT_EQ(table.GetCell(column, row), "") << "column " << column << " row " << row;
    }
  }
}

TEST(ResultTable, CellsAreAddressedColumnFirst) {
  TResultTable table;
  table.SetCell(3, 100, "p at 1000 K");
  table.SetCell(0, 1, "10");
  EXPECT_EQ(table.GetCell(3, 100), "p at 1000 K");
  EXPECT_EQ(table.GetCell(0, 1), "10");
  EXPECT_EQ(table.GetCell(1, 0), "Ef[eV]");
  EXPECT_THROW(table.SetCell(4, 1, "x"), std::out_of_range);
  EXPECT_THROW(table.GetCell(0, 101), std::out_of_range);
  EXPECT_THROW(table.GetCell(-1, 1), std::out_of_range);
}

TEST(ResultTable, ClearWritesOneSpaceIntoEveryDataCellAndKeepsTheHeader) {
  TResultTable table;
  for (int row = 1; row < TResultTable::RowCount; ++row) {
    for (int column = 0; column < TResultTable::ColCount; ++column) table.SetCell(column, row, "1E16");
  }
  for (int pass = 1; pass <= 2; ++pass) {
    table.ClearDataCells();
    ExpectHeaderRow(table);
    for (int row = 1; row < TResultTable::RowCount; ++row) {
      for (int column = 0; column < TResultTable::ColCount; ++column) {
        EXPECT_EQ(table.GetCell(column, row), " ")
            << "pass " << pass << " column " << column << " row " << row;
      }
    }
  }
}

}  // namespace
}  // namespace pnj
