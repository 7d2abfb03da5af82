// Importing measured files through the application layer: what the workspace keeps of them.
#include "app/lab_commands.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/results/results_test_support.h"

namespace pnj {
namespace {

// Transport data are named by the file's name without its folder; a measured file read again, even
// with the same points, drops the fit made before.
TEST(LabImportCommands, NameTransportByTheFileAndDropTheOldFit) {
  const testing::TTempFolder folder;
  testing::WriteBytes(folder / "plate.csv", "T,rho,rh\n300,3,6000\n310,2.5,5000\n320,2,4000\n");
  TWorkspace workspace;
  TTransportColumns columns;
  columns.resistiveKind = TResistiveColumn::Resistivity;
  columns.resistive = 1;
  columns.hallKind = THallColumn::HallCoefficient;
  columns.hall = 2;
  ASSERT_FALSE(ImportTransportDataCommand(workspace, folder / "plate.csv", columns, {}).error);
  ASSERT_TRUE(workspace.Transport());
  EXPECT_EQ(workspace.Transport()->source, "plate.csv");

  testing::WriteBytes(folder / "n.csv", "T,n\n20,1e12\n30,1e13\n40,1e14\n");
  ASSERT_FALSE(
      ImportMeasuredDataCommand(workspace, folder / "n.csv", {0, 1, -1}, TMeasuredQuantity::Electrons, 1)
          .error);
  workspace.SetFit(TWorkspaceFit{});
  ASSERT_TRUE(workspace.Fit());
  ASSERT_FALSE(
      ImportMeasuredDataCommand(workspace, folder / "n.csv", {0, 1, -1}, TMeasuredQuantity::Electrons, 1)
          .error);
  EXPECT_FALSE(workspace.Fit());
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

void ExpectSameError(const TRunReport& values, const TRunReport& file, const std::string& label) {
  ASSERT_TRUE(values.dataError && file.dataError) << label;
  EXPECT_EQ(values.dataError->problem, file.dataError->problem) << label;
  EXPECT_EQ(values.dataError->line, file.dataError->line) << label;
  EXPECT_EQ(values.dataError->column, file.dataError->column) << label;
  EXPECT_EQ(values.dataError->text, file.dataError->text) << label;
  EXPECT_FALSE(values.error) << label << ": there is no file to name";
}

// Values read as a file of their numbers reads: the same points, skipped cells and errors, naming no
// source; values that do not read leave the workspace without data.
TEST(LabImportCommands, ReadValuesAsTheFileOfTheirNumbers) {
  const testing::TTempFolder folder;
  struct TCase {
    const char* label;
    const char* file;
    TDataValues values;
  };
  const TCase measured[] = {
      {"read",
       "20 1e12 1e10\n30 1.5e13 1e11\n40 1e14 1e12\n",
       {{20, 30, 40}, {1e12, 1.5e13, 1e14}, {1e10, 1e11, 1e12}}},
      {"NaN is a number it is not", "20 1e12\n30 nan\n40 1e14\n", {{20, 30, 40}, {1e12, kNaN, 1e14}}},
      {"negative density", "20 1e12\n30 -2e13\n40 1e14\n", {{20, 30, 40}, {1e12, -2e13, 1e14}}},
      {"two points", "20 1e12\n30 1e13\n", {{20, 30}, {1e12, 1e13}}},
  };
  for (const TCase& c : measured) {
    testing::WriteBytes(folder / "p.txt", c.file);
    TWorkspace fromFile, fromValues;
    const TRunReport file =
        ImportMeasuredFileCommand(fromFile, folder / "p.txt", TMeasuredQuantity::Holes, 1);
    const TRunReport values = ImportMeasuredValuesCommand(fromValues, c.values, TMeasuredQuantity::Holes, 1);
    if (!file.dataError) {
      ASSERT_TRUE(fromValues.Measured()) << c.label;
      TMeasuredData expected = *fromFile.Measured();
      expected.source.clear();
      EXPECT_EQ(*fromValues.Measured(), expected) << c.label;
      continue;
    }
    ExpectSameError(values, file, c.label);
    EXPECT_FALSE(fromValues.Measured()) << c.label;
  }

  // Transport values in the layout T, ρ, its uncertainty, R_H, its uncertainty: a NaN there, like an
  // empty cell, is a value not measured; in T it is the number it is not.
  TTransportColumns columns;
  columns.resistiveKind = TResistiveColumn::Resistivity;
  columns.resistive = 1;
  columns.hallKind = THallColumn::HallCoefficient;
  columns.hall = 3;
  columns.hallUncertainty = 4;
  const TCase transport[] = {
      {"empty cells",
       "300,3,,6000,60\n310,,,5000,50\n320,2,,4000,40\n330,1.5,,,\n",
       {{300, 310, 320, 330}, {3, kNaN, 2, 1.5}, {}, {6000, 5000, 4000, kNaN}, {60, 50, 40, kNaN}}},
      {"NaN temperature",
       "300,3,,6000,60\nnan,2.5,,5000,50\n320,2,,4000,40\n",
       {{300, kNaN, 320}, {3, 2.5, 2}, {}, {6000, 5000, 4000}, {60, 50, 40}}},
  };
  for (const TCase& c : transport) {
    testing::WriteBytes(folder / "plate.csv", c.file);
    TWorkspace fromFile, fromValues;
    const TRunReport file = ImportTransportDataCommand(fromFile, folder / "plate.csv", columns, {});
    const TRunReport values = ImportTransportValuesCommand(fromValues, c.values, columns, {});
    ASSERT_EQ(values.reading.skipped.size(), file.reading.skipped.size()) << c.label;
    for (std::size_t k = 0; k < file.reading.skipped.size(); ++k) {
      EXPECT_EQ(values.reading.skipped[k].line, file.reading.skipped[k].line) << c.label;
      EXPECT_EQ(values.reading.skipped[k].quantity, file.reading.skipped[k].quantity) << c.label;
    }
    if (!file.dataError) {
      ASSERT_TRUE(fromValues.Transport()) << c.label;
      TTransportData expected = *fromFile.Transport();
      expected.source.clear();
      EXPECT_EQ(*fromValues.Transport(), expected) << c.label;
      continue;
    }
    ExpectSameError(values, file, c.label);
    EXPECT_FALSE(fromValues.Transport()) << c.label;
  }
}

}  // namespace
}  // namespace pnj

namespace pnj {
namespace {

// A table read before its columns are chosen (a dialog's two steps) imports as its file does, named by
// the source given; the same data again still drop the fit, and a table that does not read leaves the
// data and the fit as they were.
TEST(LabImportCommands, ImportATableReadBeforeAsItsFile) {
  const testing::TTempFolder folder;
  const std::string densities = "T,n\n20,1e12\n30,1e13\n40,1e14\n";
  testing::WriteBytes(folder / "n.csv", densities);
  TWorkspace fromFile, fromTable;
  ASSERT_FALSE(
      ImportMeasuredDataCommand(fromFile, folder / "n.csv", {0, 1, -1}, TMeasuredQuantity::Electrons, 1)
          .error);
  const TDataTable table = ReadDataTable(densities);
  for (int round = 0; round < 2; ++round) {
    fromTable.SetFit(TWorkspaceFit{});
    const TRunReport report = ImportMeasuredTableCommand(fromTable, table, folder / "n.csv", {0, 1, -1},
                                                         TMeasuredQuantity::Electrons, 1);
    EXPECT_FALSE(report.error || report.dataError);
    ASSERT_TRUE(fromTable.Measured());
    EXPECT_EQ(*fromTable.Measured(), *fromFile.Measured());
    EXPECT_FALSE(fromTable.Fit()) << "round " << round;
  }
  fromTable.SetFit(TWorkspaceFit{});
  const TRunReport refused = ImportMeasuredTableCommand(fromTable, ReadDataTable("T,n\n20,1e12\n"), "bad",
                                                        {0, 1, -1}, TMeasuredQuantity::Electrons, 1);
  ASSERT_TRUE(refused.dataError);
  EXPECT_NE(refused.dataError->problem, TDataProblem::None);
  EXPECT_EQ(*fromTable.Measured(), *fromFile.Measured());
  EXPECT_TRUE(fromTable.Fit());

  const std::string plate = "T,rho,rh\n300,3,6000\n310,2.5,5000\n320,2,4000\n";
  testing::WriteBytes(folder / "plate.csv", plate);
  TTransportColumns columns;
  columns.resistiveKind = TResistiveColumn::Resistivity;
  columns.resistive = 1;
  columns.hallKind = THallColumn::HallCoefficient;
  columns.hall = 2;
  ASSERT_FALSE(ImportTransportDataCommand(fromFile, folder / "plate.csv", columns, {}).error);
  for (int round = 0; round < 2; ++round) {
    fromTable.SetTransportFit(TWorkspaceTransportFit{});
    EXPECT_FALSE(
        ImportTransportTableCommand(fromTable, ReadDataTable(plate), "plate.csv", columns, {}).dataError);
    ASSERT_TRUE(fromTable.Transport());
    EXPECT_EQ(*fromTable.Transport(), *fromFile.Transport());
    EXPECT_FALSE(fromTable.TransportFit()) << "round " << round;
  }
}

}  // namespace
}  // namespace pnj
