#include "cli/json_export.h"

#include <nlohmann/json.hpp>

#include "cli/mobility_notes.h"
#include "cli/output_numbers.h"
#include "core/input_fields.h"
#include "core/messages.h"
#include "core/model_fields.h"
#include "core/model_limits.h"
#include "core/regimes.h"
#include "core/result_fields.h"
#include "core/transport.h"

namespace pnj {

namespace {

using TJson = nlohmann::ordered_json;

TJson Input(double value, const std::string& text) {
  return {{"value", JsonNumber(value)}, {"text", text}};
}

TJson Model(const TModel& model) {
  const TMaterial& material = model.material;
  TJson object = {{"name", material.key}};
  // The material's numbers, then how they hold, then the model's own: each under its key.
  const auto numbers = [&](bool ofMaterial) {
    for (const TModelField& field : kModelFields)
      if (field.material == ofMaterial) object[field.key] = field.Value(model);
  };
  numbers(true);
  object["masses_at_300_K_vary_with_T"] = material.massTemperature == TMassTemperature::Silicon;
  object["statistics"] = StatisticsKey(model.statistics);
  numbers(false);
  object["doping_dependent_depths"] = model.dopingDependentDepths;
  object["donor_depth_lowering_eV_cm"] = material.donorDepthLowering;
  object["acceptor_depth_lowering_eV_cm"] = material.acceptorDepthLowering;
  return object;
}

TJson Boundary(const TBoundary& boundary) {
  switch (boundary.where) {
    case TBoundary::TWhere::BelowRange:
      return "below 10 K";
    case TBoundary::TWhere::AboveRange:
      return "above 1000 K";
    case TBoundary::TWhere::Inside:
      break;
  }
  return JsonNumber(boundary.temperature);
}

TJson Regimes(const TRegimes& regimes) {
  if (regimes.type == TCarrierType::Intrinsic) return {{"type", "intrinsic"}};
  return {{"type", regimes.type == TCarrierType::NType ? "n" : "p"},
          {"net_doping_cm-3", JsonNumber(regimes.netDoping)},
          {"freeze_out_end_K", Boundary(regimes.freezeOutEnd)},
          {"intrinsic_start_K", Boundary(regimes.intrinsicStart)},
          {"caption", RegimeCaption(regimes)}};
}

TJson Report(const TCalculation& calculation) {
  TJson unconverged = TJson::array();
  for (const double temperature : calculation.report.unconvergedTemperatures) {
    unconverged.push_back(JsonNumber(temperature));
  }
  TJson earlyStops = TJson::array();
  for (const double temperature : calculation.report.earlyStopTemperatures) {
    earlyStops.push_back(JsonNumber(temperature));
  }
  TJson endedBy = nullptr;
  if (calculation.endedBy) {
    endedBy = {{"code", ErrorCodeName(calculation.endedBy->code)},
               {"message", MessageText(*calculation.endedBy)}};
  }
  TJson degenerate = TJson::array();
  for (const TDegenerateRange& range : DegenerateRanges(calculation)) {
    degenerate.push_back({{"edge", range.edge == TBandEdge::Conduction ? "conduction" : "valence"},
                          {"first_T_K", JsonNumber(range.first)},
                          {"last_T_K", JsonNumber(range.last)}});
  }
  TJson mott = nullptr;
  if (MottDensity(calculation.model.material.key)) {
    const TMottCheck check = CheckMottDensity(calculation.input, calculation.model);
    mott = {{"donor_limit_cm-3", check.limit.donors},
            {"acceptor_limit_cm-3", check.limit.acceptors},
            {"donors_above", check.donorsAbove},
            {"acceptors_above", check.acceptorsAbove}};
  }
  return {{"range_errors", calculation.report.rangeErrors},
          {"unconverged_temperatures_K", std::move(unconverged)},
          {"early_stop_temperatures_K", std::move(earlyStops)},
          {"degenerate_ranges", std::move(degenerate)},
          {"mott_density", std::move(mott)},
          {"regimes", Regimes(FindRegimes(calculation))},
          {"ended_by", std::move(endedBy)}};
}

TJson Row(const TResultRow& row) {
  TJson json = {{"row", row.row}};
  for (const TResultField& field : kResultFields) json[field.key] = JsonNumber(field.value(row));
  json["converged"] = row.converged;
  return json;
}

TJson Carrier(const TCarrierMobility& c, TImpurityScattering scattering) {
  TJson carrier = {{"mobility_300K_cm2_per_Vs", c.lattice300},
                   {"exponent", c.latticeExponent},
                   {"min_300K_cm2_per_Vs", c.minimum300},
                   {"ref_density_cm-3", c.referenceDensity},
                   {"steepness", c.steepness},
                   {"conductivity_mass_ratio", c.conductivityMass}};
  // Only the scattering that reads it: the others' objects stay as they were.
  if (scattering == TImpurityScattering::CaugheyThomas)
    carrier["ref_density_exponent"] = c.referenceDensityExponent;
  return carrier;
}

TJson Mobility(const TMobilityModel& m) {
  return {{"impurity_scattering", ImpurityScatteringKey(m.impurityScattering)},
          {"electrons", Carrier(m.electrons, m.impurityScattering)},
          {"holes", Carrier(m.holes, m.impurityScattering)},
          {"relative_permittivity", m.relativePermittivity},
          {"hall_factor", m.hallFactor}};
}

// The transport columns of one row, under the CSV's names.
void AddTransport(TJson& row, const TTransport& t) {
  row["sigma_S_per_cm"] = JsonNumber(t.conductivity);
  row["rho_ohm_cm"] = JsonNumber(t.resistivity);
  row["R_H_cm3_per_C"] = JsonNumber(t.hallCoefficient);
  row["mu_Hall_cm2_per_Vs"] = JsonNumber(t.hallMobility);
  row["mu_n_cm2_per_Vs"] = JsonNumber(t.electronMobility);
  row["mu_p_cm2_per_Vs"] = JsonNumber(t.holeMobility);
}

TJson CalculationObject(const TCalculation& calculation, const TInputTexts& texts, bool transport) {
  TJson rows = TJson::array();
  for (const TResultRow& row : calculation.rows) rows.push_back(Row(row));
  if (transport) {
    const std::vector<TTransport> values = ComputeTransport(calculation);
    for (std::size_t k = 0; k < values.size(); ++k) AddTransport(rows[k], values[k]);
  }
  TJson inputs = TJson::object();
  for (std::size_t k = 0; k < kInputFields.size(); ++k) {
    inputs[kInputFields[k].jsonKey] = Input(calculation.input.*kInputFields[k].value, texts[k]);
  }
  TJson object = {{"inputs", std::move(inputs)},
                  {"model", Model(calculation.model)},
                  {"report", Report(calculation)},
                  {"rows", std::move(rows)}};
  if (transport) {
    object["model"]["mobility"] = Mobility(calculation.model.material.mobility);
    const std::optional<double> reversal = HallSignReversal(calculation);
    object["report"]["hall_sign_reversal_K"] = reversal ? TJson(*reversal) : TJson(nullptr);
    if (const std::vector<std::string> notes = MobilityLimitLines(calculation); !notes.empty())
      object["report"]["mobility_notes"] = notes;
  }
  return object;
}

}  // namespace

std::string CalculationsJson(const TCalculation& calculation, const TInputTexts& texts, bool transport) {
  return CalculationsJson(std::vector<TCalculation>{calculation}, std::vector<TInputTexts>{texts}, transport);
}

std::string CalculationsJson(const std::vector<TCalculation>& calculations,
                             const std::vector<TInputTexts>& texts, bool transport) {
  TJson objects = TJson::array();
  for (std::size_t k = 0; k < calculations.size(); ++k) {
    objects.push_back(CalculationObject(calculations[k], texts[k], transport));
  }
  const TJson document = {{"calculations", std::move(objects)}};
  // A text that is not UTF-8 never parses as a number; replacing keeps the dump from throwing all the same.
  return document.dump(2, ' ', false, TJson::error_handler_t::replace) + "\n";
}

}  // namespace pnj
