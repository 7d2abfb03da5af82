#include "cli/fit_export.h"

#include <nlohmann/json.hpp>

#include "cli/fit_checks_export.h"
#include "cli/json_export.h"
#include "cli/output_numbers.h"
#include "lab/fit_outcome.h"

namespace pnj {
namespace {

using TJson = nlohmann::ordered_json;

const char* Unit(TFitParameter p) {
  switch (p) {
    case TFitParameter::DonorDepth:
    case TFitParameter::AcceptorDepth:
      return " meV";
    case TFitParameter::DonorDensity:
    case TFitParameter::AcceptorDensity:
      return " cm^-3";
    case TFitParameter::HallFactor:
      return "";
  }
  return "";
}

const char* RegimeKey(TSlopeRegime regime) {
  switch (regime) {
    case TSlopeRegime::UncompensatedFreezeOut:
      return "uncompensated freeze-out";
    case TSlopeRegime::CompensatedFreezeOut:
      return "compensated freeze-out";
    case TSlopeRegime::Intrinsic:
      return "intrinsic";
    case TSlopeRegime::Saturation:
      return "saturation";
    case TSlopeRegime::Mixed:
      return "mixed";
  }
  return "";
}

}  // namespace

std::string SlopeRangeText(double t1, double t2, TLanguage l) {
  return ShortestText(std::min(t1, t2)) + InLanguage(l, "〜", " to ") + ShortestText(std::max(t1, t2)) + " K";
}

std::string DataLine(const TMeasuredData& data, TLanguage l) {
  const std::string count = std::to_string(data.points.size());
  std::string quantity;
  if (data.quantity == TMeasuredQuantity::HallCoefficient) {
    const bool electrons = data.carrier == TMeasuredCarrier::Electrons;
    quantity = InLanguage(l, std::string("R_H（") + (electrons ? "電子" : "正孔") + "）、r_H ",
                          std::string("R_H (") + (electrons ? "electrons" : "holes") + "), r_H ") +
               ShortestText(data.hallFactor);
  } else {
    quantity = MeasuredQuantityKey(data.quantity);
  }
  return InLanguage(l, "# データ: " + data.source + "、" + count + " 点の " + quantity,
                    "# data: " + data.source + ", " + count + " points of " + quantity) +
         "\n";
}

std::string WithReading(const std::string& dataLine, const TDataReading& reading, TLanguage l) {
  std::string text = dataLine.substr(0, dataLine.size() - 1) + ReadingSummary(reading, l) + "\n";
  for (const TSkippedCell& skipped : reading.skipped) text += "# " + SkippedCellMessage(skipped, l) + "\n";
  return text;
}

std::string FitLines(const TFitResult& fit, const TMeasuredData& data, TLanguage l) {
  std::string text;
  if (fit.status == TFitStatus::Undetermined) {
    std::string parameters;
    for (TFitParameter p : fit.undetermined) parameters += std::string(" ") + FitParameterName(p);
    // The hint names the far-off points already.
    return FitUndeterminedLine(parameters, FitHint(fit, data, l), l) +
           FitCheckLines({}, fit.excludedLines, l);
  }
  if (fit.status != TFitStatus::Fitted)
    return FitProblemLine(Outcome(fit.status), l) + FitCheckLines(fit.outliers, fit.excludedLines, l);
  const std::string used = std::to_string(fit.pointsUsed);
  const std::string sigma = PrintfText("%.3g", ScatterSigma(fit));
  const std::string chi2 = PrintfText("%.4g", ReportedReducedChiSquared(fit));
  const std::string dof = std::to_string(fit.degreesOfFreedom);
  text += InLanguage(l,
                     "# フィット: 使った点 " + used + "、" +
                         (fit.weighted ? "不確かさで重み付け" : "ばらつきから ln n の sigma " + sigma) +
                         "、chi2/dof " + chi2 + "（自由度 " + dof + "）",
                     "# fit: " + used + " points used, " +
                         (fit.weighted ? "weighted by their uncertainties"
                                       : "ln n with sigma " + sigma + " from the scatter") +
                         ", chi2/dof " + chi2 + " (dof " + dof + ")") +
          "\n";
  for (std::size_t j = 0; j < fit.parameters.size(); ++j) {
    text += std::string("# ") + FitParameterName(fit.parameters[j]) + " = " +
            PrintfText("%.6g", fit.values[j]) + " ± " + PrintfText("%.2g", fit.uncertainties[j]) +
            Unit(fit.parameters[j]) + "\n";
  }
  if (fit.parameters.size() > 1) {
    text += InLanguage(l, "# 相関:", "# correlations:");
    for (TFitParameter p : fit.parameters) text += std::string("\t") + FitParameterName(p);
    text += "\n";
    for (std::size_t i = 0; i < fit.parameters.size(); ++i) {
      text += std::string("#   ") + FitParameterName(fit.parameters[i]);
      for (std::size_t j = 0; j < fit.parameters.size(); ++j)
        text += "\t" + PrintfText("%+.3f", fit.correlations[i][j]);
      text += "\n";
    }
  }
  return text + FitCheckLines(fit.outliers, fit.excludedLines, l);
}

std::string SlopeLines(const TSlopeResult& slope, const TMeasuredData& data, double t1, double t2,
                       TLanguage l) {
  const std::string range = SlopeRangeText(t1, t2, l);
  const std::string points = std::to_string(slope.points);
  switch (slope.status) {
    case TSlopeStatus::RangeEmpty:
      return InLanguage(l, "# 傾き: " + range + " に点がありません", "# slope: no points in " + range) + "\n";
    case TSlopeStatus::TooFewPoints:
      return InLanguage(l, "# 傾き: " + range + " の点は " + points + " 個で、3 個より少なくなっています",
                        "# slope: " + points + " points in " + range + ", fewer than 3") +
             "\n";
    case TSlopeStatus::Fitted:
      break;
  }
  std::string text = InLanguage(l, "# 傾き: " + range + "、" + points + " 点、",
                                "# slope: " + range + ", " + points + " points, ") +
                     "ln(n T^-" + (slope.exponent == 0.75 ? "3/4" : "3/2") +
                     "): E_A = " + PrintfText("%.5g", slope.activationEnergy * 1e3) + " ± " +
                     PrintfText("%.2g", slope.uncertainty * 1e3) + " meV " +
                     SlopeMeaning(slope.regime, data.carrier, l) + "\n";
  if (slope.estimate > 0) {
    const double factor = slope.estimate / slope.activationEnergy;
    const bool gap = slope.regime == TSlopeRegime::Intrinsic;
    const char* name = gap ? "Eg(0)" : data.carrier == TMeasuredCarrier::Electrons ? "ΔEd1" : "ΔEa1";
    text += std::string("# ") + name + " ≈ " + PrintfText("%.5g", slope.estimate * (gap ? 1 : 1e3)) + " ± " +
            PrintfText("%.2g", factor * slope.uncertainty * (gap ? 1 : 1e3)) + (gap ? " eV" : " meV") + "\n";
  }
  return text;
}

std::string MeasuredJson(const TMeasuredData& data, const TFitResult* fit, const TSlopeResult* slope,
                         double t1, double t2, const std::optional<TCalculation>& fitted,
                         const TInputTexts& texts) {
  TJson root;
  TJson points = TJson::array();
  for (const TMeasuredPoint& p : data.points)
    points.push_back({{"line", p.line},
                      {"T_K", JsonNumber(p.temperature)},
                      {"density_cm-3", JsonNumber(p.density)},
                      {"uncertainty_cm-3", JsonNumber(p.uncertainty)}});
  root["data"] = {{"file", data.source},
                  {"column", MeasuredQuantityKey(data.quantity)},
                  {"carrier", data.carrier == TMeasuredCarrier::Electrons ? "electrons" : "holes"},
                  {"hall_factor", JsonNumber(data.hallFactor)},
                  {"points", points}};
  if (fit) {
    // The stable key, and its prose in the messages' language.
    TJson f = {{"status", Outcome(fit->status).key}, {"message", OutcomeText(Outcome(fit->status))}};
    TJson parameters = TJson::array();
    for (std::size_t j = 0; j < fit->parameters.size(); ++j) {
      TJson entry = {{"name", FitParameterKey(fit->parameters[j])}};
      if (fit->status == TFitStatus::Fitted) {
        entry["value"] = JsonNumber(fit->values[j]);
        entry["uncertainty"] = JsonNumber(fit->uncertainties[j]);
      }
      parameters.push_back(entry);
    }
    f["parameters"] = parameters;
    if (fit->status == TFitStatus::Fitted) {
      TJson matrix = TJson::array();
      for (const auto& row : fit->correlations) {
        TJson r = TJson::array();
        for (double c : row) r.push_back(JsonNumber(c));
        matrix.push_back(r);
      }
      f["correlations"] = matrix;
      f["chi2"] = JsonNumber(ReportedChiSquared(*fit));
      f["dof"] = fit->degreesOfFreedom;
      f["chi2_per_dof"] = JsonNumber(ReportedReducedChiSquared(*fit));
      f["weighted"] = fit->weighted;
      if (!fit->weighted) f["ln_n_sigma"] = JsonNumber(ScatterSigma(*fit));
      f["hall_factor"] = JsonNumber(fit->hallFactor);
      TJson residuals = TJson::array();
      for (std::size_t i = 0; i < fit->residuals.size(); ++i)
        residuals.push_back({{"T_K", JsonNumber(data.points[fit->usedPoints[i]].temperature)},
                             {"ln_residual", JsonNumber(fit->residuals[i])}});
      f["residuals"] = residuals;
    }
    f["points_used"] = fit->pointsUsed;
    TJson open = TJson::array();
    for (TFitParameter p : fit->undetermined) open.push_back(FitParameterKey(p));
    f["undetermined"] = open;
    f["hint"] = FitHint(*fit, data);
    std::vector<std::string> keys;
    for (TFitParameter p : fit->parameters) keys.push_back(FitParameterKey(p));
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
                     {"regime", RegimeKey(slope->regime)},
                     {"exponent", JsonNumber(slope->exponent)},
                     {"activation_energy_eV", JsonNumber(slope->activationEnergy)},
                     {"uncertainty_eV", JsonNumber(slope->uncertainty)},
                     {"estimate_eV", JsonNumber(slope->estimate)},
                     {"meaning", SlopeMeaning(slope->regime, data.carrier)}};
  } else {
    root["slope"] = nullptr;
  }
  root["calculations"] =
      fitted ? TJson::parse(CalculationsJson(*fitted, texts))["calculations"] : TJson::array();
  // A file name need not be UTF-8: its invalid bytes become U+FFFD rather than ending the run.
  return root.dump(2, ' ', false, TJson::error_handler_t::replace) + "\n";
}

}  // namespace pnj
