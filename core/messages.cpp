#include "core/messages.h"

#include <cstdio>
#include <iterator>

#include "core/mobility.h"
#include "core/number_text.h"

namespace pnj {
namespace {

std::string TemperatureText(double t) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.0f", t);
  return buffer;
}

// Temperatures in K, increasing; steps of 10 K joined into ranges ("80〜1000, 1200"; "80–1000" in English).
std::string TemperatureList(const std::vector<double>& temperatures,
                            TLanguage language = TLanguage::Japanese) {
  std::string list;
  for (std::size_t i = 0; i < temperatures.size();) {
    std::size_t end = i;
    while (end + 1 < temperatures.size() && temperatures[end + 1] == temperatures[end] + 10) ++end;
    if (!list.empty()) list += ", ";
    list += TemperatureText(temperatures[i]);
    if (end > i) list += InLanguage(language, "〜", "–") + TemperatureText(temperatures[end]);
    i = end + 1;
  }
  return list;
}

std::string BoundaryText(const TBoundary& boundary, TLanguage language) {
  switch (boundary.where) {
    case TBoundary::TWhere::BelowRange:
      return InLanguage(language, "範囲外（10 K 未満）", "below 10 K");
    case TBoundary::TWhere::AboveRange:
      return InLanguage(language, "範囲外（1000 K 超）", "above 1000 K");
    case TBoundary::TWhere::Inside:
      break;
  }
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f K", boundary.temperature);
  return InLanguage(language, buffer, std::string("at ") + buffer);
}

}  // namespace

std::string ErrorDisplayText(const std::string& message) {
  if (!message.empty() && static_cast<unsigned char>(message.back()) > static_cast<unsigned char>('.')) {
    return message + ".";
  }
  return message;
}

std::string RangeErrorMessage(long count, TLanguage language) {
  return "exp: OVERFLOW error (" + std::to_string(count) + InLanguage(language, " 回)", " times)");
}

std::string RangeErrorLine(long count) {
  return "exp: OVERFLOW error (" + std::to_string(count) + ")";
}

std::string UnconvergedMessage(const std::vector<double>& temperatures, TLanguage language) {
  return InLanguage(
             language, "次の温度では二分法が許容誤差に達しませんでした。表示の Ef は探索区間の端の値です: ",
             "The bisection did not reach its tolerance at these temperatures; the Ef shown is the end "
             "of the search interval: ") +
         TemperatureList(temperatures, language) + " K";
}

std::string EarlyStopMessage(const std::vector<double>& temperatures, TLanguage language) {
  return InLanguage(
             language,
             "固定モデルの許容誤差（残差 1e10 cm^-3）で二分法が早く止まり、n または p が電気的中性の解から "
             "10 % を超えてずれている温度（表示は固定モデルの値のまま）: ",
             "Temperatures where the fixed model's tolerance (residual 1e10 cm^-3) stopped the bisection "
             "early and n or p lies more than 10 % from the neutral solution (the fixed model's values "
             "are shown): ") +
         TemperatureList(temperatures, language) + " K";
}

std::string UnconvergedLine(double temperature, TLanguage language) {
  return "T = " + FormatCellNumber(temperature, '.') +
         InLanguage(language, " K: 収束しませんでした（Ef は二分法の区間が縮まなくなった位置です）",
                    " K: did not converge (Ef is where the bisection interval stopped shrinking)");
}

std::string StandardOutputFailedMessage(TLanguage language) {
  return InLanguage(language, kStandardOutputFailedMessage, "Could not write to the standard output");
}

std::string RegimeCaption(const TRegimes& regimes, TLanguage language) {
  if (regimes.type == TCarrierType::Intrinsic)
    return InLanguage(language, "補償または無添加: 全温度で真性",
                      "Compensated or undoped: intrinsic at all temperatures");
  const std::string type = regimes.type == TCarrierType::NType ? InLanguage(language, "n 型", "n-type")
                                                               : InLanguage(language, "p 型", "p-type");
  const std::string freezeOutEnd = BoundaryText(regimes.freezeOutEnd, language);
  const std::string intrinsicStart = BoundaryText(regimes.intrinsicStart, language);
  return InLanguage(
      language, type + ": 凍結領域の終わり " + freezeOutEnd + "、真性領域の始まり " + intrinsicStart,
      type + ": freeze-out ends " + freezeOutEnd + ", intrinsic range begins " + intrinsicStart);
}

std::string DegenerateCaption(const std::vector<TDegenerateRange>& ranges, TStatistics statistics,
                              TLanguage language) {
  if (ranges.empty()) return {};
  std::string list;
  for (const TDegenerateRange& range : ranges) {
    if (!list.empty()) list += InLanguage(language, "、", ", ");
    list += TemperatureText(range.first);
    if (range.last > range.first) list += InLanguage(language, "〜", "–") + TemperatureText(range.last);
    list += range.edge == TBandEdge::Conduction ? InLanguage(language, " K（伝導帯）", " K (conduction band)")
                                                : InLanguage(language, " K（価電子帯）", " K (valence band)");
  }
  std::string text = InLanguage(language, "縮退領域（Ef がバンド端から 3kT 以内かその外側）: ",
                                "Degenerate ranges (Ef within 3kT of a band edge or beyond it): ") +
                     list;
  if (statistics == TStatistics::Boltzmann) {
    text += InLanguage(language, "。ここではボルツマン統計は成り立たず、フェルミ・ディラック統計が必要です",
                       ". Boltzmann statistics do not hold there: Fermi-Dirac statistics are needed");
  }
  return text;
}

std::string MottText(const TMottCheck& check, const TDopingInput& input, const TModel& model,
                     TLanguage language) {
  if (!check.Any()) return {};
  const auto number = [](double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3g", value);
    return std::string(buffer);
  };
  std::string text;
  if (check.donorsAbove) {
    text += InLanguage(language,
                       "Nd1 = " + number(input.donorDensity) + " cm^-3 はドナーのモット密度 " +
                           number(check.limit.donors) + " cm^-3 を超えています",
                       "Nd1 = " + number(input.donorDensity) + " cm^-3 exceeds the donors' Mott density " +
                           number(check.limit.donors) + " cm^-3");
  }
  if (check.acceptorsAbove) {
    if (!text.empty()) text += InLanguage(language, "、", "; ");
    text +=
        InLanguage(language,
                   "Na1 = " + number(input.acceptorDensity) + " cm^-3 はアクセプタのモット密度 " +
                       number(check.limit.acceptors) + " cm^-3 を超えています",
                   "Na1 = " + number(input.acceptorDensity) + " cm^-3 exceeds the acceptors' Mott density " +
                       number(check.limit.acceptors) + " cm^-3");
  }
  return text +
         InLanguage(
             language,
             "（" + model.material.name +
                 "）。不純物帯ができ、孤立した準位のモデルでは表せません: 凍結や電離率の値は信頼できません",
             " (" + MaterialName(model.material, language) +
                 "). An impurity band forms, which a model of isolated levels cannot describe: the "
                 "freeze-out and the ionised fractions are not to be trusted");
}

std::string FamilyProblemText(const TFamilyValues& values, TLanguage l) {
  switch (values.problem) {
    case TFamilyProblem::None:
      break;
    case TFamilyProblem::EmptyList:
      return InLanguage(l, "値の並びが空です。", "The list of values is empty.");
    case TFamilyProblem::EmptyItem:
      return InLanguage(l, "値の並びに空の項目があります。", "The list of values has an empty item.");
    case TFamilyProblem::NotANumber:
      return InLanguage(l, "「" + values.text + "」は数値ではありません。",
                        "\"" + values.text + "\" is not a number.");
    case TFamilyProblem::RangeForm:
      return InLanguage(l, "範囲は「開始:終了:刻み」の形で書いてください。",
                        "Write the range as \"start:end:step\".");
    case TFamilyProblem::Reversed:
      return InLanguage(l, "範囲の終わりが始まりより小さくなっています。",
                        "The end of the range is below its start.");
    case TFamilyProblem::StepNotPositive:
      return InLanguage(l, "刻みは 0 より大きくしてください。", "The step must be greater than 0.");
    case TFamilyProblem::DecadeStartNotPositive:
      return InLanguage(l, "10 倍ごとの範囲は 0 より大きい値から始めてください。",
                        "A range by decades must start above 0.");
    case TFamilyProblem::TooManyValues:
      return InLanguage(l, "値が " + std::to_string(kMostFamilyValues) + " 個を超えています。",
                        "More than " + std::to_string(kMostFamilyValues) + " values.");
  }
  return {};
}

std::string StatisticsName(TStatistics statistics, TLanguage l) {
  return statistics == TStatistics::FermiDirac ? InLanguage(l, "フェルミ・ディラック", "Fermi-Dirac")
                                               : InLanguage(l, "ボルツマン", "Boltzmann");
}

std::string MaterialName(const TMaterial& material, TLanguage l) {
  // The fixed model and a user's own material have Japanese names; the others are chemical symbols.
  if (material.key == "default") return InLanguage(l, material.name, "Fixed model");
  if (material.key == "custom") return InLanguage(l, material.name, "User-defined");
  return material.name;
}

namespace {

// "a, b or c"; japaneseOr joins the last two in Japanese.
template <typename TRange, typename TKey>
std::string ChoicesText(const TRange& choices, TKey key, const char* japaneseOr, TLanguage l) {
  std::string text;
  std::size_t k = 0;
  for (const auto& choice : choices) {
    if (k > 0)
      text += k + 1 == std::size(choices) ? InLanguage(l, japaneseOr, " or ") : InLanguage(l, "、", ", ");
    text += key(choice);
    ++k;
  }
  return text;
}

}  // namespace

std::string MaterialKeysText(TLanguage l) {
  return ChoicesText(
      ModelPresets(), [](const TModel& preset) { return preset.material.key; }, " または ", l);
}

std::string ImpurityScatteringKeysText(TLanguage l) {
  return ChoicesText(kImpurityScatterings, ImpurityScatteringKey, " か ", l);
}

std::string ModelLabel(const TModel& model, TLanguage l) {
  if (IsDefaultModel(model)) return {};
  return MaterialName(model.material, l) + ", " + StatisticsName(model.statistics, l);
}

}  // namespace pnj
