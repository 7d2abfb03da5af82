#include "lab/density_data.h"

#include <array>
#include <cmath>

namespace pnj {
namespace {

// By TMeasuredQuantity: its name in texts, and its key in files and on the command line.
constexpr std::array<std::array<const char*, 2>, kMeasuredQuantities.size()> kQuantityTexts{
    {{"n", "n"}, {"p", "p"}, {"R_H", "rh"}}};

const char* QuantityName(TMeasuredQuantity quantity) {
  return kQuantityTexts[static_cast<std::size_t>(quantity)][0];
}

}  // namespace

TMeasuredDataResult ConvertMeasuredData(const TDataTable& table, const TDataColumns& columns,
                                        TMeasuredQuantity quantity, double hallFactor,
                                        const TUnitChoices& units) {
  TMeasuredDataResult result;
  result.reading = ReadingOf(table);
  if (!(hallFactor > 0) || !std::isfinite(hallFactor))
    return result.Fail(TDataProblem::HallFactorNotPositive, 0, 0);
  for (int column : {columns.temperature, columns.quantity, columns.uncertainty}) {
    if (column < -1 || column >= table.columnCount || (column == -1 && column != columns.uncertainty))
      return result.Fail(TDataProblem::NoColumn, 0, column + 1);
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
    if (!ResolveUncertaintyUnit(table, columns.uncertainty, valueDimension, uncertaintyName.c_str(), units,
                                valueUnit, uUnit, result.error))
      return result;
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
      if (missing && !delimited) return result.Fail(TDataProblem::NoColumn, row.line, column + 1);
      if (missing || text(column).empty()) {
        const std::string& what = column == columns.temperature ? std::string("T")
                                  : column == columns.quantity  ? name
                                                                : uncertaintyName;
        result.reading.skipped.push_back({row.line, what});
        skip = true;
        continue;
      }
      if (!cell(column)) return result.Fail(TDataProblem::NotANumber, row.line, column + 1, text(column));
    }
    if (skip) continue;
    TMeasuredPoint point;
    point.line = row.line;
    const TDataProblem t = TemperatureInKelvin(*cell(columns.temperature), celsius, point.temperature);
    if (t != TDataProblem::None)
      return result.Fail(t, row.line, columns.temperature + 1, text(columns.temperature));
    const double value = *cell(columns.quantity) * valueScale;
    double sigma = columns.uncertainty >= 0 ? *cell(columns.uncertainty) * uScale : 0;
    if (sigma < 0)
      return result.Fail(TDataProblem::UncertaintyNegative, row.line, columns.uncertainty + 1,
                         text(columns.uncertainty));
    if (hall) {
      if (value == 0)
        return result.Fail(TDataProblem::HallCoefficientZero, row.line, columns.quantity + 1,
                           text(columns.quantity));
      const int sign = value < 0 ? -1 : 1;
      if (hallSign != 0 && sign != hallSign)
        return result.Fail(TDataProblem::HallSignsMixed, row.line, columns.quantity + 1,
                           text(columns.quantity));
      hallSign = sign;
      // One carrier type: R_H = -r_H/(q n) for electrons, +r_H/(q p) for holes.
      point.density = hallFactor / (kElementaryCharge * std::fabs(value));
      point.uncertainty = point.density * (sigma / std::fabs(value));  // same relative uncertainty
    } else {
      if (!(value > 0))
        return result.Fail(TDataProblem::DensityNotPositive, row.line, columns.quantity + 1,
                           text(columns.quantity));
      point.density = value;
      point.uncertainty = sigma;
    }
    if (!std::isfinite(point.density) || !(point.density > 0) || !std::isfinite(point.uncertainty))
      return result.Fail(TDataProblem::DensityNotPositive, row.line, columns.quantity + 1,
                         text(columns.quantity));
    data.points.push_back(point);
  }
  if (hallSign > 0) data.carrier = TMeasuredCarrier::Holes;
  if (TooFewDataPoints(data.points.size()))
    return result.Fail(TDataProblem::TooFewPoints, 0, 0, std::to_string(data.points.size()));
  result.data = std::move(data);
  return result;
}

TMeasuredDataResult ReadMeasuredData(std::string_view text, const TDataColumns& columns,
                                     TMeasuredQuantity quantity, double hallFactor,
                                     const TUnitChoices& units) {
  if (DataFileTooLarge(text)) return TMeasuredDataResult{}.Fail(TDataProblem::FileTooLarge);
  return ConvertMeasuredData(ReadDataTable(text), columns, quantity, hallFactor, units);
}

TMeasuredDataResult ReadMeasuredFile(std::string_view text, TMeasuredQuantity quantity, double hallFactor,
                                     const TUnitChoices& units) {
  if (DataFileTooLarge(text)) return TMeasuredDataResult{}.Fail(TDataProblem::FileTooLarge);
  const TDataTable table = ReadDataTable(text);
  return ConvertMeasuredData(table, {0, 1, table.columnCount >= 3 ? 2 : -1}, quantity, hallFactor, units);
}

const char* MeasuredQuantityKey(TMeasuredQuantity quantity) {
  return kQuantityTexts[static_cast<std::size_t>(quantity)][1];
}

}  // namespace pnj
