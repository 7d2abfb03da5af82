#include "workspace/lab_data_json.h"

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>

namespace pnj {
namespace {

constexpr std::array<std::pair<TResistiveColumn, const char*>, 4> kResistiveNames{
    {{TResistiveColumn::None, "none"},
     {TResistiveColumn::Resistivity, "rho"},
     {TResistiveColumn::Conductivity, "sigma"},
     {TResistiveColumn::SampleVoltage, "voltage"}}};
constexpr std::array<std::pair<THallColumn, const char*>, 3> kHallNames{
    {{THallColumn::None, "none"},
     {THallColumn::HallCoefficient, "rh"},
     {THallColumn::HallVoltage, "voltage"}}};
constexpr std::array<std::pair<TTemperatureUnit, const char*>, 2> kUnitNames{
    {{TTemperatureUnit::Kelvin, "K"}, {TTemperatureUnit::Celsius, "degC"}}};

template <class TEnum, std::size_t N>
const char* NameOf(TEnum value, const std::array<std::pair<TEnum, const char*>, N>& names) {
  for (const auto& [choice, name] : names)
    if (choice == value) return name;
  return "";
}

// The sample's numbers as saved, in SI units.
constexpr std::array<std::pair<const char*, double TSampleGeometry::*>, 5> kGeometryFields{
    {{"thickness_m", &TSampleGeometry::thickness},
     {"width_m", &TSampleGeometry::width},
     {"length_m", &TSampleGeometry::length},
     {"current_A", &TSampleGeometry::current},
     {"field_T", &TSampleGeometry::field}}};

bool UsesGeometry(const TTransportData& data) {
  return data.resistiveKind == TResistiveColumn::SampleVoltage || data.hallKind == THallColumn::HallVoltage;
}

std::string Dumped(double value) {
  return TJson(value).dump();
}

// Data, or one of their points, must be an object: false with the error naming the field otherwise.
bool IsObject(const TJson& json, std::string field, TError& error) {
  if (json.is_object()) return true;
  error.code = TErrorCode::WorkspaceFieldType;
  error.field = std::move(field);
  error.text = "object";
  return false;
}

// A line number as the reader gives it; past an int it would not convert.
bool IsLine(double line) {
  return line >= 0 && line <= std::numeric_limits<int>::max();
}

// One point under "transport.points[k]."; false with the error set when it is off.
bool ReadTransportPoint(const TJson& json, std::size_t index, const TTransportData& data, TTransportPoint& p,
                        TError& error) {
  const std::string prefix = "transport.points[" + std::to_string(index + 1) + "].";
  if (!IsObject(json, prefix.substr(0, prefix.size() - 1), error)) return false;
  TFieldReader fields(json, prefix, 0, error);
  double line = 0;
  fields.Number("line", line);
  fields.Number("T_K", p.temperature);
  if (fields.Failed()) return false;
  if (!IsLine(line)) {
    fields.Fail(TErrorCode::WorkspaceFieldValue, "line", Dumped(line));
    return false;
  }
  p.line = static_cast<int>(line);
  if (!(p.temperature > 0) || !std::isfinite(p.temperature)) {
    fields.Fail(TErrorCode::WorkspaceFieldValue, "T_K", Dumped(p.temperature));
    return false;
  }
  // A value and its uncertainty, both or neither; the value checked by valid.
  const auto pair = [&](const char* key, const char* uncertaintyKey, bool allowed, double& value,
                        double& uncertainty, bool (*valid)(double)) {
    if (fields.Failed() || json.find(key) == json.end()) return false;
    if (!allowed) {  // a ρ in data read without a ρ column: not what the reader makes
      fields.Fail(TErrorCode::WorkspaceFieldValue, key, json.at(key).dump());
      return false;
    }
    fields.Number(key, value);
    fields.Number(uncertaintyKey, uncertainty);
    if (fields.Failed()) return false;
    if (!valid(value) || !std::isfinite(value)) {
      fields.Fail(TErrorCode::WorkspaceFieldValue, key, Dumped(value));
      return false;
    }
    if (!(uncertainty >= 0) || !std::isfinite(uncertainty)) {
      fields.Fail(TErrorCode::WorkspaceFieldValue, uncertaintyKey, Dumped(uncertainty));
      return false;
    }
    return true;
  };
  p.hasResistivity =
      pair("rho_ohm_cm", "rho_uncertainty_ohm_cm", data.resistiveKind != TResistiveColumn::None,
           p.resistivity, p.resistivityUncertainty, [](double v) { return v > 0; });
  p.hasHall = pair("RH_cm3_C", "RH_uncertainty_cm3_C", data.hallKind != THallColumn::None, p.hallCoefficient,
                   p.hallUncertainty, [](double) { return true; });
  if (fields.Failed()) return false;
  if (!p.hasResistivity && !p.hasHall) {
    fields.Fail(TErrorCode::WorkspaceFieldMissing,
                data.resistiveKind != TResistiveColumn::None ? "rho_ohm_cm" : "RH_cm3_C");
    return false;
  }
  return true;
}

}  // namespace

TJson MeasuredJson(const TMeasuredData& data) {
  TJson points = TJson::array();
  for (const TMeasuredPoint& p : data.points)
    points.push_back({{"line", p.line},
                      {"T_K", p.temperature},
                      {"density_cm-3", p.density},
                      {"uncertainty_cm-3", p.uncertainty}});
  return {{"file", data.source},
          {"column", MeasuredQuantityKey(data.quantity)},
          {"carrier", data.carrier == TMeasuredCarrier::Electrons ? "electrons" : "holes"},
          {"hall_factor", data.hallFactor},
          {"points", std::move(points)}};
}

bool ReadMeasuredJson(const TJson& json, TMeasuredData& data, TError& error) {
  const auto bad = [&error](std::string text) {
    error.code = TErrorCode::WorkspaceFieldValue;
    error.field = "measured";
    error.text = std::move(text);
    return false;
  };
  if (!IsObject(json, "measured", error)) return false;
  const auto text = [&json](const char* key) -> std::optional<std::string> {
    const auto it = json.find(key);
    if (it == json.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
  };
  const std::optional<std::string> file = text("file"), column = text("column"), carrier = text("carrier");
  const auto hall = json.find("hall_factor");
  const auto points = json.find("points");
  if (!file || !column || !carrier || hall == json.end() || !hall->is_number() || points == json.end() ||
      !points->is_array())
    return bad("file, column, carrier, hall_factor, points");
  data.source = *file;
  bool known = false;
  for (const TMeasuredQuantity quantity : kMeasuredQuantities) {
    if (*column != MeasuredQuantityKey(quantity)) continue;
    data.quantity = quantity;
    known = true;
  }
  if (!known) return bad("column " + Quoted(*column));
  if (*carrier != "electrons" && *carrier != "holes") return bad("carrier " + Quoted(*carrier));
  data.carrier = *carrier == "electrons" ? TMeasuredCarrier::Electrons : TMeasuredCarrier::Holes;
  data.hallFactor = hall->get<double>();
  if (!(data.hallFactor > 0) || !std::isfinite(data.hallFactor)) return bad("hall_factor");
  for (const TJson& point : *points) {
    const auto number = [&point](const char* key, double& value) {
      const auto it = point.is_object() ? point.find(key) : point.end();
      if (!point.is_object() || it == point.end() || !it->is_number()) return false;
      value = it->get<double>();
      return std::isfinite(value);
    };
    TMeasuredPoint p;
    double line = 0;
    if (!number("line", line) || !number("T_K", p.temperature) || !number("density_cm-3", p.density) ||
        !number("uncertainty_cm-3", p.uncertainty) || !(p.temperature > 0) || !(p.density > 0) ||
        !(p.uncertainty >= 0) || !IsLine(line))
      return bad("point " + std::to_string(data.points.size() + 1));
    p.line = static_cast<int>(line);
    data.points.push_back(p);
  }
  if (TooFewDataPoints(data.points.size())) return bad("fewer than 3 points");
  return true;
}

TJson TransportDataJson(const TTransportData& data) {
  TJson points = TJson::array();
  for (const TTransportPoint& p : data.points) {
    TJson point = {{"line", p.line}, {"T_K", p.temperature}};
    if (p.hasResistivity) {
      point["rho_ohm_cm"] = p.resistivity;
      point["rho_uncertainty_ohm_cm"] = p.resistivityUncertainty;
    }
    if (p.hasHall) {
      point["RH_cm3_C"] = p.hallCoefficient;
      point["RH_uncertainty_cm3_C"] = p.hallUncertainty;
    }
    points.push_back(std::move(point));
  }
  TJson json = {{"file", data.source},
                {"resistive", NameOf(data.resistiveKind, kResistiveNames)},
                {"hall", NameOf(data.hallKind, kHallNames)},
                {"unit", NameOf(data.unit, kUnitNames)}};
  if (UsesGeometry(data)) {
    TJson geometry = TJson::object();
    for (const auto& [key, member] : kGeometryFields) geometry[key] = data.geometry.*member;
    json["geometry"] = std::move(geometry);
  }
  json["points"] = std::move(points);
  return json;
}

bool ReadTransportDataJson(const TJson& json, TTransportData& data, TError& error) {
  TFieldReader fields(json, "transport.", 0, error);
  if (!IsObject(json, "transport", error)) return false;
  fields.Text("file", data.source);
  fields.Choice("resistive", data.resistiveKind, kResistiveNames);
  fields.Choice("hall", data.hallKind, kHallNames);
  fields.Choice("unit", data.unit, kUnitNames);
  if (fields.Failed()) return false;
  if (data.resistiveKind == TResistiveColumn::None && data.hallKind == THallColumn::None) {
    fields.Fail(TErrorCode::WorkspaceFieldValue, "resistive", "none");
    return false;
  }
  if (UsesGeometry(data)) {
    const TJson* geometry = fields.Object("geometry");
    if (geometry == nullptr) return false;
    TFieldReader sample(*geometry, "transport.geometry.", 0, error);
    for (const auto& [key, member] : kGeometryFields) {
      double& value = data.geometry.*member;
      sample.Number(key, value);
      if (!sample.Failed() && (!(value >= 0) || !std::isfinite(value)))
        sample.Fail(TErrorCode::WorkspaceFieldValue, key, Dumped(value));
    }
    if (sample.Failed()) return false;
  }
  const auto points = json.find("points");
  if (points == json.end()) {
    fields.Fail(TErrorCode::WorkspaceFieldMissing, "points");
    return false;
  }
  if (!points->is_array()) {
    fields.Fail(TErrorCode::WorkspaceFieldType, "points", "array");
    return false;
  }
  for (std::size_t k = 0; k < points->size(); ++k) {
    TTransportPoint p;
    if (!ReadTransportPoint((*points)[k], k, data, p, error)) return false;
    data.points.push_back(p);
  }
  if (TooFewDataPoints(data.points.size())) {
    fields.Fail(TErrorCode::WorkspaceFieldValue, "points", "fewer than 3 points");
    return false;
  }
  return true;
}

}  // namespace pnj
