#include "ui/views/cursor_values.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "core/number_text.h"

namespace pnj {

std::optional<std::size_t> NearestIndex(const std::vector<double>& positions, double target) {
  if (std::isnan(target)) return std::nullopt;
  std::optional<std::size_t> best;
  double bestDistance = 0;
  for (std::size_t i = 0; i < positions.size(); ++i) {
    const double distance = std::abs(positions[i] - target);
    if (std::isnan(distance)) continue;
    if (!best || distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

namespace {

constexpr int kSignificantFigures = 4;

std::string Superscript(int exponent) {
  static constexpr std::string_view kDigits[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
  std::string text = exponent < 0 ? "⁻" : "";
  for (char digit : std::to_string(std::abs(exponent))) text += kDigits[digit - '0'];
  return text;
}

std::string WithDecimalSymbol(std::string text, char decimalSymbol) {
  for (char& c : text)
    if (c == '.') c = decimalSymbol;
  return text;
}

std::string_view UnitText(TReadoutUnit unit) {
  switch (unit) {
    case TReadoutUnit::ElectronVolt:
      return " eV";
    case TReadoutUnit::PerCubicCentimetre:
      return " cm⁻³";
    case TReadoutUnit::Percent:
      return " %";
    case TReadoutUnit::None:
      break;
  }
  return "";
}

}  // namespace

std::string ReadoutNumber(double value, TReadoutUnit unit, char decimalSymbol) {
  const std::string_view unitText = UnitText(unit);
  if (!std::isfinite(value)) return FormatCellNumber(value, decimalSymbol) + std::string(unitText);
  if (value == 0 && unit == TReadoutUnit::PerCubicCentimetre) return "0" + std::string(unitText);
  // The exponent after rounding to four figures, so 9.99996e15 counts as 1.000e16.
  char scientific[32];
  std::snprintf(scientific, sizeof scientific, "%.*e", kSignificantFigures - 1, value);
  const char* e = std::strchr(scientific, 'e');
  const int exponent = value == 0 ? 0 : std::atoi(e + 1);
  const bool powerOfTen = unit == TReadoutUnit::PerCubicCentimetre ||
                          (unit == TReadoutUnit::None && (exponent < -3 || exponent > 5));
  std::string text;
  if (powerOfTen) {
    text = std::string(scientific, static_cast<std::size_t>(e - scientific)) + "×10" + Superscript(exponent);
  } else {
    char fixed[64];
    std::snprintf(fixed, sizeof fixed, "%.*f", std::max(0, kSignificantFigures - 1 - exponent), value);
    text = fixed;
  }
  return WithDecimalSymbol(std::move(text), decimalSymbol) + std::string(unitText);
}

std::string ReadoutText(double temperature, const std::vector<TReadoutValue>& values, char decimalSymbol) {
  std::string text = "T = " + FormatCellNumber(temperature, decimalSymbol) + " K\n1000/T = " +
                     ReadoutNumber(1000.0 / temperature, TReadoutUnit::None, decimalSymbol) + " 1/K";
  // The values of no calculation first, then each calculation's block.
  std::vector<std::string> blocks = {""};
  for (const TReadoutValue& v : values)
    if (std::find(blocks.begin(), blocks.end(), v.calculation) == blocks.end()) blocks.push_back(v.calculation);
  for (const std::string& block : blocks) {
    if (!block.empty()) text += "\n" + block;
    std::vector<std::string> lines;
    for (const TReadoutValue& v : values) {
      if (v.calculation != block) continue;
      std::string line = v.name + " = " + ReadoutNumber(v.value, v.unit, decimalSymbol);
      if (std::find(lines.begin(), lines.end(), line) != lines.end()) continue;
      text += "\n" + line;
      lines.push_back(std::move(line));
    }
  }
  return text;
}

}  // namespace pnj
