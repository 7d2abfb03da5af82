#include "results/report_content.h"

#include <optional>

#include "core/number_text.h"

namespace pnj {
namespace {

using C = TMaterialConstants;

struct TOrigin {
  TValueOrigin origin;
  std::string source;
};

// A number equal to the preset's is the preset's; any other was typed.
TOrigin OriginOf(double value, const std::optional<double>& presetValue, bool isDefault, const char* source) {
  if (!presetValue || value != *presetValue) return {TValueOrigin::Typed, ""};
  if (isDefault) return {TValueOrigin::FixedModel, ""};
  return {TValueOrigin::Preset, source};
}

}  // namespace

std::array<std::string, 4> ReportInputLines(const TInputTexts& texts) {
  return {"ΔEd1=Ec-Ed1= " + texts[0] + " [meV]", "Nd1= " + texts[1] + " [cm^-3]",
          "ΔEa1=Ea1-Ev= " + texts[2] + " [meV]", "Na1= " + texts[3] + " [cm^-3]"};
}

std::vector<TModelValue> ReportModelValues(const TModel& model, char decimalSymbol) {
  const std::optional<TModel> preset = FindModelPreset(model.material.key);
  const bool isDefault = preset && preset->material.key == DefaultModel().material.key;
  const TMaterial& m = model.material;
  const auto number = [decimalSymbol](double x) { return FormatCellNumber(x, decimalSymbol); };
  const auto presetOf = [&preset](auto member) -> std::optional<double> {
    if (!preset) return std::nullopt;
    return member(*preset);
  };
  // The material's own sources, from the materials table beside its numbers (core/model.h); none for a
  // material the program does not know.
  const TMaterialSources sources = MaterialSources(m.key);
  const char* massSource = sources.masses;
  std::vector<TModelValue> values;
  const auto add = [&](TModelQuantity quantity, const char* symbol, double value, const char* unit,
                       std::optional<double> presetValue, const char* source) {
    const TOrigin origin = OriginOf(value, presetValue, isDefault, source);
    values.push_back({quantity, symbol, number(value), unit, origin.origin, origin.source});
  };
  add(TModelQuantity::BandGapAtZero, "Eg(0)", m.bandGapAtZero, "eV",
      presetOf([](const TModel& p) { return p.material.bandGapAtZero; }), sources.varshni);
  add(TModelQuantity::VarshniAlpha, "α", m.varshniAlpha, "eV/K",
      presetOf([](const TModel& p) { return p.material.varshniAlpha; }), sources.varshni);
  add(TModelQuantity::VarshniBeta, "β", m.varshniBeta, "K",
      presetOf([](const TModel& p) { return p.material.varshniBeta; }), sources.varshni);
  add(TModelQuantity::ElectronMass, "m_de/m0", m.electronMassRatio, "",
      presetOf([](const TModel& p) { return p.material.electronMassRatio; }), massSource);
  add(TModelQuantity::HoleMass, "m_dh/m0", m.holeMassRatio, "",
      presetOf([](const TModel& p) { return p.material.holeMassRatio; }), massSource);
  // Every preset calculates with Boltzmann statistics; Fermi-Dirac is always a choice made.
  TValueOrigin statistics = TValueOrigin::Typed;
  if (model.statistics == TStatistics::Boltzmann && preset)
    statistics = isDefault ? TValueOrigin::FixedModel : TValueOrigin::Preset;
  values.push_back({TModelQuantity::Statistics, "", "", "", statistics, ""});
  add(TModelQuantity::DonorDegeneracy, "g_d", model.donorDegeneracy, "",
      presetOf([](const TModel& p) { return p.donorDegeneracy; }), sources.degeneracy);
  add(TModelQuantity::AcceptorDegeneracy, "g_a", model.acceptorDegeneracy, "",
      presetOf([](const TModel& p) { return p.acceptorDegeneracy; }), sources.degeneracy);
  // Silicon's masses follow T; the others are constant.
  const bool massesPreset = preset && m.massTemperature == preset->material.massTemperature;
  values.push_back(
      {TModelQuantity::MassTemperature, "m(T)", "", "",
       massesPreset ? (isDefault ? TValueOrigin::FixedModel : TValueOrigin::Preset) : TValueOrigin::Typed,
       massesPreset && !isDefault && m.massTemperature == TMassTemperature::Silicon ? massSource : ""});
  if (model.dopingDependentDepths) {
    const char* lowering = sources.depthLowering;
    add(TModelQuantity::DonorDepthLowering, "α_d", m.donorDepthLowering, "eV cm",
        presetOf([](const TModel& p) { return p.material.donorDepthLowering; }), lowering);
    add(TModelQuantity::AcceptorDepthLowering, "α_a", m.acceptorDepthLowering, "eV cm",
        presetOf([](const TModel& p) { return p.material.acceptorDepthLowering; }), lowering);
  }
  // The two constants are the program's in every model.
  values.push_back(
      {TModelQuantity::Boltzmann, "k", number(C::kBoltzmann), "eV/K", TValueOrigin::FixedModel, ""});
  values.push_back({TModelQuantity::DensityOfStatesPrefactor, "Nc,v/(m T)^(3/2)",
                    number(C::kDensityOfStatesPrefactor), "cm^-3 K^-3/2", TValueOrigin::FixedModel, ""});
  return values;
}

TReportRow ReportTableHeader() {
  TReportRow header;
  std::size_t column = 0;
  for (const TResultField& field : kResultFields)
    if (field.reportHeading != nullptr) header[column++] = field.reportHeading;
  return header;
}

std::vector<TReportRow> ReportTableRows(const TCalculation& calculation, char decimalSymbol) {
  std::vector<TReportRow> rows;
  rows.reserve(calculation.rows.size());
  for (const TResultRow& r : calculation.rows) {
    TReportRow row;
    std::size_t column = 0;
    for (const TResultField& field : kResultFields)
      if (field.reportHeading != nullptr) row[column++] = FormatCellNumber(field.value(r), decimalSymbol);
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace pnj
