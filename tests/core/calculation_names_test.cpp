#include <gtest/gtest.h>

#include "core/calculation_names.h"

namespace pnj {
namespace {

TEST(CalculationNamesTest, CaptionNamesEveryInputAndAModelOtherThanTheFixedOne) {
  EXPECT_EQ(CalculationCaption({{"39", "1e16", "45", "1e11"}, ""}),
            "ΔEd1=39 meV, Nd1=1e16, ΔEa1=45 meV, Na1=1e11");
  EXPECT_EQ(CalculationCaption({{" 39 ", "1e16\t", "45", "0"}, "Si, ボルツマン"}),
            "ΔEd1=39 meV, Nd1=1e16, ΔEa1=45 meV, Na1=0 (Si, ボルツマン)");
}

TEST(CalculationNamesTest, SideBySideOnlyWhatDiffersIsNamed) {
  const TInputTexts base{"39", "1e16", "45", "1e11"};
  const struct {
    std::vector<TCalculationName> names;
    std::vector<std::string> expected;
  } cases[] = {
      {{}, {}},
      {{{base, ""}}, {"ΔEd1=39 meV, Nd1=1e16, ΔEa1=45 meV, Na1=1e11"}},
      {{{base, ""}, {base, ""}},
       {"ΔEd1=39 meV, Nd1=1e16, ΔEa1=45 meV, Na1=1e11", "ΔEd1=39 meV, Nd1=1e16, ΔEa1=45 meV, Na1=1e11"}},
      {{{base, ""}, {{"39", "1e14", "45", "1e11"}, ""}, {base, ""}}, {"Nd1=1e16", "Nd1=1e14", "Nd1=1e16"}},
      {{{base, ""}, {{"100", "1e16", "45", "1e12"}, ""}},
       {"ΔEd1=39 meV, Na1=1e11", "ΔEd1=100 meV, Na1=1e12"}},
      {{{base, ""}, {base, "Si, ボルツマン"}}, {"固定モデル", "Si, ボルツマン"}},
      // The same value written two ways is told apart as written.
      {{{base, ""}, {{"39", "1E16", "45", "1e11"}, ""}}, {"Nd1=1e16", "Nd1=1E16"}},
  };
  for (const auto& c : cases) EXPECT_EQ(DistinguishingCaptions(c.names), c.expected);
  // The English window names the fixed model in English.
  EXPECT_EQ(
      DistinguishingCaptions({{base, ""}, {{"39", "1e14", "45", "1e11"}, "Si, Boltzmann"}}, "Fixed model"),
      (std::vector<std::string>{"Nd1=1e16, Fixed model", "Nd1=1e14, Si, Boltzmann"}));
}

}  // namespace
}  // namespace pnj
