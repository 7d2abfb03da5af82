#include "results/csv_caption.h"

#include <gtest/gtest.h>

#include <string>

#include "core/model.h"
#include "results/csv_export.h"
#include "tests/results/calculation_texts.h"
#include "tests/results/csv_reader.h"

namespace pnj {
namespace {

const char* const kFixedModel =
    "model: material default, eg0 1.12 eV, alpha 0 eV/K, beta 1 K, me 0.33, mh 0.55, statistics boltzmann, "
    "gd 1, ga 1\n";

TEST(CsvCaption, NamesTheInputsAsTypedAndEveryConstantOfTheModel) {
  TModel gaas = *FindModelPreset("gaas");
  gaas.statistics = TStatistics::FermiDirac;
  gaas.dopingDependentDepths = true;
  const struct {
    const char* name;
    TInputTexts texts;
    TModel model;
    std::string expected;
  } cases[] = {
      {"the window's defaults",
       {"39", "1e16", "45", "1e11"},
       DefaultModel(),
       std::string("# ΔEd1=39 meV, Nd1=1e16 cm^-3, ΔEa1=45 meV, Na1=1e11 cm^-3; ") + kFixedModel},
      // As typed: the blanks around a text go, its own form and decimal comma stay; a line end a file
      // brought would end the comment and start a broken record.
      {"texts as typed",
       {" 39.0 ", "1E16", "4,5", "1e11\n2"},
       DefaultModel(),
       std::string("# ΔEd1=39.0 meV, Nd1=1E16 cm^-3, ΔEa1=4,5 meV, Na1=1e11 2 cm^-3; ") + kFixedModel},
      {"a model with all its options",
       {"6", "1e17", "30", "0"},
       gaas,
       "# ΔEd1=6 meV, Nd1=1e17 cm^-3, ΔEa1=30 meV, Na1=0 cm^-3; model: material gaas, eg0 1.519 eV, "
       "alpha 0.0005405 eV/K, beta 204 K, me 0.0705, mh 0.505, statistics fermi-dirac, gd 2, ga 4, "
       "depths lowered by 2.3E-8 / 2.2E-8 eV cm N^(1/3)\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(CsvCaption(c.texts, c.model), c.expected) << c.name;

  EXPECT_EQ(
      FamilyCsvCaption({"39", "1e14:1e16:decade", "45", "1e11"}, 1, DefaultModel()),
      std::string("# ΔEd1=39 meV, Nd1 in column Nd1_cm-3, ΔEa1=45 meV, Na1=1e11 cm^-3; ") + kFixedModel);
  const TModel si = *FindModelPreset("si");
  EXPECT_EQ(
      WorkspaceCsvCaption({{"39", "1e16", "45", "1e11"}, {"45", "1e14", "45", "1e16"}}, {DefaultModel(), si}),
      std::string("# calculation 1: ΔEd1=39 meV, Nd1=1e16 cm^-3, ΔEa1=45 meV, Na1=1e11 cm^-3; ") +
          kFixedModel + "# calculation 2: ΔEd1=45 meV, Nd1=1e14 cm^-3, ΔEa1=45 meV, Na1=1e16 cm^-3; " +
          "model: " + ModelDescription(si) + "\n");
}

// The tests' CSV reader, like a spreadsheet told that "#" starts a comment, sees the plain file.
TEST(CsvCaption, AReaderSkippingCommentsReadsTheSameTable) {
  const TCalculation calculation = testing::Calculated({"39", "1e16", "45", "1e11"});
  const std::string captioned =
      CsvCaption({"39", "1e16", "45", "1e11"}, DefaultModel()) + CalculationCsv(calculation);
  EXPECT_EQ(testing::ReadCsv(captioned), testing::ReadCsv(CalculationCsv(calculation)));
  testing::ExpectCsvReadsBack(captioned, calculation);
}

}  // namespace
}  // namespace pnj
