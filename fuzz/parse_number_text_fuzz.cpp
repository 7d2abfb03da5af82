// Arbitrary bytes as an input text, under either decimal symbol. An accepted text must give a
// finite double, and one of at most 15 significant digits must survive the cell form unchanged.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/errors.h"
#include "core/number_text.h"

namespace {

int SignificantDigits(std::string_view text, char decimalSymbol) {
  std::string digits;
  for (char c : text) {
    if (c == 'e' || c == 'E') break;
    if (c >= '0' && c <= '9') digits += c;
    (void)decimalSymbol;
  }
  const auto first = digits.find_first_not_of('0');
  if (first == std::string::npos) return 0;
  return static_cast<int>(digits.find_last_not_of('0') - first + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const char decimalSymbol = (data[0] & 1) ? ',' : '.';
  pnj::SetDecimalSymbol(std::string_view(&decimalSymbol, 1));
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  double value;
  try {
    value = pnj::ParseNumberText(text);
  } catch (const pnj::EConvertError&) {
    return 0;
  } catch (const pnj::EOverflow&) {
    return 0;
  }
  if (!std::isfinite(value)) std::abort();
  if (SignificantDigits(text, decimalSymbol) <= 15) {
    const std::string cell = pnj::FormatCellNumber(value);
    if (pnj::ParseNumberText(cell) != value) std::abort();
  }
  return 0;
}
