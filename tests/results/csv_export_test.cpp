#include "results/csv_export.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>

#include "tests/results/csv_reader.h"

namespace pnj {
namespace {

using testing::ExpectCsvReadsBack;

TCalculation Calculated(const TInputTexts& inputs) {
  const TParsedInput parsed = ParseDopingInput(inputs, '.');
  if (parsed.error) throw std::runtime_error("invalid input " + inputs[0]);
  return Calculate(parsed.input);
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
    ExpectCsvReadsBack(CalculationCsv(calculation), calculation);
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
  ExpectCsvReadsBack(text, calculation);
}

}  // namespace
}  // namespace pnj
