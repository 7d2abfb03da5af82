#include "lab/transport_data.h"

#include <cmath>

namespace pnj {
namespace {

TTransportDataResult Fail(TDataProblem problem, int line, int column, std::string text = {}) {
  return {std::nullopt, {problem, line, column, std::move(text)}};
}

bool Positive(double value) {
  return value > 0 && std::isfinite(value);
}

// Metres³ per coulomb to cm³/C, and Ω m to Ω cm.
constexpr double kCubicCentimetresPerCubicMetre = 1e6;
constexpr double kCentimetresPerMetre = 100;

// The factor that turns a cell of the column into ρ (Ω cm) or R_H (cm³/C); for σ the cell is inverted
// first. Both conversions are linear, so an uncertainty scales alike.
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

// A quantity cell and its uncertainty: an empty or missing cell leaves the quantity out.
TCellRead ReadQuantity(const TDataRow& row, int column, int uncertaintyColumn, double& uncertainty) {
  TCellRead read;
  uncertainty = 0;
  const auto cellText = [&](int c) -> const std::string* {
    if (c < 0 || c >= static_cast<int>(row.cells.size()) || row.cells[static_cast<std::size_t>(c)].empty())
      return nullptr;
    return &row.cells[static_cast<std::size_t>(c)];
  };
  const std::string* text = cellText(column);
  if (!text) return read;
  const std::optional<double> value = ParseDataNumber(*text);
  if (!value) {
    read.error = {TDataProblem::NotANumber, row.line, column + 1, *text};
    return read;
  }
  read.present = true;
  read.value = *value;
  if (const std::string* u = cellText(uncertaintyColumn)) {
    const std::optional<double> sigma = ParseDataNumber(*u);
    if (!sigma) {
      read.error = {TDataProblem::NotANumber, row.line, uncertaintyColumn + 1, *u};
    } else if (*sigma < 0) {
      read.error = {TDataProblem::UncertaintyNegative, row.line, uncertaintyColumn + 1, *u};
    } else {
      uncertainty = *sigma;
    }
  }
  return read;
}

}  // namespace

TTransportDataResult ConvertTransportData(const TDataTable& table, const TTransportColumns& columns,
                                          const TTransportReadOptions& options) {
  const bool resistive = columns.resistiveKind != TResistiveColumn::None;
  const bool hall = columns.hallKind != THallColumn::None;
  if (!resistive && !hall) return Fail(TDataProblem::NothingChosen, 0, 0);
  if (GeometryNeeded(columns) && !GeometryValid(columns, options.geometry))
    return Fail(TDataProblem::GeometryNotPositive, 0, 0);
  const auto outside = [&](int column, bool required) {
    return column >= table.columnCount || column < -1 || (required && column < 0);
  };
  const std::pair<int, bool> checks[] = {{columns.temperature, true},
                                         {resistive ? columns.resistive : -1, resistive},
                                         {resistive ? columns.resistiveUncertainty : -1, false},
                                         {hall ? columns.hall : -1, hall},
                                         {hall ? columns.hallUncertainty : -1, false}};
  for (const auto& [column, required] : checks)
    if (outside(column, required)) return Fail(TDataProblem::NoColumn, 0, column + 1);

  TTransportData data;
  data.resistiveKind = columns.resistiveKind;
  data.hallKind = columns.hallKind;
  data.unit = options.unit;
  if (GeometryNeeded(columns)) data.geometry = options.geometry;
  const double resistiveScale = ResistiveScale(columns.resistiveKind, options.geometry);
  const double hallScale = HallScale(columns.hallKind, options.geometry);
  for (const TDataRow& row : table.rows) {
    const int tc = columns.temperature;
    if (tc >= static_cast<int>(row.cells.size()) || row.cells[static_cast<std::size_t>(tc)].empty())
      return Fail(TDataProblem::NoColumn, row.line, tc + 1);
    const std::string& tText = row.cells[static_cast<std::size_t>(tc)];
    const std::optional<double> t = ParseDataNumber(tText);
    if (!t) return Fail(TDataProblem::NotANumber, row.line, tc + 1, tText);
    TTransportPoint point;
    point.line = row.line;
    if (options.unit == TTemperatureUnit::Celsius) {
      point.temperature = *t + kCelsiusZero;
      if (!(point.temperature > 0)) return Fail(TDataProblem::BelowAbsoluteZero, row.line, tc + 1, tText);
    } else {
      point.temperature = *t;
      if (!(point.temperature > 0))
        return Fail(TDataProblem::TemperatureNotPositive, row.line, tc + 1, tText);
    }
    if (resistive) {
      double sigma = 0;
      const TCellRead read = ReadQuantity(row, columns.resistive, columns.resistiveUncertainty, sigma);
      if (read.error.problem != TDataProblem::None) return {std::nullopt, read.error};
      if (read.present) {
        const std::string& text = row.cells[static_cast<std::size_t>(columns.resistive)];
        if (!(read.value > 0))
          return Fail(TDataProblem::ValueNotPositive, row.line, columns.resistive + 1, text);
        // ρ = 1/σ, and to first order u_ρ = u_σ/σ².
        const bool inverse = columns.resistiveKind == TResistiveColumn::Conductivity;
        point.resistivity = (inverse ? 1 / read.value : read.value) * resistiveScale;
        point.resistivityUncertainty = (inverse ? sigma / (read.value * read.value) : sigma) * resistiveScale;
        if (!Positive(point.resistivity) || !std::isfinite(point.resistivityUncertainty))
          return Fail(TDataProblem::ValueNotPositive, row.line, columns.resistive + 1, text);
        point.hasResistivity = true;
      }
    }
    if (hall) {
      double sigma = 0;
      const TCellRead read = ReadQuantity(row, columns.hall, columns.hallUncertainty, sigma);
      if (read.error.problem != TDataProblem::None) return {std::nullopt, read.error};
      if (read.present) {
        point.hallCoefficient = read.value * hallScale;
        point.hallUncertainty = sigma * hallScale;
        if (!std::isfinite(point.hallCoefficient) || !std::isfinite(point.hallUncertainty))
          return Fail(TDataProblem::NotANumber, row.line, columns.hall + 1,
                      row.cells[static_cast<std::size_t>(columns.hall)]);
        point.hasHall = true;
      }
    }
    if (!point.hasResistivity && !point.hasHall)
      return Fail(TDataProblem::NoColumn, row.line, (resistive ? columns.resistive : columns.hall) + 1);
    data.points.push_back(point);
  }
  if (data.points.size() < 3)
    return Fail(TDataProblem::TooFewPoints, 0, 0, std::to_string(data.points.size()));
  return {std::move(data), {}};
}

TTransportDataResult ReadTransportData(std::string_view text, const TTransportColumns& columns,
                                       const TTransportReadOptions& options) {
  if (text.size() > kMaxDataFileBytes) return Fail(TDataProblem::FileTooLarge, 0, 0);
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
