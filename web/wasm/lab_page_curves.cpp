// The lab pages' curves of the kept calculations, as the desktop draws them. "測定とフィット": log10 n (or
// p) against 1000/T of each kept calculation in its colour. "輸送特性": log10 ρ and log10 |R_H| against T of
// every kept calculation in its colour and of the transport fit's in red, |R_H| in runs of one sign, and the
// caption naming where R_H changes sign (of the fitted calculation, else of the last kept, else of the one
// the table shows) with where the mobility model is extrapolated.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/mobility_limits.h"
#include "core/transport.h"
#include "ui/views/transport_curves.h"
#include "web/wasm/lab_fit_texts.h"
#include "web/wasm/lab_state.h"
#include "web/wasm/window_state.h"

using namespace pnj;
using namespace pnj::web;
using TJsonOut = nlohmann::ordered_json;

namespace {

constexpr double kRowStep = 10;  // K between the rows of a calculation

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

TJsonOut Points(const TCurvePoints& points) {
  TJsonOut out = TJsonOut::array();
  for (const auto& [x, y] : points) out.push_back({x, y});
  return out;
}

TJsonOut Curves(const TCalculation& calculation) {
  const TTransportCurves drawn = TransportCurves(calculation, false);
  TJsonOut positive = TJsonOut::array(), negative = TJsonOut::array();
  for (const TCurvePoints& run : drawn.positiveHall) positive.push_back(Points(run));
  for (const TCurvePoints& run : drawn.negativeHall) negative.push_back(Points(run));
  return {{"rho", Points(drawn.resistivity)}, {"positive", positive}, {"negative", negative}};
}

}  // namespace

// The page's lines for where the mobility model stops holding, as the desktop's transport page says them.
std::vector<std::string> pnj::web::MobilityNotes(const TMobilityLimits& limits, TLanguage language) {
  std::vector<std::string> notes;
  if (limits.reversalOutside) {
    const std::string low = Number(limits.reversalOutside->low), high = Number(limits.reversalOutside->high);
    notes.push_back(InLanguage(language, "移動度モデルの適用範囲 " + low + "〜" + high + " K の外",
                               "outside the mobility model's range, " + low + " to " + high + " K"));
  }
  if (limits.rowsOutside) {
    const std::string low = Number(limits.rowsOutside->low), high = Number(limits.rowsOutside->high);
    notes.push_back(InLanguage(language, low + "〜" + high + " K 以外の温度では移動度は外挿",
                               "mobilities extrapolated outside " + low + " to " + high + " K"));
  }
  if (limits.sourceGivesNoRange)
    notes.push_back(InLanguage(language, "移動度の温度依存: 成り立つ温度範囲は確かめられていない",
                               "mobility vs T: the temperatures its laws hold at are not established"));
  if (!limits.degenerateImpurityScattering.empty()) {
    // Runs a row apart (the valence band's, then the conduction band's) read as one.
    std::string ranges;
    double first = limits.degenerateImpurityScattering.front().first, last = first;
    const auto close = [&] {
      if (!ranges.empty()) ranges += InLanguage(language, "、", ", ");
      ranges += first == last ? Number(first) + " K"
                              : InLanguage(language, Number(first) + "〜" + Number(last) + " K",
                                           Number(first) + "–" + Number(last) + " K");
    };
    for (const TDegenerateRange& range : limits.degenerateImpurityScattering) {
      if (range.first > last + kRowStep) {
        close();
        first = range.first;
      }
      last = range.last;
    }
    close();
    notes.push_back(InLanguage(language, ranges + " は縮退: Conwell–Weisskopf の適用外",
                               "degenerate at " + ranges + ": outside Conwell–Weisskopf"));
  }
  return notes;
}

namespace {

std::string Caption(const TCalculation& subject, double tLow, double tHigh, TLanguage language) {
  const std::optional<double> reversal = HallSignReversal(subject);
  std::string text;
  if (reversal) {
    char kelvin[32], celsius[32];
    std::snprintf(kelvin, sizeof kelvin, "%.1f", *reversal);
    std::snprintf(celsius, sizeof celsius, "%.1f", *reversal - 273.15);
    text = InLanguage(language, std::string("R_H の符号反転: ") + kelvin + " K (" + celsius + " °C)",
                      std::string("R_H changes sign at ") + kelvin + " K (" + celsius + " °C)");
  } else {
    text = InLanguage(language, "符号反転なし", "No sign reversal of R_H");
  }
  TMobilityLimits limits = MobilityLimits(subject, reversal);
  std::erase_if(limits.degenerateImpurityScattering,
                [&](const TDegenerateRange& r) { return r.last < tLow || r.first > tHigh; });
  for (const std::string& note : MobilityNotes(limits, language)) text += "\n" + note;
  return text;
}

}  // namespace

extern "C" {

// {"curves": [{"colour", "rho", "positive", "negative"}] per kept calculation, "fitted": the same of the
// transport fit's calculation or null, "range": [T low, T high] drawn, "caption": {"ja", "en"} or null}.
EMSCRIPTEN_KEEPALIVE const char* pnj_lab_transport_page() {
  return Guarded([&]() -> const char* {
    const TLabState& lab = Lab();
    TJsonOut curves = TJsonOut::array();
    for (const TKeptCalculation& kept : Workspace().Calculations()) {
      TJsonOut curve = Curves(kept.calculation);
      curve["colour"] = kept.colour;
      curves.push_back(curve);
    }
    // The range: the measured points' with a margin when there are any, else the whole sweep.
    double low = 0, high = 1000;
    if (Workspace().Transport() && !Workspace().Transport()->points.empty()) {
      const auto [lo, hi] = std::minmax_element(
          Workspace().Transport()->points.begin(), Workspace().Transport()->points.end(),
          [](const TTransportPoint& a, const TTransportPoint& b) { return a.temperature < b.temperature; });
      const double margin = std::max(0.1 * (hi->temperature - lo->temperature), 10.0);
      low = std::max(0.0, lo->temperature - margin);
      high = hi->temperature + margin;
    }
    const std::vector<TKeptCalculation>& kept = Workspace().Calculations();
    const TCalculation* subject = lab.transportCalculation ? &*lab.transportCalculation
                                  : !kept.empty()          ? &kept.back().calculation
                                  : Workspace().Shown()    ? &*Workspace().Shown()
                                                           : nullptr;
    TJsonOut caption = nullptr;
    if (subject != nullptr && !subject->rows.empty())
      caption = {{"ja", Caption(*subject, low, high, TLanguage::Japanese)},
                 {"en", Caption(*subject, low, high, TLanguage::English)}};
    return Finish(
        TJsonOut({{"curves", curves},
                  {"fitted", lab.transportCalculation ? Curves(*lab.transportCalculation) : TJsonOut()},
                  {"range", {low, high}},
                  {"caption", caption}})
            .dump());
  });
}

// {"curves": [{"colour", "line": [[1000/T, log10 n or p], ...]}] per kept calculation, for the carrier of
// the measured data (electrons without data).
EMSCRIPTEN_KEEPALIVE const char* pnj_lab_measurement_page() {
  return Guarded([&]() -> const char* {
    const bool holes = Workspace().Measured() && Workspace().Measured()->carrier == TMeasuredCarrier::Holes;
    TJsonOut curves = TJsonOut::array();
    for (const TKeptCalculation& kept : Workspace().Calculations()) {
      TJsonOut line = TJsonOut::array();
      for (const TResultRow& row : kept.calculation.rows) {
        const double value = holes ? row.holes : row.electrons;
        if (value > 0) line.push_back({row.x, std::log10(value)});
      }
      curves.push_back({{"colour", kept.colour}, {"line", line}});
    }
    return Finish(TJsonOut({{"curves", curves}}).dump());
  });
}

}  // extern "C"
