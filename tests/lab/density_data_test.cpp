#include "lab/density_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pnj {
namespace {

TEST(DataTable, ReadsEachLayoutWithCommentsAndAnOptionalHeader) {
  struct TCase {
    const char* name;
    const char* text;
    TDataSeparator separator;
    std::vector<std::string> header;
    std::vector<int> lines;
  };
  const std::vector<TCase> cases = {
      {"csv with header", "T,n\n100,1e15\n200,2e15\n", TDataSeparator::Comma, {"T", "n"}, {2, 3}},
      {"tabs, comments",
       "# sample A\nT\tn # K and cm^-3\n\n100\t1e15\n200\t2e15 # warm\n",
       TDataSeparator::Tab,
       {"T", "n"},
       {4, 5}},
      {"spaces, no header", "  100   1e15\n200 2e15\r\n", TDataSeparator::Spaces, {}, {1, 2}},
      {"quoted csv header",
       "\"T (K)\",\"n (cm-3)\"\n100,1e15\n",
       TDataSeparator::Comma,
       {"T (K)", "n (cm-3)"},
       {2}},
      {"semicolons", "T;n\n100;1e15\n", TDataSeparator::Semicolon, {"T", "n"}, {2}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TDataTable table = ReadDataTable(c.text);
    EXPECT_EQ(table.separator, c.separator);
    EXPECT_EQ(table.header, c.header);
    ASSERT_EQ(table.rows.size(), c.lines.size());
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      EXPECT_EQ(table.rows[i].line, c.lines[i]);
      EXPECT_EQ(table.rows[i].cells.size(), 2u);
    }
  }
}

TEST(DataTable, NumbersAreWholeCellsOfFiniteValues) {
  const std::vector<std::pair<const char*, bool>> cases = {
      {"1e15", true},   {"+2.5", true}, {"-3.0E-2", true}, {" 7 ", true},    {"", false},     {"1,5", false},
      {"1e15x", false}, {"nan", false}, {"inf", false},    {"1e999", false}, {"0x10", false}, {"--1", false}};
  for (const auto& [cell, ok] : cases) EXPECT_EQ(ParseDataNumber(cell).has_value(), ok) << cell;
}

TEST(DensityData, TurnsHallCoefficientsIntoDensitiesWithTheHallFactor) {
  // n = r_H/(q |R_H|): R_H = -6.241509074e3 cm^3/C is 1e15 cm^-3 electrons for r_H = 1.
  const char* text =
      "T R_H sigma\n100 -6241.509074460763 62.41509074460763\n200 -3120.7545372303815 0\n"
      "300 -624.1509074460763 6.241509074460763\n";
  const TMeasuredDataResult result =
      ReadMeasuredData(text, {0, 1, 2}, TMeasuredQuantity::HallCoefficient, 1.18);
  ASSERT_TRUE(result.data) << DataErrorMessage(result.error, TLanguage::English);
  EXPECT_EQ(result.data->carrier, TMeasuredCarrier::Electrons);
  EXPECT_EQ(result.data->hallFactor, 1.18);
  ASSERT_EQ(result.data->points.size(), 3u);
  EXPECT_NEAR(result.data->points[0].density / 1.18e15, 1, 1e-12);
  EXPECT_NEAR(result.data->points[0].uncertainty / 1.18e13, 1, 1e-12);  // 1 % of R_H is 1 % of n
  EXPECT_NEAR(result.data->points[2].density / 1.18e16, 1, 1e-12);
  EXPECT_EQ(result.data->points[1].uncertainty, 0);

  const TMeasuredDataResult holes =
      ReadMeasuredData("1 1\n2 2\n3 3\n", {0, 1}, TMeasuredQuantity::HallCoefficient);
  ASSERT_TRUE(holes.data);
  EXPECT_EQ(holes.data->carrier, TMeasuredCarrier::Holes);  // R_H > 0
}

TEST(DensityData, RefusesEachBadCaseNamingLineAndColumn) {
  struct TCase {
    const char* name;
    const char* text;
    TDataColumns columns;
    TMeasuredQuantity quantity;
    double hallFactor;
    TDataProblem problem;
    int line;
    int column;
  };
  const auto n = TMeasuredQuantity::Electrons;
  const auto rh = TMeasuredQuantity::HallCoefficient;
  const std::vector<TCase> cases = {
      {"not a number", "T n\n100 1e15\n200 abc\n300 1e16\n", {0, 1}, n, 1, TDataProblem::NotANumber, 3, 2},
      {"T zero",
       "# c\n100 1e15\n0 1e15\n300 1e16\n",
       {0, 1},
       n,
       1,
       TDataProblem::TemperatureNotPositive,
       3,
       1},
      {"T negative",
       "100,1e15\n-5,1e15\n300,1e16\n",
       {0, 1},
       n,
       1,
       TDataProblem::TemperatureNotPositive,
       2,
       1},
      {"density zero", "100 1e15\n200 0\n300 1e16\n", {0, 1}, n, 1, TDataProblem::DensityNotPositive, 2, 2},
      {"density negative",
       "100 1e15\n200 1e15\n300 -1e16\n",
       {0, 1},
       n,
       1,
       TDataProblem::DensityNotPositive,
       3,
       2},
      {"short row",
       "100 1e15 1e13\n200 1e15\n300 1e16 1e14\n",
       {0, 1, 2},
       n,
       1,
       TDataProblem::NoColumn,
       2,
       3},
      // An empty cell leaves its point out (data_files_test.cpp): two points are too few.
      {"empty csv cell", "100,1e15\n200,\n300,1e16\n", {0, 1}, n, 1, TDataProblem::TooFewPoints, 0, 0},
      {"missing column", "100 1e15\n200 1e15\n300 1e16\n", {0, 2}, n, 1, TDataProblem::NoColumn, 0, 3},
      {"negative sigma",
       "100 1e15 1\n200 1e15 -1\n300 1e16 1\n",
       {0, 1, 2},
       n,
       1,
       TDataProblem::UncertaintyNegative,
       2,
       3},
      {"two points", "T n\n100 1e15\n200 1e15\n", {0, 1}, n, 1, TDataProblem::TooFewPoints, 0, 0},
      {"empty file", "", {0, 1}, n, 1, TDataProblem::NoColumn, 0, 1},
      {"R_H zero", "100 -1\n200 0\n300 -1\n", {0, 1}, rh, 1, TDataProblem::HallCoefficientZero, 2, 2},
      {"R_H sign change", "100 -1\n200 -1\n300 2\n", {0, 1}, rh, 1, TDataProblem::HallSignsMixed, 3, 2},
      {"Hall factor zero",
       "100 -1\n200 -1\n300 -1\n",
       {0, 1},
       rh,
       0,
       TDataProblem::HallFactorNotPositive,
       0,
       0},
      {"R_H so small n overflows",
       "100 -1\n200 -1e-300\n300 -1\n",
       {0, 1},
       rh,
       1,
       TDataProblem::DensityNotPositive,
       2,
       2},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TMeasuredDataResult result = ReadMeasuredData(c.text, c.columns, c.quantity, c.hallFactor);
    EXPECT_FALSE(result.data);
    EXPECT_EQ(result.error.problem, c.problem);
    EXPECT_EQ(result.error.line, c.line);
    EXPECT_EQ(result.error.column, c.column);
    EXPECT_FALSE(DataErrorMessage(result.error).empty());
  }
  const TMeasuredDataResult bad = ReadMeasuredData("100 1e15\n200 x1\n300 1\n", {0, 1}, n);
  EXPECT_EQ(DataErrorMessage(bad.error), "2 行 2 列: 「x1」は数値ではありません");
  EXPECT_EQ(DataErrorMessage(bad.error, TLanguage::English), "line 2, column 2: \"x1\" is not a number");
}

TEST(DensityData, RefusesAFileOverTheSizeLimit) {
  const std::string text(kMaxDataFileBytes + 1, ' ');
  EXPECT_EQ(ReadMeasuredData(text, {0, 1}, TMeasuredQuantity::Electrons).error.problem,
            TDataProblem::FileTooLarge);
}

}  // namespace
}  // namespace pnj
