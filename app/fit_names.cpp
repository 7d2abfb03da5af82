#include "app/fit_names.h"

#include "core/number_text.h"

namespace pnj {

TInputTexts FitNameTexts(const TDopingInput& in, char decimalSymbol) {
  constexpr int kNameDigits = 5;
  return {RoundedText(in.donorDepthMeV, kNameDigits, decimalSymbol),
          RoundedText(in.donorDensity, kNameDigits, decimalSymbol),
          RoundedText(in.acceptorDepthMeV, kNameDigits, decimalSymbol),
          RoundedText(in.acceptorDensity, kNameDigits, decimalSymbol)};
}

}  // namespace pnj
