// The slopes of the lab pages: the activation energy of measured densities over a 1000/T range
// ("測定とフィット") and the intrinsic slope of the conductivity over a range of T ("輸送特性"), worded as
// the desktop words them; each in the fitted parameters when the fit converged, else in the page's inputs.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "app/slope_commands.h"
#include "core/calculation.h"
#include "web/wasm/lab_state.h"
#include "web/wasm/window_state.h"

using namespace pnj;
using namespace pnj::web;
using TJsonOut = nlohmann::ordered_json;

namespace {

std::string Printed(const char* format, double value) {
  char text[40];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string DensitySlopeText(const TSlopeResult& slope, TMeasuredCarrier carrier, TLanguage language) {
  const std::string points = std::to_string(slope.points);
  if (slope.status != TSlopeStatus::Fitted)
    return InLanguage(language, "範囲の点が 3 点未満です (" + points + " 点)",
                      "Fewer than 3 points in the range (" + points + ")");
  const std::string energy = Printed("%.4g", slope.activationEnergy * 1e3);
  const std::string sigma = Printed("%.2g", slope.uncertainty * 1e3);
  return InLanguage(language, "E_A = " + energy + " ± " + sigma + " meV (" + points + " 点)",
                    "E_A = " + energy + " ± " + sigma + " meV (" + points + " points)") +
         "\n" + SlopeMeaning(slope.regime, carrier, language);
}

std::string ConductivityText(const TConductivitySlope& slope, TLanguage language) {
  const std::string points = std::to_string(slope.points);
  switch (slope.status) {
    case TSlopeStatus::RangeEmpty:
      return InLanguage(language, "範囲に ρ の点がありません", "No ρ values in the range");
    case TSlopeStatus::TooFewPoints:
      return InLanguage(language, "範囲の ρ の点が 3 点未満です (" + points + " 点)",
                        "Fewer than 3 ρ values in the range (" + points + ")");
    case TSlopeStatus::Fitted:
      break;
  }
  // printf's formats, as the command line prints them, so that both give the same digits.
  const std::string energy = Printed("%.5g", slope.activationEnergy * 1e3);
  const std::string sigma = Printed("%.2g", slope.uncertainty * 1e3);
  std::string text =
      InLanguage(language, "ln(σ T^−3/2): E_A = " + energy + " ± " + sigma + " meV (" + points + " 点)",
                 "ln(σ T^−3/2): E_A = " + energy + " ± " + sigma + " meV (" + points + " values)");
  if (slope.estimate > 0)
    text += "\nEg(0) ≈ 2 (E_A + α kT) = " + Printed("%.5g", slope.estimate) + " ± " +
            Printed("%.2g", 2 * slope.uncertainty) + " eV";
  return text + "\n" + ConductivitySlopeMeaning(slope, language);
}

TJsonOut Both(const auto& text) {
  return {{"ja", text(TLanguage::Japanese)}, {"en", text(TLanguage::English)}};
}

}  // namespace

extern "C" {

// "求める": {"kind": "density"|"transport", "from", "to" (the two boxes' texts: 1000/T in 1/K for the
// densities, T in K for transport), "texts": the four input texts}. The answer is {"text": {"ja", "en"}}.
EMSCRIPTEN_KEEPALIVE const char* pnj_lab_slope(const char* requestText) {
  return Guarded([&]() -> const char* {
    const nlohmann::json request = nlohmann::json::parse(requestText);
    const bool transport = request.value("kind", std::string()) == "transport";
    const std::optional<double> from = ParseDataNumber(request.value("from", std::string()));
    const std::optional<double> to = ParseDataNumber(request.value("to", std::string()));
    TInputTexts texts;
    const nlohmann::json given = request.value("texts", nlohmann::json::array());
    for (std::size_t k = 0; k < texts.size() && k < given.size(); ++k) texts[k] = given[k].get<std::string>();
    const TLabState& lab = Lab();
    const auto answer = [](const TJsonOut& text) { return Finish(TJsonOut({{"text", text}}).dump()); };
    const bool range = from && to && *from > 0 && *to > 0;
    if (transport && Workspace().Transport()) {
      if (!range)
        return answer(Both([](TLanguage l) {
          return InLanguage(l, "温度の範囲を 2 つの正の数 (K) で入れてください",
                            "Give the temperature range as two positive numbers (K)");
        }));
      // The app layer's slope, through the converged fit's doping and model when there is one.
      const TParsedInput parsed = ParseDopingInput(texts, kDecimalSymbol);
      if (!lab.transportFitted && parsed.error)
        return answer(Both([](TLanguage l) {
          return InLanguage(l, "入力が数値ではありません", "The inputs are not numbers");
        }));
      const TConductivitySlope slope =
          *ConductivitySlopeCommand(Workspace(), parsed.input, *from, *to).conductivitySlope;
      return answer(Both([&](TLanguage l) { return ConductivityText(slope, l); }));
    }
    if (!transport && Workspace().Measured()) {
      if (!range)
        return answer(Both([](TLanguage l) {
          return InLanguage(l, "1000/T の範囲を 2 つの正の数で入れてください",
                            "Enter the 1000/T range as two positive numbers");
        }));
      const TSlopeResult slope =
          *ActivationSlopeCommand(Workspace(), ParseDopingInput(texts, kDecimalSymbol).input, 1000 / *from,
                                  1000 / *to)
               .slope;
      return answer(
          Both([&](TLanguage l) { return DensitySlopeText(slope, Workspace().Measured()->carrier, l); }));
    }
    return Finish("{}");
  });
}

}  // extern "C"
