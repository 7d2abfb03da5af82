#include "lab/transport_data.h"

#include <cmath>

namespace pnj {
namespace {

bool Positive(double value) {
  return value > 0 && std::isfinite(value);
}

// Metres³ per coulomb to cm³/C, and Ω m to Ω cm.
constexpr double kCubicCentimetresPerCubicMetre = 1e6;
constexpr double kCentimetresPerMetre = 100;

// The factor that turns a voltage cell (in V) into ρ (Ω cm) or R_H (cm³/C). Both conversions are linear,
// so an uncertainty scales alike.
double ResistiveScale(TResistiveColumn kind, const TSampleGeometry& g) {
  if (kind == TResistiveColumn::SampleVoltage)
    return g.width * g.thickness / (g.current * g.length) * kCentimetresPerMetre;
  return 1;
}

double HallScale(THallColumn kind, const TSampleGeometry& g) {
  if (kind == THallColumn::HallVoltage)
    return g.thickness / (g.current * g.field) * kCubicCentimetresPerCubicMetre;
  return 1;
}

const char* ResistiveName(TResistiveColumn kind) {
  return kind == TResistiveColumn::Conductivity    ? "sigma"
         : kind == TResistiveColumn::SampleVoltage ? "U"
                                                   : "rho";
}

TUnitDimension ResistiveDimension(TResistiveColumn kind) {
  return kind == TResistiveColumn::Conductivity    ? TUnitDimension::Conductivity
         : kind == TResistiveColumn::SampleVoltage ? TUnitDimension::Voltage
                                                   : TUnitDimension::Resistivity;
}

bool GeometryNeeded(const TTransportColumns& c) {
  return c.resistiveKind == TResistiveColumn::SampleVoltage || c.hallKind == THallColumn::HallVoltage;
}

bool GeometryValid(const TTransportColumns& c, const TSampleGeometry& g) {
  if (c.resistiveKind == TResistiveColumn::SampleVoltage &&
      !(Positive(g.thickness) && Positive(g.width) && Positive(g.length) && Positive(g.current)))
    return false;
  if (c.hallKind == THallColumn::HallVoltage &&
      !(Positive(g.thickness) && Positive(g.current) && Positive(g.field)))
    return false;
  return true;
}

struct TCellRead {
  TDataError error;
  bool present = false;
  double value = 0;
};

const std::string* CellText(const TDataRow& row, int c) {
  if (c < 0 || c >= static_cast<int>(row.cells.size()) || row.cells[static_cast<std::size_t>(c)].empty())
    return nullptr;
  return &row.cells[static_cast<std::size_t>(c)];
}

// A quantity cell and its uncertainty, each times its unit's scale: an empty or missing cell leaves the
// quantity out, an empty uncertainty gives none.
TCellRead ReadQuantity(const TDataRow& row, bool decimalComma, int column, double scale,
                       int uncertaintyColumn, double uncertaintyScale, double& uncertainty) {
  TCellRead read;
  uncertainty = 0;
  const std::string* text = CellText(row, column);
  if (!text) return read;
  const std::optional<double> value = ParseDataNumber(*text, decimalComma);
  if (!value) {
    read.error = {TDataProblem::NotANumber, row.line, column + 1, *text, {}};
    return read;
  }
  read.present = true;
  read.value = *value * scale;
  if (const std::string* u = CellText(row, uncertaintyColumn)) {
    const std::optional<double> sigma = ParseDataNumber(*u, decimalComma);
    if (!sigma) {
      read.error = {TDataProblem::NotANumber, row.line, uncertaintyColumn + 1, *u, {}};
    } else if (*sigma < 0) {
      read.error = {TDataProblem::UncertaintyNegative, row.line, uncertaintyColumn + 1, *u, {}};
    } else {
      uncertainty = *sigma * uncertaintyScale;
    }
  }
  return read;
}

}  // namespace

TTransportDataResult ConvertTransportData(const TDataTable& table, const TTransportColumns& columns,
                                          const TTransportReadOptions& options) {
  TTransportDataResult result;
  result.reading = ReadingOf(table);
  const bool resistive = columns.resistiveKind != TResistiveColumn::None;
  const bool hall = columns.hallKind != THallColumn::None;
  if (!resistive && !hall) return result.Fail(TDataProblem::NothingChosen, 0, 0);
  if (GeometryNeeded(columns) && !GeometryValid(columns, options.geometry))
    return result.Fail(TDataProblem::GeometryNotPositive, 0, 0);
  const auto outside = [&](int column, bool required) {
    return column >= table.columnCount || column < -1 || (required && column < 0);
  };
  const std::pair<int, bool> checks[] = {{columns.temperature, true},
                                         {resistive ? columns.resistive : -1, resistive},
                                         {resistive ? columns.resistiveUncertainty : -1, false},
                                         {hall ? columns.hall : -1, hall},
                                         {hall ? columns.hallUncertainty : -1, false}};
  for (const auto& [column, required] : checks)
    if (outside(column, required)) return result.Fail(TDataProblem::NoColumn, 0, column + 1);

  // Each chosen column's unit; an uncertainty column is in its quantity's unit unless its heading says.
  std::vector<TColumnReading>& units = result.reading.columns;
  const auto resolve = [&](int column, TUnitDimension dimension, const std::string& name,
                           const TColumnReading* of) {
    TColumnReading reading;
    if (!(of ? ResolveUncertaintyUnit(table, column, dimension, name.c_str(), options.units, *of, reading,
                                      result.error)
             : ResolveColumnUnit(table, column, dimension, name.c_str(), options.units, reading,
                                 result.error)))
      return false;
    units.push_back(reading);
    return true;
  };
  bool chosenT = false;
  for (const TUnitChoice& choice : options.units) chosenT = chosenT || choice.column == columns.temperature;
  if (options.unit == TTemperatureUnit::Celsius && !chosenT) {
    units.push_back({columns.temperature, "T", TColumnUnit::Celsius, TUnitSource::Option});
  } else if (!resolve(columns.temperature, TUnitDimension::Temperature, "T", nullptr)) {
    return result;
  }
  const std::string resistiveName = ResistiveName(columns.resistiveKind);
  const std::string hallName = columns.hallKind == THallColumn::HallVoltage ? "U_H" : "R_H";
  double resistiveUnit = 1, resistiveUUnit = 1, hallUnit = 1, hallUUnit = 1;
  if (resistive) {
    const TUnitDimension dimension = ResistiveDimension(columns.resistiveKind);
    if (!resolve(columns.resistive, dimension, resistiveName, nullptr)) return result;
    resistiveUnit = UnitScale(units.back().unit);
    resistiveUUnit = resistiveUnit;
    if (columns.resistiveUncertainty >= 0) {
      const TColumnReading of = units.back();
      if (!resolve(columns.resistiveUncertainty, dimension, "u(" + resistiveName + ")", &of)) return result;
      resistiveUUnit = UnitScale(units.back().unit);
    }
  }
  if (hall) {
    const TUnitDimension dimension = columns.hallKind == THallColumn::HallVoltage
                                         ? TUnitDimension::Voltage
                                         : TUnitDimension::HallCoefficient;
    if (!resolve(columns.hall, dimension, hallName, nullptr)) return result;
    hallUnit = UnitScale(units.back().unit);
    hallUUnit = hallUnit;
    if (columns.hallUncertainty >= 0) {
      const TColumnReading of = units.back();
      if (!resolve(columns.hallUncertainty, dimension, "u(" + hallName + ")", &of)) return result;
      hallUUnit = UnitScale(units.back().unit);
    }
  }
  const bool celsius = units.front().unit == TColumnUnit::Celsius;

  TTransportData data;
  data.resistiveKind = columns.resistiveKind;
  data.hallKind = columns.hallKind;
  data.unit = celsius ? TTemperatureUnit::Celsius : TTemperatureUnit::Kelvin;
  if (GeometryNeeded(columns)) data.geometry = options.geometry;
  const double resistiveScale = ResistiveScale(columns.resistiveKind, options.geometry);
  const double hallScale = HallScale(columns.hallKind, options.geometry);
  std::vector<TSkippedCell>& skipped = result.reading.skipped;
  for (const TDataRow& row : table.rows) {
    const int tc = columns.temperature;
    const std::string* tText = CellText(row, tc);
    if (!tText) {
      skipped.push_back({row.line, "T"});
      continue;
    }
    const std::optional<double> t = ParseDataNumber(*tText, table.decimalComma);
    if (!t) return result.Fail(TDataProblem::NotANumber, row.line, tc + 1, *tText);
    TTransportPoint point;
    point.line = row.line;
    const TDataProblem kelvin = TemperatureInKelvin(*t, celsius, point.temperature);
    if (kelvin != TDataProblem::None) return result.Fail(kelvin, row.line, tc + 1, *tText);
    if (resistive) {
      double sigma = 0;
      const TCellRead read = ReadQuantity(row, table.decimalComma, columns.resistive, resistiveUnit,
                                          columns.resistiveUncertainty, resistiveUUnit, sigma);
      if (read.error.problem != TDataProblem::None) {
        result.error = read.error;
        return result;
      }
      if (read.present) {
        const std::string& text = row.cells[static_cast<std::size_t>(columns.resistive)];
        if (!(read.value > 0))
          return result.Fail(TDataProblem::ValueNotPositive, row.line, columns.resistive + 1, text);
        // ρ = 1/σ, and to first order u_ρ = u_σ/σ².
        const bool inverse = columns.resistiveKind == TResistiveColumn::Conductivity;
        point.resistivity = (inverse ? 1 / read.value : read.value) * resistiveScale;
        point.resistivityUncertainty = (inverse ? sigma / (read.value * read.value) : sigma) * resistiveScale;
        if (!Positive(point.resistivity) || !std::isfinite(point.resistivityUncertainty))
          return result.Fail(TDataProblem::ValueNotPositive, row.line, columns.resistive + 1, text);
        point.hasResistivity = true;
      } else {
        skipped.push_back({row.line, resistiveName});
      }
    }
    if (hall) {
      double sigma = 0;
      const TCellRead read = ReadQuantity(row, table.decimalComma, columns.hall, hallUnit,
                                          columns.hallUncertainty, hallUUnit, sigma);
      if (read.error.problem != TDataProblem::None) {
        result.error = read.error;
        return result;
      }
      if (read.present) {
        point.hallCoefficient = read.value * hallScale;
        point.hallUncertainty = sigma * hallScale;
        if (!std::isfinite(point.hallCoefficient) || !std::isfinite(point.hallUncertainty))
          return result.Fail(TDataProblem::NotANumber, row.line, columns.hall + 1,
                             row.cells[static_cast<std::size_t>(columns.hall)]);
        point.hasHall = true;
      } else {
        skipped.push_back({row.line, hallName});
      }
    }
    if (point.hasResistivity || point.hasHall) data.points.push_back(point);
  }
  if (TooFewDataPoints(data.points.size()))
    return result.Fail(TDataProblem::TooFewPoints, 0, 0, std::to_string(data.points.size()));
  result.data = std::move(data);
  return result;
}

TTransportDataResult ReadTransportData(std::string_view text, const TTransportColumns& columns,
                                       const TTransportReadOptions& options) {
  if (DataFileTooLarge(text)) return TTransportDataResult{}.Fail(TDataProblem::FileTooLarge);
  return ConvertTransportData(ReadDataTable(text), columns, options);
}

TMeasuredData ConductivityAsMeasuredData(const TTransportData& data) {
  TMeasuredData conductivity;
  conductivity.source = data.source;
  for (const TTransportPoint& p : data.points) {
    if (!p.hasResistivity) continue;
    // σ = 1/ρ with the same relative uncertainty.
    const double sigma = 1 / p.resistivity;
    conductivity.points.push_back(
        {p.line, p.temperature, sigma, sigma * p.resistivityUncertainty / p.resistivity});
  }
  return conductivity;
}

}  // namespace pnj
