#include "cli/transport_export.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/fit_checks_export.h"
#include "cli/fit_export.h"
#include "cli/json_export.h"
#include "cli/output_numbers.h"
#include "core/mobility_limits.h"
#include "lab/fit_outcome.h"
#include "lab/transport_columns.h"

namespace pnj {
namespace {

using TJson = nlohmann::ordered_json;

TJson FitNumber(double value) {
  return JsonNumber(FitDigits(value));
}

std::string Unit(TTransportParameter p) {
  const std::string unit = TransportParameterUnit(p);
  return unit.empty() ? unit : " " + unit;
}

}  // namespace

std::string TransportDataLine(const TTransportData& data, const TTransportReadOptions& read, TLanguage l) {
  int rho = 0, hall = 0;
  for (const TTransportPoint& p : data.points) rho += p.hasResistivity, hall += p.hasHall;
  const std::string count = std::to_string(data.points.size());
  std::string line = InLanguage(l, "# データ: " + data.source + "、" + count + " 点:",
                                "# data: " + data.source + ", " + count + " points:");
  if (data.resistiveKind != TResistiveColumn::None) {
    const std::string key = ResistiveColumnKey(data.resistiveKind);
    line += InLanguage(l, " rho（Ohm cm、" + key + " から）", " rho (Ohm cm, from " + key + ") ") +
            std::to_string(rho);
  }
  if (data.hallKind != THallColumn::None) {
    const std::string key = HallColumnKey(data.hallKind);
    line +=
        std::string(rho > 0 || data.resistiveKind != TResistiveColumn::None ? InLanguage(l, "、", ",") : "") +
        InLanguage(l,
                   (rho > 0 || data.resistiveKind != TResistiveColumn::None ? "" : " ") +
                       std::string("R_H（cm^3/C、") + key + " から）",
                   " R_H (cm^3/C, from " + key + ") ") +
        std::to_string(hall);
  }
  if (data.unit == TTemperatureUnit::Celsius)
    line += InLanguage(l, "; T は degC で読みました（+273.15 K）", "; T read in degC (+273.15 K)");
  if (data.resistiveKind == TResistiveColumn::SampleVoltage || data.hallKind == THallColumn::HallVoltage) {
    const TSampleGeometry& g = read.geometry;
    line += "; d " + ShortestText(g.thickness) + " m, w " + ShortestText(g.width) + " m, l " +
            ShortestText(g.length) + " m, I " + ShortestText(g.current) + " A, B " + ShortestText(g.field) +
            " T";
  }
  return line + "\n";
}

namespace {

// Where the reversal leans on the mobility's temperature laws beyond their source, as the page says it.
std::vector<std::string> ReversalMobilityNotes(const TTransportFitResult& fit,
                                               const std::optional<double>& reversal, TLanguage l) {
  const TMobilityLimits limits = MobilityReversalLimits(fit.fittedModel.material.mobility, reversal);
  std::vector<std::string> notes;
  if (limits.reversalOutside) {
    const std::string low = ShortestText(limits.reversalOutside->low);
    const std::string high = ShortestText(limits.reversalOutside->high);
    notes.push_back(
        InLanguage(l,
                   "符号反転は、移動度のモデルの温度則がフィットまたは測定された範囲 " + low + "〜" + high +
                       " K の外側にあります",
                   "the reversal lies outside " + low + " to " + high +
                       " K, where the mobility model's temperature laws were fitted or measured"));
  }
  if (limits.sourceGivesNoRange)
    notes.push_back(
        InLanguage(l, "移動度のモデルの温度則が成り立つ温度は確かめられていません",
                   "the temperatures the mobility model's temperature laws hold at are not established"));
  return notes;
}

}  // namespace

std::string TransportFitLines(const TTransportFitResult& fit, const std::optional<double>& reversal,
                              TLanguage l) {
  std::string text;
  if (fit.status == TTransportFitStatus::Undetermined) {
    std::string parameters;
    for (TTransportParameter p : fit.undetermined) parameters += std::string(" ") + TransportParameterName(p);
    return FitUndeterminedLine(parameters, TransportFitHint(fit, l), l) +
           FitCheckLines({}, fit.excludedLines, l);
  }
  if (fit.status != TTransportFitStatus::Fitted)
    return FitProblemLine(Outcome(fit.status), l) + FitCheckLines(fit.outliers, fit.excludedLines, l);
  text += InLanguage(l, "# フィット: chi2/dof ", "# fit: chi2/dof ") +
          PrintfText("%.4g", ReducedChiSquared(fit)) + InLanguage(l, "（自由度 ", " (dof ") +
          std::to_string(fit.degreesOfFreedom) + InLanguage(l, "）", ")");
  // How one quantity was weighted: by its uncertainties, or by one sigma from its scatter.
  const auto weighting = [l](int points, const char* name, bool weighted, double sigma, const char* unit) {
    const std::string count = std::to_string(points);
    const std::string scatter = PrintfText("%.3g", sigma) + unit;
    return weighted
               ? InLanguage(l, std::string("、") + name + " " + count + " 点を不確かさで重み付け",
                            ", " + count + " " + name + " weighted by their uncertainties")
               : InLanguage(l, std::string("、") + name + " " + count + " 点、ばらつきから sigma " + scatter,
                            ", " + count + " " + name + " with sigma " + scatter + " from the scatter");
  };
  if (fit.resistivityPoints > 0)
    text += weighting(fit.resistivityPoints, "ln rho", fit.resistivityWeighted, fit.lnResistivitySigma, "");
  if (fit.hallPoints > 0)
    text += weighting(fit.hallPoints, "R_H", fit.hallWeighted, fit.hallSigma, " cm^3/C");
  text += "\n";
  for (std::size_t j = 0; j < fit.parameters.size(); ++j) {
    text += std::string("# ") + TransportParameterName(fit.parameters[j]) + " = " +
            PrintfText("%.6g", fit.values[j]) + " ± " + PrintfText("%.2g", fit.uncertainties[j]) +
            Unit(fit.parameters[j]) + "\n";
  }
  if (fit.parameters.size() > 1) {
    text += InLanguage(l, "# 相関:", "# correlations:");
    for (TTransportParameter p : fit.parameters) text += std::string("\t") + TransportParameterName(p);
    text += "\n";
    for (std::size_t i = 0; i < fit.parameters.size(); ++i) {
      text += std::string("#   ") + TransportParameterName(fit.parameters[i]);
      for (std::size_t j = 0; j < fit.parameters.size(); ++j)
        text += "\t" + PrintfText("%+.3f", fit.correlations[i][j]);
      text += "\n";
    }
  }
  if (const std::string note = BandGapNote(fit, fit.fittedModel, l); !note.empty())
    text += "# " + note + "\n";
  if (reversal) {
    const std::string kelvin = PrintfText("%.1f", *reversal);
    const std::string celsius = PrintfText("%.1f", *reversal - kCelsiusZero);
    text += InLanguage(
                l, "# フィットしたモデルの R_H は " + kelvin + " K（" + celsius + " degC）で符号が変わります",
                "# R_H of the fitted model changes sign at " + kelvin + " K (" + celsius + " degC)") +
            "\n";
  }
  for (const std::string& note : ReversalMobilityNotes(fit, reversal, l)) text += "# " + note + "\n";
  return text + FitCheckLines(fit.outliers, fit.excludedLines, l);
}

std::string ConductivitySlopeLines(const TConductivitySlope& slope, double t1, double t2, TLanguage l) {
  const std::string range = SlopeRangeText(t1, t2, l);
  const std::string points = std::to_string(slope.points);
  switch (slope.status) {
    case TSlopeStatus::RangeEmpty:
      return InLanguage(l, "# 傾き: " + range + " に rho のある点がありません",
                        "# slope: no points with rho in " + range) +
             "\n";
    case TSlopeStatus::TooFewPoints:
      return InLanguage(
                 l, "# 傾き: " + range + " に rho のある点は " + points + " 個で、3 個より少なくなっています",
                 "# slope: " + points + " points with rho in " + range + ", fewer than 3") +
             "\n";
    case TSlopeStatus::Fitted:
      break;
  }
  std::string text = InLanguage(l, "# 傾き: " + range + "、" + points + " 点、",
                                "# slope: " + range + ", " + points + " points, ") +
                     "ln(sigma T^-3/2): E_A = " + PrintfText("%.5g", slope.activationEnergy * 1e3) + " ± " +
                     PrintfText("%.2g", slope.uncertainty * 1e3) + " meV " +
                     ConductivitySlopeMeaning(slope, l) + "\n";
  if (slope.estimate > 0)
    text += "# Eg(0) ≈ 2 (E_A + alpha kT) = " + PrintfText("%.5g", slope.estimate) + " ± " +
            PrintfText("%.2g", 2 * slope.uncertainty) + " eV\n";
  return text;
}

std::string TransportJson(const TTransportData& data, const TTransportFitResult* fit,
                          const std::optional<double>& reversal, const TConductivitySlope* slope, double t1,
                          double t2, const std::optional<TCalculation>& fitted, const TInputTexts& texts) {
  TJson root;
  TJson points = TJson::array();
  for (const TTransportPoint& p : data.points) {
    TJson point = {{"line", p.line}, {"T_K", JsonNumber(p.temperature)}};
    point["rho_ohm_cm"] = p.hasResistivity ? JsonNumber(p.resistivity) : TJson(nullptr);
    point["rho_uncertainty_ohm_cm"] =
        p.hasResistivity ? JsonNumber(p.resistivityUncertainty) : TJson(nullptr);
    point["R_H_cm3_per_C"] = p.hasHall ? JsonNumber(p.hallCoefficient) : TJson(nullptr);
    point["R_H_uncertainty_cm3_per_C"] = p.hasHall ? JsonNumber(p.hallUncertainty) : TJson(nullptr);
    points.push_back(point);
  }
  root["data"] = {{"file", data.source},
                  {"resistive_column", ResistiveColumnKey(data.resistiveKind)},
                  {"hall_column", HallColumnKey(data.hallKind)},
                  {"celsius", data.unit == TTemperatureUnit::Celsius},
                  {"points", points}};
  if (fit) {
    // The stable key, and its prose in the messages' language.
    TJson f = {{"status", Outcome(fit->status).key}, {"message", OutcomeText(Outcome(fit->status))}};
    TJson parameters = TJson::array();
    for (std::size_t j = 0; j < fit->parameters.size(); ++j) {
      TJson entry = {{"name", TransportParameterKey(fit->parameters[j])},
                     {"unit", TransportParameterUnit(fit->parameters[j])}};
      if (fit->status == TTransportFitStatus::Fitted) {
        entry["value"] = FitNumber(fit->values[j]);
        entry["uncertainty"] = FitNumber(fit->uncertainties[j]);
      }
      parameters.push_back(entry);
    }
    f["parameters"] = parameters;
    if (fit->status == TTransportFitStatus::Fitted) {
      TJson matrix = TJson::array();
      for (const auto& row : fit->correlations) {
        TJson r = TJson::array();
        for (double c : row) r.push_back(FitNumber(c));
        matrix.push_back(r);
      }
      f["correlations"] = matrix;
      f["chi2"] = FitNumber(fit->chiSquared);
      f["dof"] = fit->degreesOfFreedom;
      f["chi2_per_dof"] = FitNumber(ReducedChiSquared(*fit));
      f["rho_weighted"] = fit->resistivityWeighted;
      f["R_H_weighted"] = fit->hallWeighted;
      f["ln_rho_sigma"] = fit->resistivityWeighted ? TJson(nullptr) : FitNumber(fit->lnResistivitySigma);
      f["R_H_sigma_cm3_per_C"] = fit->hallWeighted ? TJson(nullptr) : FitNumber(fit->hallSigma);
      TJson residuals = TJson::array();
      for (std::size_t i = 0; i < fit->resistivityResiduals.size(); ++i)
        residuals.push_back({{"T_K", JsonNumber(data.points[fit->resistivityIndices[i]].temperature)},
                             {"ln_rho_residual", FitNumber(fit->resistivityResiduals[i])}});
      for (std::size_t i = 0; i < fit->hallResiduals.size(); ++i)
        residuals.push_back({{"T_K", JsonNumber(data.points[fit->hallIndices[i]].temperature)},
                             {"R_H_residual_cm3_per_C", FitNumber(fit->hallResiduals[i])}});
      f["residuals"] = residuals;
      f["sign_reversal_K"] = reversal ? FitNumber(*reversal) : TJson(nullptr);
      // Only when there are any: a fit whose reversal the notes leave alone reads as it always has.
      TJson notes = TJson::array();
      for (const std::string& note : ReversalMobilityNotes(*fit, reversal, MessageLanguage()))
        notes.push_back(note);
      if (!notes.empty()) f["sign_reversal_notes"] = notes;
    }
    f["rho_values_used"] = fit->resistivityPoints;
    f["R_H_values_used"] = fit->hallPoints;
    TJson open = TJson::array();
    for (TTransportParameter p : fit->undetermined) open.push_back(TransportParameterKey(p));
    f["undetermined"] = open;
    f["hint"] = TransportFitHint(*fit);
    std::vector<std::string> keys;
    for (TTransportParameter p : fit->parameters) keys.push_back(TransportParameterKey(p));
    AddFitChecksJson(f, fit->openNotes, keys, fit->outliers, fit->excludedLines);
    root["fit"] = f;
  } else {
    root["fit"] = nullptr;
  }
  if (slope) {
    root["slope"] = {{"T1_K", JsonNumber(std::min(t1, t2))},
                     {"T2_K", JsonNumber(std::max(t1, t2))},
                     {"points", slope->points},
                     {"status", Outcome(slope->status).key},
                     {"fitted", slope->status == TSlopeStatus::Fitted},
                     {"quantity", "ln(sigma T^-3/2)"},
                     {"intrinsic", slope->intrinsic},
                     {"intrinsic_ratio", FitNumber(slope->intrinsicRatio)},
                     {"activation_energy_eV", FitNumber(slope->activationEnergy)},
                     {"uncertainty_eV", FitNumber(slope->uncertainty)},
                     {"mobility_exponent", FitNumber(slope->mobilityExponent)},
                     {"mean_kT_eV", FitNumber(slope->meanKT)},
                     {"estimate_eV", FitNumber(slope->estimate)},
                     {"meaning", slope->status == TSlopeStatus::Fitted ? ConductivitySlopeMeaning(*slope)
                                                                       : std::string()}};
  } else {
    root["slope"] = nullptr;
  }
  root["calculations"] =
      fitted ? TJson::parse(CalculationsJson(*fitted, texts))["calculations"] : TJson::array();
  // A file name need not be UTF-8: its invalid bytes become U+FFFD rather than ending the run.
  return root.dump(2, ' ', false, TJson::error_handler_t::replace) + "\n";
}

}  // namespace pnj
