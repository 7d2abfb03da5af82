#include "lab/measured_data.h"

namespace pnj {

TDataProblem TemperatureInKelvin(double value, bool celsius, double& kelvin) {
  kelvin = celsius ? value + kCelsiusZero : value;
  if (kelvin > 0) return TDataProblem::None;
  return celsius ? TDataProblem::BelowAbsoluteZero : TDataProblem::TemperatureNotPositive;
}

bool TooFewDataPoints(std::size_t points) {
  return points < kLeastDataPoints;
}

bool DataFileTooLarge(std::string_view text) {
  return text.size() > kMaxDataFileBytes;
}

namespace {

std::string Where(const TDataError& error, bool japanese) {
  std::string where;
  if (japanese) {
    if (error.line > 0) where += std::to_string(error.line) + " 行";
    if (error.column > 0) where += (where.empty() ? "" : " ") + std::to_string(error.column) + " 列";
  } else {
    if (error.line > 0) where += "line " + std::to_string(error.line);
    if (error.column > 0) where += (where.empty() ? "column " : ", column ") + std::to_string(error.column);
  }
  return where.empty() ? where : where + ": ";
}

std::string JapaneseDataErrorMessage(const TDataError& error) {
  const std::string where = Where(error, true);
  const std::string quoted = "「" + error.text + "」";
  switch (error.problem) {
    case TDataProblem::None:
      return {};
    case TDataProblem::NoColumn:
      return where + "その列がありません";
    case TDataProblem::NotANumber:
      return where + quoted + "は数値ではありません";
    case TDataProblem::TemperatureNotPositive:
      return where + "温度 " + error.text + " K は正ではありません";
    case TDataProblem::DensityNotPositive:
      return where + "濃度 " + error.text + " は正ではありません";
    case TDataProblem::HallCoefficientZero:
      return where + "ホール係数が 0 です";
    case TDataProblem::HallSignsMixed:
      return where + "ホール係数の符号が変わります (2 種のキャリア)";
    case TDataProblem::UncertaintyNegative:
      return where + "不確かさ " + error.text + " が負です";
    case TDataProblem::HallFactorNotPositive:
      return "ホール因子は正の数にしてください";
    case TDataProblem::TooFewPoints:
      return "測定点が 3 点未満です (" + error.text + " 点)";
    case TDataProblem::FileTooLarge:
      return "ファイルが大きすぎます";
    case TDataProblem::ValueNotPositive:
      return where + "値 " + error.text + " は正ではありません";
    case TDataProblem::GeometryNotPositive:
      return "試料の厚さ・幅・長さと電流・磁場は正の数にしてください";
    case TDataProblem::NothingChosen:
      return "ρ (σ, U) と R_H (U_H) の列がどちらも選ばれていません";
    case TDataProblem::BelowAbsoluteZero:
      return where + "温度 " + error.text + " °C は絶対零度以下です";
    case TDataProblem::UnitMismatch:
      return where + "単位 " + error.text + " は " + error.quantity + " の単位ではありません";
    case TDataProblem::UnitUnknown:
      return where + "単位" + quoted +
             "はわかりません (K, °C, V, mV, µV, cm³/C, m³/C, Ω cm, Ω m, S/cm, S/m, cm⁻³, m⁻³)";
  }
  return {};
}

std::string EnglishDataErrorMessage(const TDataError& error) {
  const std::string where = Where(error, false);
  switch (error.problem) {
    case TDataProblem::None:
      return {};
    case TDataProblem::NoColumn:
      return where + "no such column";
    case TDataProblem::NotANumber:
      return where + "\"" + error.text + "\" is not a number";
    case TDataProblem::TemperatureNotPositive:
      return where + "temperature " + error.text + " K is not positive";
    case TDataProblem::DensityNotPositive:
      return where + "density " + error.text + " is not positive";
    case TDataProblem::HallCoefficientZero:
      return where + "Hall coefficient is 0";
    case TDataProblem::HallSignsMixed:
      return where + "Hall coefficient changes sign (two carrier types)";
    case TDataProblem::UncertaintyNegative:
      return where + "uncertainty " + error.text + " is negative";
    case TDataProblem::HallFactorNotPositive:
      return "the Hall factor must be a positive number";
    case TDataProblem::TooFewPoints:
      return "fewer than 3 measured points (" + error.text + ")";
    case TDataProblem::FileTooLarge:
      return "the file is too large";
    case TDataProblem::ValueNotPositive:
      return where + "value " + error.text + " is not positive";
    case TDataProblem::GeometryNotPositive:
      return "the sample's thickness, width and length, the current and the field must be positive numbers";
    case TDataProblem::NothingChosen:
      return "neither a ρ (σ, U) nor an R_H (U_H) column is chosen";
    case TDataProblem::BelowAbsoluteZero:
      return where + "temperature " + error.text + " °C is at or below absolute zero";
    case TDataProblem::UnitMismatch:
      return where + "unit " + error.text + " is not a unit of " + error.quantity;
    case TDataProblem::UnitUnknown:
      return where + "unknown unit \"" + error.text +
             "\" (K, degC, V, mV, uV, cm^3/C, m^3/C, Ohm cm, Ohm m, S/cm, S/m, cm^-3, m^-3)";
  }
  return {};
}

}  // namespace

std::string DataErrorMessage(const TDataError& error, TLanguage language) {
  return language == TLanguage::English ? EnglishDataErrorMessage(error) : JapaneseDataErrorMessage(error);
}

}  // namespace pnj
