// The page's calculating commands, for the Web Worker: calculate, families, the model, clear and the
// state, each the application layer's command on the module's workspace (web/wasm/window_state.h). Every
// answer is a JSON text the worker hands on; errors carry core's Japanese message and the fields the page
// needs to word it in English.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/calculation_commands.h"
#include "app/file_commands.h"
#include "core/calculation.h"
#include "core/error_messages.h"
#include "core/family.h"
#include "core/messages.h"
#include "core/model.h"
#include "web/wasm/json_text.h"
#include "web/wasm/window_state.h"

using namespace pnj;
using namespace pnj::web;

namespace {

// {"error"}: what stopped a calculating command before it made anything, a text that does not convert
// or a model the solver cannot take.
std::string ReportError(const TRunReport& report) {
  std::string out = "{\"error\":";
  if (report.error) {
    AppendError(out, *report.error);
  } else {
    out += "{\"code\":\"ModelProblem\",\"message\":";
    AppendJsonString(out, ModelProblemText(report.modelProblem, TLanguage::Japanese));
    out += ",\"english\":";
    AppendJsonString(out, ModelProblemText(report.modelProblem, TLanguage::English));
    out += ",\"text\":\"\",\"numbersRead\":0}";
  }
  return out + "}";
}

}  // namespace

extern "C" {

// The calculate command: the four input texts in the order they are read. The answer holds the error
// that stopped it before anything was computed, or the table, the three chart lines and the messages
// the window shows after it (in the window's order: range errors, unconverged temperatures, the error
// that ended the sweep).
EMSCRIPTEN_KEEPALIVE const char* pnj_calculate(const char* ed, const char* nd, const char* ea,
                                               const char* na) {
  return Guarded([&]() -> const char* {
    const TRunReport report = CalculateCommand(Workspace(), {ed, nd, ea, na});
    if (report.error || report.modelProblem != TModelProblem::None) return Finish(ReportError(report));
    return Finish(ShownAnswer(report));
  });
}

// A family: the input (0 ΔEd1, 1 Nd1, 2 ΔEa1, 3 Na1) takes each value of a list or range text, the
// others keep the texts given, and each value is calculated as the calculate command would with it
// typed; an invalid text or a solver error ends the family where it would end one calculation. The
// answer names the problem with the values, or is that of the calculations made, with "value" the text
// the varied box shows afterwards (the last member's).
EMSCRIPTEN_KEEPALIVE const char* pnj_family(int input, const char* valuesText, const char* ed, const char* nd,
                                            const char* ea, const char* na) {
  return Guarded([&]() -> const char* {
    static constexpr const char* kProblems[] = {
        "None",         "EmptyList", "EmptyItem",       "NotANumber",
        "RangeForm",    "Reversed",  "StepNotPositive", "DecadeStartNotPositive",
        "TooManyValues"};
    const TFamilyValues values = FamilyValuesFromText(valuesText, kDecimalSymbol);
    if (values.problem != TFamilyProblem::None || input < 0 || input > 3) {
      std::string out = "{\"familyProblem\":{\"code\":";
      AppendJsonString(out, kProblems[static_cast<int>(values.problem)]);
      out += ",\"message\":";
      AppendJsonString(out, FamilyProblemText(values, TLanguage::Japanese));
      out += ",\"english\":";
      AppendJsonString(out, FamilyProblemText(values, TLanguage::English));
      out += ",\"text\":";
      AppendJsonString(out, values.text);
      return Finish(out + "}}");
    }
    const TFamily family{static_cast<std::size_t>(input), values.values};
    const TRunReport report = CalculateFamilyCommand(Workspace(), {ed, nd, ea, na}, family);
    if (report.calculations.empty()) return Finish(ReportError(report));
    const std::string value = report.calculations.back().first[family.input];
    std::string out = ShownAnswer(report);
    out.pop_back();
    out += ",\"value\":";
    AppendJsonString(out, value);
    if (report.error) {
      out += ",\"familyError\":";
      AppendError(out, *report.error);
    }
    return Finish(out + "}");
  });
}

// The model panel's choices: every material preset, {"key", "name"}, in the command line's order.
EMSCRIPTEN_KEEPALIVE const char* pnj_models() {
  std::string out = "[";
  for (const TModel& preset : ModelPresets()) {
    if (out.size() > 1) out += ',';
    out += "{\"key\":";
    AppendJsonString(out, preset.material.key);
    out += ",\"name\":";
    AppendJsonString(out, preset.material.name);
    out += ",\"short\":";
    AppendJsonString(out, MaterialName(preset.material));
    // The material's common dopants, the first donor and acceptor it lists, for the depth boxes.
    out += ",\"dopants\":[";
    const auto dopants = DopantPresets(preset.material.key);
    for (const bool donor : {true, false}) {
      const auto first = std::find_if(dopants.begin(), dopants.end(),
                                      [donor](const TDopantPreset& d) { return d.donor == donor; });
      if (first == dopants.end()) continue;
      if (out.back() != '[') out += ',';
      char depth[32];
      std::snprintf(depth, sizeof depth, "%g", first->depthMeV);
      out += std::string("{\"donor\":") + (donor ? "true" : "false") + ",\"element\":";
      AppendJsonString(out, first->element);
      out += ",\"depth\":";
      AppendJsonString(out, depth);
      out += '}';
    }
    // Every dopant the material lists, for the panel's dopant row.
    out += "],\"all\":[";
    for (const TDopantPreset& dopant : dopants) {
      if (out.back() != '[') out += ',';
      char depth[32];
      std::snprintf(depth, sizeof depth, "%g", dopant.depthMeV);
      out += std::string("{\"donor\":") + (dopant.donor ? "true" : "false") + ",\"element\":";
      AppendJsonString(out, dopant.element);
      out += ",\"depth\":";
      AppendJsonString(out, depth);
      out += '}';
    }
    out += "]}";
  }
  return Finish(out + "]");
}

// A material preset with the statistics chosen ("boltzmann", "fermi-dirac") for
// the calculations from now on; answers with how the pages name it (empty for the fixed model).
EMSCRIPTEN_KEEPALIVE const char* pnj_set_model(const char* material, const char* statistics) {
  std::optional<TModel> model = FindModelPreset(material);
  if (!model) model = DefaultModel();
  model->statistics = std::string_view(statistics) == StatisticsKey(TStatistics::FermiDirac)
                          ? TStatistics::FermiDirac
                          : TStatistics::Boltzmann;
  Workspace().SetModel(*model);
  std::string out = "{\"label\":";
  AppendJsonString(out, ModelLabel(*model));
  return Finish(out + "}");
}

// The clear command: every data cell one space; the charts keep their points.
EMSCRIPTEN_KEEPALIVE const char* pnj_clear() {
  ClearResultsCommand(Workspace());
  std::string out = "{";
  AppendCells(out);
  return Finish(out + "}");
}

// The table and the charts as they are, for a page that starts afresh.
EMSCRIPTEN_KEEPALIVE const char* pnj_state() {
  std::string out = "{";
  AppendCells(out);
  out += ',';
  AppendCharts(out);
  return Finish(out + "}");
}

// Whether the answers carry one curve per calculation (some chart draws them), and the state with them.
EMSCRIPTEN_KEEPALIVE const char* pnj_curves(int on) {
  State().curves = on != 0;
  return pnj_state();
}

}  // extern "C"
