// Arbitrary bytes as the text of a family, under either decimal symbol. A problem gives no values;
// otherwise 1 to 100 values, each a number text the input boxes accept, never decreasing.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/errors.h"
#include "core/family.h"
#include "core/number_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const char decimalSymbol = (data[0] & 1) ? ',' : '.';
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const pnj::TFamilyValues family = pnj::FamilyValuesFromText(text, decimalSymbol);
  if (family.problem != pnj::TFamilyProblem::None) {
    if (!family.values.empty()) std::abort();
    return 0;
  }
  if (family.values.empty() || family.values.size() > pnj::kMostFamilyValues) std::abort();
  double previous = 0;
  for (std::size_t k = 0; k < family.values.size(); ++k) {
    double value = 0;
    try {
      value = pnj::ParseNumberText(family.values[k], decimalSymbol);
    } catch (const pnj::Exception&) {
      std::abort();
    }
    // Lists keep the user's order; a range only climbs.
    if (text.find(':') != std::string_view::npos && k > 0 && value < previous) std::abort();
    previous = value;
  }
  return 0;
}
