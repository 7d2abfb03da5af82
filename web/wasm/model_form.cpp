// The page's model panel, as the desktop's: every number of the model by its row, the statistics, the
// doping-dependent depths and the impurity scattering with its numbers; the texts of a preset's rows, and
// the model the rows make or the row at fault with why, in both languages.
#include <emscripten/emscripten.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/error_messages.h"
#include "core/messages.h"
#include "core/mobility.h"
#include "core/model.h"
#include "core/model_fields.h"
#include "core/number_text.h"
#include "web/wasm/json_text.h"
#include "web/wasm/window_state.h"

using namespace pnj;
using namespace pnj::web;

namespace {

// Which scattering reads a row: the panel's own rows are read by every one.
enum class TUsedBy { All, Arora, ConwellWeisskopf };

struct TPanelRow {
  const char* key;  // the page's name of the row: the workspace file's key where the model has one
  const char* japanese;
  const char* english;
  TUsedBy usedBy;
  double& (*value)(TModel&);
};

template <std::size_t Index>
double& ModelField(TModel& model) {
  return kModelFields[Index].field(model);
}

// In the desktop panel's order: the form, then the rows behind "不純物散乱の詳細…".
const TPanelRow kRows[] = {
    {"Eg0_eV", "Eg(0) [eV]", "Eg(0) [eV]", TUsedBy::All, ModelField<kBandGapField>},
    {"varshni_alpha_eV_per_K", "α [eV/K]", "α [eV/K]", TUsedBy::All, ModelField<kVarshniAlphaField>},
    {"varshni_beta_K", "β [K]", "β [K]", TUsedBy::All, ModelField<kVarshniBetaField>},
    {"electron_mass_ratio", "m_e / m0", "m_e / m0", TUsedBy::All, ModelField<kElectronMassField>},
    {"hole_mass_ratio", "m_h / m0", "m_h / m0", TUsedBy::All, ModelField<kHoleMassField>},
    {"donor_degeneracy", "g_d", "g_d", TUsedBy::All, ModelField<kDonorDegeneracyField>},
    {"acceptor_degeneracy", "g_a", "g_a", TUsedBy::All, ModelField<kAcceptorDegeneracyField>},
    {"electron_mobility", "μn(300 K) [cm²/Vs]", "μn(300 K) [cm²/Vs]", TUsedBy::All,
     [](TModel& m) -> double& { return m.material.mobility.electrons.lattice300; }},
    {"electron_exponent", "αn (μ ∝ T^-α)", "αn (μ ∝ T^-α)", TUsedBy::All,
     [](TModel& m) -> double& { return m.material.mobility.electrons.latticeExponent; }},
    {"hole_mobility", "μp(300 K) [cm²/Vs]", "μp(300 K) [cm²/Vs]", TUsedBy::All,
     [](TModel& m) -> double& { return m.material.mobility.holes.lattice300; }},
    {"hole_exponent", "αp", "αp", TUsedBy::All,
     [](TModel& m) -> double& { return m.material.mobility.holes.latticeExponent; }},
    {"hall_factor", "r_H", "r_H", TUsedBy::All,
     [](TModel& m) -> double& { return m.material.mobility.hallFactor; }},
    {"electron_minimum", "μn,min(300 K) [cm²/Vs]", "μn,min(300 K) [cm²/Vs]", TUsedBy::Arora,
     [](TModel& m) -> double& { return m.material.mobility.electrons.minimum300; }},
    {"hole_minimum", "μp,min(300 K) [cm²/Vs]", "μp,min(300 K) [cm²/Vs]", TUsedBy::Arora,
     [](TModel& m) -> double& { return m.material.mobility.holes.minimum300; }},
    {"electron_reference", "Nref,n(300 K) [cm⁻³]", "Nref,n(300 K) [cm⁻³]", TUsedBy::Arora,
     [](TModel& m) -> double& { return m.material.mobility.electrons.referenceDensity; }},
    {"hole_reference", "Nref,p(300 K) [cm⁻³]", "Nref,p(300 K) [cm⁻³]", TUsedBy::Arora,
     [](TModel& m) -> double& { return m.material.mobility.holes.referenceDensity; }},
    {"electron_steepness", "a_n(300 K)", "a_n(300 K)", TUsedBy::Arora,
     [](TModel& m) -> double& { return m.material.mobility.electrons.steepness; }},
    {"hole_steepness", "a_p(300 K)", "a_p(300 K)", TUsedBy::Arora,
     [](TModel& m) -> double& { return m.material.mobility.holes.steepness; }},
    {"electron_conductivity_mass", "伝導度質量 m_n / m0", "Conductivity mass m_n / m0",
     TUsedBy::ConwellWeisskopf,
     [](TModel& m) -> double& { return m.material.mobility.electrons.conductivityMass; }},
    {"hole_conductivity_mass", "伝導度質量 m_p / m0", "Conductivity mass m_p / m0", TUsedBy::ConwellWeisskopf,
     [](TModel& m) -> double& { return m.material.mobility.holes.conductivityMass; }},
    {"relative_permittivity", "εr", "εr", TUsedBy::ConwellWeisskopf,
     [](TModel& m) -> double& { return m.material.mobility.relativePermittivity; }},
};

// Caughey–Thomas reads the rows Arora reads.
bool Uses(TImpurityScattering scattering, TUsedBy usedBy) {
  if (usedBy == TUsedBy::All) return true;
  if (usedBy == TUsedBy::ConwellWeisskopf) return scattering == TImpurityScattering::ConwellWeisskopf;
  return scattering != TImpurityScattering::ConwellWeisskopf;
}

const char* UsedByKey(TUsedBy usedBy) {
  return usedBy == TUsedBy::All ? "all" : usedBy == TUsedBy::Arora ? "arora" : "conwell-weisskopf";
}

// As the desktop's panel fills its rows: up to 15 significant digits.
std::string FieldText(double value) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.15g", value);
  return buffer;
}

// A number as Qt's arg(double) puts it in a message: six significant digits.
std::string MessageNumber(double value) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%g", value);
  return buffer;
}

const TPanelRow& Row(const char* key) {
  return *std::find_if(std::begin(kRows), std::end(kRows),
                       [key](const TPanelRow& r) { return std::string(r.key) == key; });
}

std::string Replace(std::string text, const std::string& mark, const std::string& by) {
  const std::size_t at = text.find(mark);
  return at == std::string::npos ? text : text.replace(at, mark.size(), by);
}

void AppendTexts(std::string& out, const std::string& japanese, const std::string& english) {
  out += "{\"ja\":";
  AppendJsonString(out, japanese);
  out += ",\"en\":";
  AppendJsonString(out, english);
  out += '}';
}

// The row at fault and why: {"field", "problem": {"ja", "en"}, "section": whether it is behind the
// details}.
const char* Problem(const char* key, const std::string& japanese, const std::string& english) {
  std::string out = "{\"field\":";
  AppendJsonString(out, key);
  out +=
      std::string(",\"section\":") + (Row(key).usedBy != TUsedBy::All ? "true" : "false") + ",\"problem\":";
  AppendTexts(out, japanese, english);
  return Finish(out + "}");
}

}  // namespace

extern "C" {

// The panel's rows, [{"key", "caption": {"ja", "en"}, "usedBy": "all" | "arora" | "conwell-weisskopf"}],
// and for each preset and the model in use the texts that fill them:
// {"rows": [...], "presets": {key: fill}, "current": fill}, fill = {"material", "fields": {key: text},
// "statistics", "depthLowering", "scattering"}.
EMSCRIPTEN_KEEPALIVE const char* pnj_model_rows() {
  return Guarded([&]() -> const char* {
    std::string out = "{\"rows\":[";
    for (const TPanelRow& row : kRows) {
      if (out.back() != '[') out += ',';
      out += "{\"key\":";
      AppendJsonString(out, row.key);
      out += ",\"caption\":";
      AppendTexts(out, row.japanese, row.english);
      out += ",\"usedBy\":";
      AppendJsonString(out, UsedByKey(row.usedBy));
      out += '}';
    }
    const auto fill = [&out](TModel model) {
      out += "{\"material\":";
      AppendJsonString(out, model.material.key);
      out += ",\"fields\":{";
      for (const TPanelRow& row : kRows) {
        if (out.back() != '{') out += ',';
        AppendJsonString(out, row.key);
        out += ':';
        AppendJsonString(out, FieldText(row.value(model)));
      }
      out += "},\"statistics\":";
      AppendJsonString(out, StatisticsKey(model.statistics));
      out += std::string(",\"depthLowering\":") + (model.dopingDependentDepths ? "true" : "false") +
             ",\"scattering\":";
      AppendJsonString(out, ImpurityScatteringKey(model.material.mobility.impurityScattering));
      out += '}';
    };
    out += "],\"presets\":{";
    for (const TModel& preset : ModelPresets()) {
      if (out.back() != '{') out += ',';
      AppendJsonString(out, preset.material.key);
      out += ':';
      fill(preset);
    }
    out += "},\"current\":";
    fill(Workspace().Model());
    return Finish(out + "}");
  });
}

// The panel's rows read into a model, checked as the desktop's panel checks them, in its order; a valid
// model becomes the one every calculation uses from now on, answered with how the pages name it
// ({"label"}); otherwise the answer names the row at fault and why, and nothing changes. request:
// {"material", "fields": {key: text}, "statistics", "depthLowering", "scattering", "lastEdited": key}.
EMSCRIPTEN_KEEPALIVE const char* pnj_apply_model(const char* request) {
  return Guarded([&]() -> const char* {
    const nlohmann::json form = nlohmann::json::parse(request);
    const std::string material = form.value("material", "default");
    const std::optional<TModel> preset = FindModelPreset(material);
    TModel model = preset.value_or(DefaultModel());
    TMobilityModel& mobility = model.material.mobility;
    mobility.impurityScattering =
        FindImpurityScattering(form.value("scattering", "arora")).value_or(TImpurityScattering::Arora);
    const nlohmann::json& fields = form.at("fields");
    // The section's rows first, hidden ones too (they keep the other scattering's numbers), then the form's.
    for (const bool section : {true, false}) {
      for (const TPanelRow& row : kRows) {
        if ((row.usedBy != TUsedBy::All) != section) continue;
        const TNumberRead read = TryParseNumberText(fields.value(row.key, ""), kDecimalSymbol);
        if (read.error) {
          std::string out = "{\"field\":";
          AppendJsonString(out, row.key);
          out += std::string(",\"section\":") + (section ? "true" : "false") + ",\"caption\":";
          AppendTexts(out, row.japanese, row.english);
          out += ",\"error\":";
          AppendError(out, *read.error);
          return Finish(out + "}");
        }
        row.value(model) = read.value;
      }
    }
    model.statistics = form.value("statistics", "boltzmann") == StatisticsKey(TStatistics::FermiDirac)
                           ? TStatistics::FermiDirac
                           : TStatistics::Boltzmann;
    model.dopingDependentDepths = form.value("depthLowering", false);
    const TMaterial& m = model.material;
    if (const TModelProblem problem = CheckModel(model); problem != TModelProblem::None) {
      const auto bad = [](double v) { return !(v > 0); };
      const char* field = "Eg0_eV";
      if (problem == TModelProblem::DegeneracyNotPositive)
        field = bad(model.donorDegeneracy) ? "donor_degeneracy" : "acceptor_degeneracy";
      else if (problem == TModelProblem::MassNotPositive)
        field = bad(m.electronMassRatio) ? "electron_mass_ratio" : "hole_mass_ratio";
      else if (problem == TModelProblem::VarshniOutOfRange)
        field = m.varshniAlpha < 0 ? "varshni_alpha_eV_per_K" : "varshni_beta_K";
      return Problem(field, ModelProblemText(problem, TLanguage::Japanese),
                     ModelProblemText(problem, TLanguage::English));
    }
    // The section's rows the scattering reads must hold positive numbers; Caughey–Thomas may have μmin = 0.
    for (const TPanelRow& row : kRows) {
      if (row.usedBy == TUsedBy::All || !Uses(mobility.impurityScattering, row.usedBy)) continue;
      const double value = row.value(model);
      if (std::isfinite(value) && value > 0) continue;
      const std::string key = row.key;
      if (mobility.impurityScattering == TImpurityScattering::CaugheyThomas && value == 0 &&
          (key == "electron_minimum" || key == "hole_minimum"))
        continue;
      return Problem(row.key, std::string(row.japanese) + " は正の数にしてください",
                     std::string(row.english) + " must be a positive number");
    }
    // μmin not below μ(300 K): the box just typed in is the one to mend.
    const std::string lastEdited = form.value("lastEdited", "");
    if (mobility.impurityScattering != TImpurityScattering::ConwellWeisskopf) {
      for (const auto& [key, carrier] :
           {std::pair{"electron_minimum", &mobility.electrons}, std::pair{"hole_minimum", &mobility.holes}}) {
        if (lastEdited != key || carrier->minimum300 < carrier->lattice300) continue;
        const std::string caption = Row(key).japanese;
        const std::string mu = MessageNumber(carrier->lattice300);
        return Problem(key, caption + " は μ(300 K) の " + mu + " cm²/Vs より小さくしてください",
                       caption + " must be below μ(300 K), " + mu + " cm²/Vs");
      }
    }
    if (!IsValidMobilityModel(mobility)) {
      const std::string low = MessageNumber(mobility.electrons.minimum300),
                        high = MessageNumber(mobility.holes.minimum300);
      const auto valid = [&](const TCarrierMobility& carrier) {
        return IsValidMobilityModel(
            TMobilityModel{mobility.impurityScattering, carrier, carrier, mobility.relativePermittivity, 1});
      };
      const char* field = "hall_factor";
      if (!valid(mobility.electrons))
        field = std::isfinite(mobility.electrons.latticeExponent) ? "electron_mobility" : "electron_exponent";
      else if (!valid(mobility.holes))
        field = std::isfinite(mobility.holes.latticeExponent) ? "hole_mobility" : "hole_exponent";
      return Problem(field,
                     Replace(Replace("移動度と r_H は正の数、指数は有限の数にしてください (Arora "
                                     "のモデルでは μ が最小移動度 %1 / %2 cm²/Vs より大きいこと)",
                                     "%1", low),
                             "%2", high),
                     Replace(Replace("Mobilities and r_H must be positive and the exponents finite (in the "
                                     "Arora model each μ above its lowest mobility, %1 / %2 cm²/Vs)",
                                     "%1", low),
                             "%2", high));
    }
    // Numbers changed from the preset's make a material of the user's own.
    if (preset && model.material != preset->material) {
      model.material.key = "custom";
      model.material.name = "ユーザー定義";
    }
    Workspace().SetModel(model);
    std::string out = "{\"label\":";
    AppendTexts(out, ModelLabel(model, TLanguage::Japanese), ModelLabel(model, TLanguage::English));
    return Finish(out + "}");
  });
}

}  // extern "C"
