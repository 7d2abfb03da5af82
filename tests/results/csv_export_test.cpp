#include "results/csv_export.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "tests/results/csv_reader.h"

namespace pnj {
namespace {

using testing::ReadCsv;
using testing::TCsvRecords;

const std::vector<std::string> kHeaderFields = {"T_K",    "inv_T_1000_per_K", "Ef_eV",         "n_cm-3",
                                                "p_cm-3", "Nd1_plus_cm-3",    "Na1_minus_cm-3"};

// The whole field as a double; a field with anything else in it fails the test.
double FieldValue(const std::string& field) {
  double value = 0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  EXPECT_TRUE(error == std::errc() && end == field.data() + field.size()) << "'" << field << "'";
  return value;
}

std::vector<double> RowValues(const TResultRow& row) {
  return {row.temperature,     row.x, row.fermiLevel, row.electrons, row.holes, row.ionisedDonors,
          row.ionisedAcceptors};
}

TCalculation Calculated(const TInputTexts& inputs) {
  const TParsedInput parsed = ParseDopingInput(inputs, '.');
  if (parsed.error) throw std::runtime_error("invalid input " + inputs[0]);
  return Calculate(parsed.input);
}

// libcsv reads the header and one record per row, and every field is the row's double, bit for bit
// (so -0 stays -0).
void ExpectReadsBack(const std::string& text, const TCalculation& calculation) {
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.back(), '\n');
  EXPECT_EQ(text.find('\r'), std::string::npos);
  const TCsvRecords records = ReadCsv(text);
  ASSERT_EQ(records.size(), calculation.rows.size() + 1);
  EXPECT_EQ(records[0], kHeaderFields);
  for (std::size_t i = 0; i < calculation.rows.size(); ++i) {
    const std::vector<double> expected = RowValues(calculation.rows[i]);
    ASSERT_EQ(records[i + 1].size(), expected.size()) << "row " << i + 1;
    for (std::size_t k = 0; k < expected.size(); ++k) {
      const double read = FieldValue(records[i + 1][k]);
      if (std::isnan(expected[k])) {
        EXPECT_TRUE(std::isnan(read)) << "row " << i + 1 << " field " << kHeaderFields[k];
      } else {
        EXPECT_EQ(std::bit_cast<std::uint64_t>(read), std::bit_cast<std::uint64_t>(expected[k]))
            << "row " << i + 1 << " field " << kHeaderFields[k] << ": '" << records[i + 1][k] << "'";
      }
    }
  }
}

TEST(CsvExport, EveryNumberReadsBackAsTheCalculatedDouble) {
  const TInputTexts cases[] = {
      {"39", "1e16", "45", "1e11"},          // the window's defaults
      {"5000", "-1e16", "45", "1e11"},       // range errors; Nd1+ = -0 where the donor exponential overflows
      {"39", "1e22", "45", "1e21"},          // unconverged temperatures
      {"39", "4.9e-324", "45", "1e-300"},    // subnormal densities
      {"39", "-1.5e308", "660", "1.5e308"},  // EOverflow ends the sweep: only the rows before it
  };
  for (const TInputTexts& inputs : cases) {
    SCOPED_TRACE(inputs[0] + " " + inputs[1] + " " + inputs[2] + " " + inputs[3]);
    const TCalculation calculation = Calculated(inputs);
    ExpectReadsBack(CalculationCsv(calculation), calculation);
  }
}

TEST(CsvExport, ValuesThatAreNotFiniteReadBack) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  TCalculation calculation;
  calculation.rows.push_back(TResultRow{.row = 1,
                                        .temperature = 10,
                                        .x = 100,
                                        .fermiLevel = std::numeric_limits<double>::quiet_NaN(),
                                        .electrons = kInf,
                                        .holes = -kInf,
                                        .ionisedDonors = -0.0,
                                        .ionisedAcceptors = std::numeric_limits<double>::denorm_min()});
  const std::string text = CalculationCsv(calculation);
  EXPECT_EQ(text, std::string(kCsvHeader) + "\n10,100,nan,inf,-inf,-0,5e-324\n");
  ExpectReadsBack(text, calculation);
}

}  // namespace
}  // namespace pnj
