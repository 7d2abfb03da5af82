// The pages "バンド図" and "電離率": band edges, dopant levels, Ei and each kept calculation's Ef against T,
// and the ionised fractions of its dopants, with the regimes of the calculation kept last (or of the input
// being typed) shaded and named in the caption above the charts, as the desktop's pages draw them.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/calculation.h"
#include "core/calculation_names.h"
#include "core/carrier_model.h"
#include "core/message_language.h"
#include "core/messages.h"
#include "core/model_limits.h"
#include "core/regimes.h"
#include "ui/views/page_curves.h"
#include "web/wasm/json_text.h"
#include "web/wasm/physics_curves.h"
#include "web/wasm/window_state.h"

using namespace pnj;
using namespace pnj::web;

namespace {

// The charts run from 0 to 1000 K; energy from a little below Ev to a little above Ec.
constexpr double kHighestTemperature = 1000;
constexpr double kEnergyMargin = 0.1;

std::string Temperature(double t) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.0f", t);
  return buffer;
}

// "10–300 K", "10–50, 900–1000 K", as the desktop's caption names the degenerate ranges.
std::string RangeList(const std::vector<TDegenerateRange>& ranges) {
  std::string list;
  for (const TDegenerateRange& range : ranges) {
    if (!list.empty()) list += ", ";
    list += Temperature(range.first);
    if (range.last > range.first) list += "–" + Temperature(range.last);
  }
  return list + " K";
}

// The regime caption of the calculation described, the degenerate ranges after it, and, with several
// kept, the name that tells it apart in front.
std::string Caption(const TCalculation& calculation, const std::string& name, TLanguage language) {
  std::string caption = RegimeCaption(FindRegimes(calculation), language);
  const std::vector<TDegenerateRange> ranges = DegenerateRanges(calculation);
  if (!ranges.empty()) caption += InLanguage(language, "、縮退 ", "; degenerate ") + RangeList(ranges);
  return name.empty() ? caption : name + ": " + caption;
}

std::string Title(const TModel& model, TLanguage language) {
  const std::string label = ModelLabel(model, language);
  return label.empty() ? label : InLanguage(language, "モデル: ", "Model: ") + label;
}

void AppendCurve(std::string& out, const TCurve& curve) {
  out += '[';
  for (std::size_t i = 0; i < curve.size(); ++i) {
    if (i > 0) out += ',';
    out += '[';
    AppendJsonNumber(out, curve[i].temperature);
    out += ',';
    AppendJsonNumber(out, curve[i].value);
    out += ']';
  }
  out += ']';
}

void AppendPair(std::string& out, const char* key, const std::string& japanese, const std::string& english) {
  out += ",\"";
  out += key;
  out += "\":{\"ja\":";
  AppendJsonString(out, japanese);
  out += ",\"en\":";
  AppendJsonString(out, english);
  out += '}';
}

// [{"role", "colour", "legend": {"ja", "en"}, "flat", "line"}, ...]: the curves of one page in its order.
void AppendCurves(std::string& out, TPhysicsPage page) {
  const std::vector<TPageCurve> japanese = PageCurves(page, TLanguage::Japanese);
  const std::vector<TPageCurve> english = PageCurves(page, TLanguage::English);
  out += '[';
  for (std::size_t i = 0; i < japanese.size(); ++i) {
    const TPageCurve& curve = japanese[i];
    if (i > 0) out += ',';
    out += "{\"role\":";
    AppendJsonString(out, curve.role);
    out += ",\"colour\":" + std::to_string(curve.colour);
    AppendPair(out, "legend", curve.legend, english[i].legend);
    out += std::string(",\"flat\":") + (curve.flat ? "true" : "false") + ",\"line\":";
    AppendCurve(out, curve.points);
    out += '}';
  }
  out += ']';
}

// {"bottom", "top", "band": [curve...], "ionisation": [curve...], "regimes": [{"kind": 0 freeze-out,
// 1 extrinsic, 2 intrinsic, "from", "to"}], "caption", "title" (both languages), "hint": the error of the
// input typed}; lines as [[T, value], ...].
std::string PagesAnswer() {
  const TWindowState& state = State();
  const std::vector<TKeptCalculation>& kept = state.workspace.Calculations();
  std::string out = "{\"bottom\":";
  AppendJsonNumber(out, TMaterialConstants::kValenceBandEdge - kEnergyMargin);
  // Room for Ec(0) of the widest gap kept; a curve beyond it widens the axis on the page.
  double top = TMaterialConstants::kConductionBandEdge;
  for (const TKeptCalculation& k : kept) top = std::max(top, k.calculation.model.material.bandGapAtZero);
  out += ",\"top\":";
  AppendJsonNumber(out, top + kEnergyMargin);
  out += ",\"band\":";
  AppendCurves(out, TPhysicsPage::Band);
  out += ",\"ionisation\":";
  AppendCurves(out, TPhysicsPage::Ionisation);
  if (state.previewError) {
    out += ",\"hint\":";
    AppendError(out, *state.previewError);
  }
  // The input being typed is described until the next calculation kept; else the one kept last.
  const TCalculation* described = state.preview  ? &*state.preview
                                  : kept.empty() ? nullptr
                                                 : &kept.back().calculation;
  out += ",\"regimes\":[";
  if (described) {
    bool first = true;
    for (const TRegimeBand& band : RegimeBands(FindRegimes(*described), 0, kHighestTemperature)) {
      if (!first) out += ',';
      first = false;
      out += "{\"kind\":" + std::to_string(static_cast<int>(band.kind)) + ",\"from\":";
      AppendJsonNumber(out, band.from);
      out += ",\"to\":";
      AppendJsonNumber(out, band.to);
      out += '}';
    }
  }
  out += ']';
  // A picture names every calculation drawn with its model, as the desktop's pictures do.
  std::string captions[2];
  for (const TLanguage language : {TLanguage::Japanese, TLanguage::English}) {
    std::string& caption = captions[language == TLanguage::English ? 1 : 0];
    for (const TKeptCalculation& k : kept) {
      if (!caption.empty()) caption += " / ";
      caption += CalculationCaption({k.NameTexts(), ModelLabel(k.calculation.model, language)});
    }
  }
  AppendPair(out, "pictureCaption", captions[0], captions[1]);
  if (!described) return out + "}";
  const bool named = !state.preview && kept.size() > 1;
  AppendPair(out, "caption",
             Caption(*described, named ? KeptLegends(TLanguage::Japanese).back() : "", TLanguage::Japanese),
             Caption(*described, named ? KeptLegends(TLanguage::English).back() : "", TLanguage::English));
  // Both pages name the model of the calculation kept last; a preview alone names none.
  if (!kept.empty()) {
    const TModel& model = kept.back().calculation.model;
    AppendPair(out, "title", Title(model, TLanguage::Japanese), Title(model, TLanguage::English));
  }
  return out + "}";
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* pnj_band() {
  return Guarded([&]() -> const char* { return Finish(PagesAnswer()); });
}

// The input as typed: calculated with the model chosen and drawn dashed until the next calculation kept,
// or, when a text does not convert, the preview gone and the error told. Answers as pnj_band.
EMSCRIPTEN_KEEPALIVE const char* pnj_preview(const char* ed, const char* nd, const char* ea, const char* na) {
  return Guarded([&]() -> const char* {
    TWindowState& state = State();
    const TParsedInput parsed = ParseDopingInput({ed, nd, ea, na}, kDecimalSymbol);
    state.preview.reset();
    state.previewError.reset();
    if (parsed.error)
      state.previewError = parsed.error;
    else
      state.preview = Calculate(parsed.input, state.workspace.Model());
    return Finish(PagesAnswer());
  });
}

// The readout of page 0 (band) or 1 (ionisation) at abscissa x: {"at": where its line goes, "text"}, or
// {} where there is nothing to read.
EMSCRIPTEN_KEEPALIVE const char* pnj_readout(int page, double x, int inverse, int english) {
  return Guarded([&]() -> const char* {
    double at = 0;
    std::string text;
    if (!PageReadout(page == 1 ? TPhysicsPage::Ionisation : TPhysicsPage::Band, x, inverse != 0,
                     english != 0 ? TLanguage::English : TLanguage::Japanese, at, text))
      return Finish("{}");
    std::string out = "{\"at\":";
    AppendJsonNumber(out, at);
    out += ",\"text\":";
    AppendJsonString(out, text);
    return Finish(out + "}");
  });
}

// "データをコピー" of page 0 (band) or 1 (ionisation): {"text"}.
EMSCRIPTEN_KEEPALIVE const char* pnj_page_data(int page, int english) {
  return Guarded([&]() -> const char* {
    std::string out = "{\"text\":";
    AppendJsonString(out, PageDataText(page == 1 ? TPhysicsPage::Ionisation : TPhysicsPage::Band,
                                       english != 0 ? TLanguage::English : TLanguage::Japanese));
    return Finish(out + "}");
  });
}

}  // extern "C"
