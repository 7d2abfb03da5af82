/*
 * Turns the results of the density and transport fits, and the model they were made in, into plain
 * text in the language asked for. Nothing is kept between calls: each function builds its string
 * from its arguments alone. The two fit texts branch on the fit's status first, and read values
 * and uncertainties only once it is Fitted. Both share the number format and the χ² warning
 * defined at the top, and the transport text ends with the sign reversal sentence when there is
 * one.
 */
#include "web/wasm/lab_fit_texts.h"

#include <cstdio>

#include "core/transport.h"
#include "lab/transport_model.h"

namespace pnj::web {
namespace {

// value with digits significant digits in %g's form, as the desktop's fit texts print their numbers.
std::string Significant(double value, int digits) {
  // Ample for the 2 to 5 digits asked for here: -1.2345e-308 takes 12 characters. A longer text
  // would be cut at 39, not overrun.
  char text[40];
  std::snprintf(text, sizeof text, "%.*g", digits, value);
  return text;
}

// The improbable-χ² line both fits add, or empty.
std::string Improbable(double probability, TLanguage language) {
  // Negated so that a NaN probability also gives no line; a plain >= test would let it through to
  // the warning.
  if (!(probability < kImprobableChiSquared)) return {};
  const std::string p = Significant(probability, 2);
  return InLanguage(language,
                    "χ² が大きすぎます (確率 " + p + "): モデルはデータを不確かさの範囲で説明しません",
                    "χ² too large (probability " + p +
                        "): the model does not describe the data within their uncertainties");
}

}  // namespace

std::string FitModelLine(const TModel& model, TLanguage language) {
  if (IsDefaultModel(model))
    return InLanguage(language, "モデル: 固定モデル — 試料の材料を選んでください",
                      "Model: the fixed model — choose the sample's material");
  // The key decides, not the name: pnj_apply_model gives a custom material a Japanese name, which
  // would show up in the English line.
  const std::string material = model.material.key == "custom"
                                   ? InLanguage(language, "ユーザー定義の材料", "a user-defined material")
                                   : model.material.name;
  const std::string statistics =
      model.statistics == TStatistics::FermiDirac
          ? InLanguage(language, "フェルミ・ディラック統計", "Fermi–Dirac statistics")
          : InLanguage(language, "ボルツマン統計", "Boltzmann statistics");
  // Both parts are already in the chosen language, so only the string for that language reads
  // properly.
  return InLanguage(language, "モデル: " + material + "、" + statistics,
                    "Model: " + material + ", " + statistics);
}

std::string DensityFitText(const TFitResult& fit, const TMeasuredData& data, TLanguage language) {
  std::string text;
  // The newline goes before every line but the first, so the text never ends in one.
  const auto line = [&text](const std::string& l) { text += (text.empty() ? "" : "\n") + l; };
  switch (fit.status) {
    case TFitStatus::Fitted: {
      const std::string points = std::to_string(fit.pointsUsed);
      const std::string chi = Significant(ReportedReducedChiSquared(fit), 3);
      line(InLanguage(language, points + " 点を使用, χ²/dof = " + chi,
                      points + " points used, χ²/dof = " + chi));
      if (!fit.weighted)
        line(InLanguage(language, "(不確かさはばらつきから)", "(uncertainties from the scatter)"));
      if (const std::string improbable = Improbable(ChiSquaredProbability(fit), language);
          !improbable.empty())
        line(improbable);
      // parameters, values and uncertainties run in parallel, one index for all three. No space is
      // put before the unit here, unlike in TransportFitText, so any gap must come from
      // FitParameterUnitText.
      for (std::size_t j = 0; j < fit.parameters.size(); ++j)
        line(std::string(FitParameterName(fit.parameters[j])) + " = " + Significant(fit.values[j], 5) +
             " ± " + Significant(fit.uncertainties[j], 2) + FitParameterUnitText(fit.parameters[j]));
      // A single parameter would correlate only with itself, so the matrix is left out.
      if (fit.parameters.size() > 1) {
        line(InLanguage(language, "相関:", "Correlations:"));
        for (std::size_t i = 0; i < fit.parameters.size(); ++i) {
          std::string row;
          for (std::size_t j = 0; j < fit.parameters.size(); ++j) {
            char cell[16];
            // The forced sign keeps the columns aligned: 0.987 gives "+0.99 " and -0.5 gives
            // "-0.50 ". Rows and columns follow the order of the parameter lines above.
            std::snprintf(cell, sizeof cell, "%+.2f ", fit.correlations[i][j]);
            row += cell;
          }
          line(row);
        }
      }
      break;
    }
    case TFitStatus::Undetermined: {
      std::string open = InLanguage(language, "決まらないパラメータ: ", "Undetermined: ");
      for (TFitParameter p : fit.undetermined) open += std::string(FitParameterName(p)) + " ";
      line(open);
      line(FitHint(fit, data, language));
      break;
    }
    case TFitStatus::NothingFree:
      line(InLanguage(language, "自由なパラメータを選んでください", "Choose the free parameters"));
      break;
    case TFitStatus::TooFewPoints:
      line(InLanguage(language, "点の数が自由なパラメータの数以下です",
                      "No more points than free parameters"));
      break;
    case TFitStatus::HallFactorNeedsRH:
      line(InLanguage(language, "r_H はホール係数のデータでのみ求められます",
                      "r_H can be fitted to Hall coefficient data only"));
      break;
    case TFitStatus::ModelFails:
      line(InLanguage(language, "フィットが収束しません", "The fit does not converge"));
      break;
  }
  return text;
}

std::string ReversalText(double temperature, TLanguage language) {
  char kelvin[32], celsius[32];
  std::snprintf(kelvin, sizeof kelvin, "%.1f", temperature);
  // Taken from the unrounded temperature, so each figure is rounded once: 378.37 K prints as 378.4
  // K and 105.2 °C.
  std::snprintf(celsius, sizeof celsius, "%.1f", temperature - kCelsiusZero);
  return InLanguage(language, std::string("R_H の符号反転: ") + kelvin + " K (" + celsius + " °C)",
                    std::string("R_H changes sign at ") + kelvin + " K (" + celsius + " °C)");
}

std::string TransportFitText(const TTransportFitResult& fit, const std::optional<TCalculation>& fitted,
                             TLanguage language) {
  if (fit.status == TTransportFitStatus::Undetermined) {
    const std::string hint = TransportFitHint(fit, language);
    return InLanguage(language, "決まりません: " + hint, "Undetermined: " + hint);
  }
  // Undetermined has returned above with its hint; every other status short of Fitted gets this
  // one sentence.
  if (fit.status != TTransportFitStatus::Fitted)
    return InLanguage(language, "フィットできません", "The fit failed");
  std::string text;
  // These lines and the band gap note end in a newline because the χ² line always follows; what
  // comes after it starts with one instead.
  for (std::size_t j = 0; j < fit.parameters.size(); ++j)
    text += std::string(TransportParameterName(fit.parameters[j])) + " = " + Significant(fit.values[j], 5) +
            " ± " + Significant(fit.uncertainties[j], 2) + " " + TransportParameterUnit(fit.parameters[j]) +
            "\n";
  if (const std::string note = BandGapNote(fit, fit.fittedModel, language); !note.empty())
    text += note + "\n";
  text += "χ²/dof = " + Significant(ReducedChiSquared(fit), 4) + " (" + std::to_string(fit.degreesOfFreedom) +
          ")";
  if (const std::string improbable = Improbable(ChiSquaredProbability(fit), language); !improbable.empty())
    text += "\n" + improbable;
  // Empty both when no calculation was passed and when HallSignReversal finds no reversal; either
  // way the line is left out.
  if (const std::optional<double> t = fitted ? HallSignReversal(*fitted) : std::nullopt)
    text += "\n" + ReversalText(*t, language);
  return text;
}

}  // namespace pnj::web
