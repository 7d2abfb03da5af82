#include "lab/density_data.h"

#include <cmath>

#include "lab/transport_data.h"  // kCelsiusZero

namespace pnj {
namespace {

TMeasuredDataResult Fail(TDataProblem problem, int line, int column, std::string text = {}) {
  return {std::nullopt, {problem, line, column, std::move(text), {}}, {}};
}

const char* QuantityName(TMeasuredQuantity quantity) {
  switch (quantity) {
    case TMeasuredQuantity::Electrons:
      return "n";
    case TMeasuredQuantity::Holes:
      return "p";
    case TMeasuredQuantity::HallCoefficient:
      return "R_H";
  }
  return "";
}

}  // namespace

TMeasuredDataResult ConvertMeasuredData(const TDataTable& table, const TDataColumns& columns,
                                        TMeasuredQuantity quantity, double hallFactor,
                                        const TUnitChoices& units) {
  TMeasuredDataResult result;
  result.reading = ReadingOf(table);
  const auto fail = [&](TDataProblem problem, int line, int column, std::string text = {}) {
    result.error = {problem, line, column, std::move(text), {}};
    return result;
  };
  if (!(hallFactor > 0) || !std::isfinite(hallFactor)) return fail(TDataProblem::HallFactorNotPositive, 0, 0);
  for (int column : {columns.temperature, columns.quantity, columns.uncertainty}) {
    if (column < -1 || column >= table.columnCount || (column == -1 && column != columns.uncertainty))
      return fail(TDataProblem::NoColumn, 0, column + 1);
  }
  const bool hall = quantity == TMeasuredQuantity::HallCoefficient;
  const TUnitDimension valueDimension = hall ? TUnitDimension::HallCoefficient : TUnitDimension::Density;
  const std::string name = QuantityName(quantity);
  const std::string uncertaintyName = "u(" + name + ")";
  TColumnReading tUnit, valueUnit, uUnit;
  if (!ResolveColumnUnit(table, columns.temperature, TUnitDimension::Temperature, "T", units, tUnit,
                         result.error) ||
      !ResolveColumnUnit(table, columns.quantity, valueDimension, name.c_str(), units, valueUnit,
                         result.error))
    return result;
  result.reading.columns = {tUnit, valueUnit};
  if (columns.uncertainty >= 0) {
    // An uncertainty column is in its quantity's unit unless its own heading says otherwise.
    TUnitChoices own = units;
    const THeading heading = ColumnHeading(table, columns.uncertainty);
    if (!heading.unit && heading.unknownUnit.empty()) own.push_back({columns.uncertainty, valueUnit.unit});
    if (!ResolveColumnUnit(table, columns.uncertainty, valueDimension, uncertaintyName.c_str(), own, uUnit,
                           result.error))
      return result;
    if (uUnit.source == TUnitSource::Chosen && valueUnit.source != TUnitSource::Chosen)
      uUnit.source = valueUnit.source;
    result.reading.columns.push_back(uUnit);
  }
  const bool celsius = tUnit.unit == TColumnUnit::Celsius;
  const double valueScale = UnitScale(valueUnit.unit);
  const double uScale = columns.uncertainty >= 0 ? UnitScale(uUnit.unit) : 1;
  const bool delimited = table.separator != TDataSeparator::Spaces;

  TMeasuredData data;
  data.quantity = quantity;
  data.carrier = quantity == TMeasuredQuantity::Holes ? TMeasuredCarrier::Holes : TMeasuredCarrier::Electrons;
  data.hallFactor = hall ? hallFactor : 1;
  int hallSign = 0;
  for (const TDataRow& row : table.rows) {
    const auto text = [&](int column) -> const std::string& {
      return row.cells[static_cast<std::size_t>(column)];
    };
    const auto cell = [&](int column) { return ParseDataNumber(text(column), table.decimalComma); };
    bool skip = false;
    for (int column : {columns.temperature, columns.quantity, columns.uncertainty}) {
      if (column < 0 || skip) continue;
      const bool missing = column >= static_cast<int>(row.cells.size());
      if (missing && !delimited) return fail(TDataProblem::NoColumn, row.line, column + 1);
      if (missing || text(column).empty()) {
        const std::string& what = column == columns.temperature ? std::string("T")
                                  : column == columns.quantity  ? name
                                                                : uncertaintyName;
        result.reading.skipped.push_back({row.line, what});
        skip = true;
        continue;
      }
      if (!cell(column)) return fail(TDataProblem::NotANumber, row.line, column + 1, text(column));
    }
    if (skip) continue;
    TMeasuredPoint point;
    point.line = row.line;
    const double t = *cell(columns.temperature);
    if (celsius) {
      point.temperature = t + kCelsiusZero;
      if (!(point.temperature > 0))
        return fail(TDataProblem::BelowAbsoluteZero, row.line, columns.temperature + 1,
                    text(columns.temperature));
    } else {
      point.temperature = t;
      if (!(point.temperature > 0))
        return fail(TDataProblem::TemperatureNotPositive, row.line, columns.temperature + 1,
                    text(columns.temperature));
    }
    const double value = *cell(columns.quantity) * valueScale;
    double sigma = columns.uncertainty >= 0 ? *cell(columns.uncertainty) * uScale : 0;
    if (sigma < 0)
      return fail(TDataProblem::UncertaintyNegative, row.line, columns.uncertainty + 1,
                  text(columns.uncertainty));
    if (hall) {
      if (value == 0)
        return fail(TDataProblem::HallCoefficientZero, row.line, columns.quantity + 1,
                    text(columns.quantity));
      const int sign = value < 0 ? -1 : 1;
      if (hallSign != 0 && sign != hallSign)
        return fail(TDataProblem::HallSignsMixed, row.line, columns.quantity + 1, text(columns.quantity));
      hallSign = sign;
      // One carrier type: R_H = -r_H/(q n) for electrons, +r_H/(q p) for holes.
      point.density = hallFactor / (kElementaryCharge * std::fabs(value));
      point.uncertainty = point.density * (sigma / std::fabs(value));  // same relative uncertainty
    } else {
      if (!(value > 0))
        return fail(TDataProblem::DensityNotPositive, row.line, columns.quantity + 1, text(columns.quantity));
      point.density = value;
      point.uncertainty = sigma;
    }
    if (!std::isfinite(point.density) || !(point.density > 0) || !std::isfinite(point.uncertainty))
      return fail(TDataProblem::DensityNotPositive, row.line, columns.quantity + 1, text(columns.quantity));
    data.points.push_back(point);
  }
  if (hallSign > 0) data.carrier = TMeasuredCarrier::Holes;
  if (data.points.size() < 3)
    return fail(TDataProblem::TooFewPoints, 0, 0, std::to_string(data.points.size()));
  result.data = std::move(data);
  return result;
}

TMeasuredDataResult ReadMeasuredData(std::string_view text, const TDataColumns& columns,
                                     TMeasuredQuantity quantity, double hallFactor,
                                     const TUnitChoices& units) {
  if (text.size() > kMaxDataFileBytes) return Fail(TDataProblem::FileTooLarge, 0, 0);
  return ConvertMeasuredData(ReadDataTable(text), columns, quantity, hallFactor, units);
}

TMeasuredDataResult ReadMeasuredFile(std::string_view text, TMeasuredQuantity quantity, double hallFactor,
                                     const TUnitChoices& units) {
  if (text.size() > kMaxDataFileBytes) return Fail(TDataProblem::FileTooLarge, 0, 0);
  const TDataTable table = ReadDataTable(text);
  return ConvertMeasuredData(table, {0, 1, table.columnCount >= 3 ? 2 : -1}, quantity, hallFactor, units);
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

}  // namespace

namespace {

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

const char* MeasuredQuantityKey(TMeasuredQuantity quantity) {
  switch (quantity) {
    case TMeasuredQuantity::Electrons:
      return "n";
    case TMeasuredQuantity::Holes:
      return "p";
    case TMeasuredQuantity::HallCoefficient:
      return "rh";
  }
  return "";
}

}  // namespace pnj
