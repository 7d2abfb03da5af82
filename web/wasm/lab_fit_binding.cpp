// The page's fits of the lab's data: the density fit of "測定とフィット" and the transport fit of "輸送特性",
// run as the desktop's fit commands run them. Each answer holds the command line's JSON of the fit (the
// same code, so the same numbers), the desktop's texts in both languages and the curves the pages draw.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/lab_commands.h"
#include "cli/fit_export.h"
#include "cli/transport_export.h"
#include "core/calculation.h"
#include "core/number_text.h"
#include "core/transport.h"
#include "web/wasm/lab_fit_texts.h"
#include "web/wasm/lab_state.h"
#include "web/wasm/window_state.h"

using namespace pnj;
using namespace pnj::web;
using TJsonOut = nlohmann::ordered_json;

// The table and the charts as they are (web_binding.cpp).
extern "C" const char* pnj_state();

namespace {

TJsonOut BothLanguages(const std::string& japanese, const std::string& english) {
  return {{"ja", japanese}, {"en", english}};
}

TJsonOut Both(const auto& text) {
  return BothLanguages(text(TLanguage::Japanese), text(TLanguage::English));
}

// The texts the command line's JSON names the fitted calculation by.
TInputTexts FittedTexts(const TDopingInput& in) {
  return {ShortestText(in.donorDepthMeV), ShortestText(in.donorDensity), ShortestText(in.acceptorDepthMeV),
          ShortestText(in.acceptorDensity)};
}

TJsonOut DensityFit(const TMeasuredData& data, const TDopingInput& start, const TModel& model,
                    const std::array<bool, kFitParameterCount>& free, std::optional<TDopingInput>& kept,
                    std::optional<TCalculation>& calculation, std::optional<TFitResult>& result) {
  // The app layer's fit, in the workspace's model; its result is kept whole for the report's part of it.
  FitCommand(Workspace(), start, free);
  const TWorkspaceFit& done = *Workspace().Fit();
  const TFitResult& fit = result.emplace(done.result);
  kept.reset();
  calculation.reset();
  if (fit.status == TFitStatus::Fitted) kept = fit.fitted;
  std::optional<TCalculation> fitted = done.fitted;
  TInputTexts texts;
  if (fit.status == TFitStatus::Fitted) texts = FittedTexts(fit.fitted);
  TJsonOut answer = {
      {"json", nlohmann::ordered_json::parse(MeasuredJson(data, &fit, nullptr, 0, 0, fitted, texts))},
      {"text",
       Both([&](TLanguage l) { return FitModelLine(model, l) + "\n" + DensityFitText(fit, data, l); })},
      {"fitted", fit.status == TFitStatus::Fitted}};
  if (fit.status != TFitStatus::Fitted) return answer;
  // The fitted calculation's curve, as the desktop draws it, and the residuals of the points used.
  TJsonOut curve = TJsonOut::array(), residuals = TJsonOut::array();
  for (const TResultRow& row : fitted->rows) {
    const double value = data.carrier == TMeasuredCarrier::Electrons ? row.electrons : row.holes;
    if (value > 0) curve.push_back({row.x, std::log10(value)});
  }
  for (std::size_t k = 0; k < fit.usedPoints.size() && k < fit.residuals.size(); ++k)
    residuals.push_back(
        {1000 / data.points[static_cast<std::size_t>(fit.usedPoints[k])].temperature, fit.residuals[k]});
  answer["curve"] = curve;
  answer["residuals"] = residuals;
  calculation = std::move(fitted);
  return answer;
}

TJsonOut TransportFit(const TTransportData& data, const TDopingInput& start, const TModel& model,
                      const std::array<bool, kTransportParameterCount>& free,
                      std::optional<std::pair<TDopingInput, TModel>>& kept,
                      std::optional<TCalculation>& calculation, std::optional<TTransportFitResult>& result) {
  // The app layer's transport fit from the chosen material's model.
  TransportFitCommand(Workspace(), start, model, free);
  const TWorkspaceTransportFit& done = *Workspace().TransportFit();
  const TTransportFitResult& fit = result.emplace(done.result);
  kept.reset();
  calculation.reset();
  if (fit.status == TTransportFitStatus::Fitted) kept.emplace(fit.fitted, fit.fittedModel);
  std::optional<TCalculation> fitted = done.fitted;
  std::optional<double> reversal;
  TInputTexts texts;
  if (fit.status == TTransportFitStatus::Fitted) {
    reversal = HallSignReversal(*fitted);
    texts = FittedTexts(fit.fitted);
  }
  TJsonOut answer = {
      {"json",
       nlohmann::ordered_json::parse(TransportJson(data, &fit, reversal, nullptr, 0, 0, fitted, texts))},
      {"text",
       Both([&](TLanguage l) { return FitModelLine(model, l) + "\n" + TransportFitText(fit, fitted, l); })},
      {"fitted", fit.status == TTransportFitStatus::Fitted},
      {"reversal", reversal ? Both([&](TLanguage l) { return ReversalText(*reversal, l); }) : TJsonOut()}};
  calculation = std::move(fitted);
  return answer;
}

}  // namespace

extern "C" {

// "フィット": {"kind": "density"|"transport", "free": [indices], "texts": [the four input texts],
// "material": a preset key for the transport fit ("" for the page's model)}. The fit becomes the lab's
// and the answer is what the lab pages draw; an input that is not a number is told, changing nothing.
EMSCRIPTEN_KEEPALIVE const char* pnj_lab_fit(const char* requestText) {
  return Guarded([&]() -> const char* {
    const nlohmann::json request = nlohmann::json::parse(requestText);
    const bool transport = request.value("kind", std::string()) == "transport";
    TInputTexts texts;
    const nlohmann::json given = request.value("texts", nlohmann::json::array());
    for (std::size_t k = 0; k < texts.size() && k < given.size(); ++k) texts[k] = given[k].get<std::string>();
    const TParsedInput parsed = ParseDopingInput(texts, kDecimalSymbol);
    if (parsed.error)
      return Finish(TJsonOut({{"error", BothLanguages("入力が数値ではありません",
                                                      transport ? "The inputs are not numbers"
                                                                : "An input is not a number")}})
                        .dump());
    TLabState& lab = Lab();
    if (transport && Workspace().Transport()) {
      std::array<bool, kTransportParameterCount> free{};
      for (const int k : request.value("free", std::vector<int>()))
        if (k >= 0 && k < kTransportParameterCount) free[k] = true;
      TModel model = Workspace().Model();
      if (const std::optional<TModel> preset = FindModelPreset(request.value("material", std::string()))) {
        const TStatistics statistics = model.statistics;
        model = *preset;
        model.statistics = statistics;
      }
      lab.transportFit = TransportFit(*Workspace().Transport(), parsed.input, model, free,
                                      lab.transportFitted, lab.transportCalculation, lab.transportResult);
      lab.transportModel = model;
    } else if (!transport && Workspace().Measured()) {
      std::array<bool, kFitParameterCount> free{};
      for (const int k : request.value("free", std::vector<int>()))
        if (k >= 0 && k < kFitParameterCount) free[k] = true;
      lab.fit = DensityFit(*Workspace().Measured(), parsed.input, Workspace().Model(), free, lab.fitted,
                           lab.densityCalculation, lab.densityResult);
      lab.densityModel = Workspace().Model();
    }
    return Finish(TJsonOut({{"lab", LabDataJson()}}).dump());
  });
}

// "計算として保持": the fitted calculation of a fit that converged ("density" or "transport") is kept as
// the calculate command keeps one, named by the shortest texts of its values, its points added to the red
// lines; the table stays as it is. The answer is the state, as pnj_state gives it.
EMSCRIPTEN_KEEPALIVE const char* pnj_lab_keep(const char* kind) {
  return Guarded([&]() -> const char* {
    const TLabState& lab = Lab();
    const bool transport = std::string_view(kind) == "transport";
    // The app layer's keep, of the fit this page made (the workspace holds it; the page's '.' is its symbol).
    if (transport ? lab.transportCalculation.has_value() : lab.densityCalculation.has_value()) {
      if (transport)
        KeepTransportFitCommand(Workspace());
      else
        KeepFitCommand(Workspace());
    }
    return pnj_state();
  });
}

}  // extern "C"
