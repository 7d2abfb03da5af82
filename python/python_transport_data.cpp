#include "python/python_transport_data.h"

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "app/lab_commands.h"
#include "lab/transport_columns.h"
#include "lab/unit_choices.h"
#include "python/numpy_arrays.h"
#include "python/python_errors.h"
#include "python/python_inputs.h"
#include "python/python_measured_data.h"

namespace pnj::python {

namespace {

// The array layout's columns (0-based), whatever was given.
constexpr int kResistiveColumn = 1;
constexpr int kHallColumn = 3;
constexpr int kArrayColumns = 5;

struct TQuantityArgument {
  const char* name;
  const py::object* values;
  const py::object* uncertainties;
};

// The one quantity of its group given (or none); TypeError for two, or an uncertainty without its values.
// The argument pointed to is one of the caller's.
template <typename TKind>
std::pair<TKind, const TQuantityArgument*> OneOf(
    const std::vector<std::pair<TKind, const TQuantityArgument*>>& group, const char* what) {
  std::pair<TKind, const TQuantityArgument*> chosen{TKind::None, nullptr};
  for (const auto& [kind, pointer] : group) {
    const TQuantityArgument& argument = *pointer;
    if (argument.values->is_none()) {
      if (!argument.uncertainties->is_none())
        throw py::type_error(std::string(argument.name) + "_uncertainty needs " + argument.name);
      continue;
    }
    if (chosen.second)
      throw py::type_error(std::string("give one ") + what + " quantity, not both " + chosen.second->name +
                           " and " + argument.name);
    chosen = {kind, pointer};
  }
  return chosen;
}

// The arrays in the import's layout of columns; columns says which hold what.
TDataValues ValuesOf(const TTransportArguments& a, TTransportColumns& columns) {
  const TQuantityArgument arguments[] = {{"rho", &a.rho, &a.rhoUncertainty},
                                         {"sigma", &a.sigma, &a.sigmaUncertainty},
                                         {"v", &a.v, &a.vUncertainty},
                                         {"rh", &a.rh, &a.rhUncertainty},
                                         {"vh", &a.vh, &a.vhUncertainty}};
  const auto resistive = OneOf<TResistiveColumn>({{TResistiveColumn::Resistivity, &arguments[0]},
                                                  {TResistiveColumn::Conductivity, &arguments[1]},
                                                  {TResistiveColumn::SampleVoltage, &arguments[2]}},
                                                 "resistive (rho, sigma, v)");
  const auto hall = OneOf<THallColumn>(
      {{THallColumn::HallCoefficient, &arguments[3]}, {THallColumn::HallVoltage, &arguments[4]}},
      "Hall (rh, vh)");
  std::vector<std::pair<std::string, TDoubleColumn>> given = {{"T", Column(a.temperatures, "T")}};
  std::vector<int> at = {0};  // the column of each given array
  const auto add = [&](const TQuantityArgument* argument, int column) {
    if (!argument) return;
    given.emplace_back(argument->name, Column(*argument->values, argument->name));
    at.push_back(column);
    if (argument->uncertainties->is_none()) return;
    const std::string name = std::string(argument->name) + "_uncertainty";
    given.emplace_back(name, Column(*argument->uncertainties, name.c_str()));
    at.push_back(column + 1);
  };
  add(resistive.second, kResistiveColumn);
  add(hall.second, kHallColumn);
  columns = {};
  columns.resistiveKind = resistive.first;
  columns.resistive = resistive.second ? kResistiveColumn : -1;
  columns.hallKind = hall.first;
  columns.hall = hall.second ? kHallColumn : -1;
  for (std::size_t k = 1; k < at.size(); ++k) {
    if (at[k] == kResistiveColumn + 1) columns.resistiveUncertainty = at[k];
    if (at[k] == kHallColumn + 1) columns.hallUncertainty = at[k];
  }
  for (const auto& [name, column] : given) {
    if (column.size() != given[0].second.size()) {
      std::string sizes;
      for (const auto& [n, c] : given)
        sizes += (sizes.empty() ? "" : ", ") + n + " " + std::to_string(c.size());
      RaiseDataError("LengthsDiffer", "the arrays differ in length (" + sizes + ")");
    }
  }
  TDataValues values(kArrayColumns);
  for (std::size_t c = 0; c < given.size(); ++c) {
    const TDoubleColumn& column = given[c].second;
    values[static_cast<std::size_t>(at[c])].assign(column.data(), column.data() + column.size());
  }
  return values;
}

double GeometryNumber(const py::object& value, const char* name) {
  return value.is_none() ? 0 : ReadInputValue(value, name).value;
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// One value per point; NaN where the point has no such value.
template <typename TValue>
py::array PointValues(const TPyTransportData& d, TValue value) {
  std::vector<double> values;
  for (const TTransportPoint& p : d.data.points) values.push_back(value(p));
  return Doubles(values);
}

}  // namespace

void RegisterTransportData(py::module_& module) {
  py::class_<TPyTransportData>(
      module, "TransportData",
      "Measured transport as read: T in K, rho in Ohm cm, R_H in cm^3/C (signed), NaN "
      "where a point has no such value.")
      .def_property_readonly(
          "T",
          [](const TPyTransportData& d) { return PointValues(d, [](auto& p) { return p.temperature; }); },
          "temperature in K (read in degC: +273.15)")
      .def_property_readonly(
          "rho",
          [](const TPyTransportData& d) {
            return PointValues(d, [](auto& p) { return p.hasResistivity ? p.resistivity : kNaN; });
          },
          "resistivity in Ohm cm (from sigma: 1/sigma; from v: v w d/(I l))")
      .def_property_readonly(
          "rho_uncertainty",
          [](const TPyTransportData& d) {
            return PointValues(d, [](auto& p) { return p.hasResistivity ? p.resistivityUncertainty : kNaN; });
          },
          "its standard uncertainty, 0 where none was given")
      .def_property_readonly(
          "R_H",
          [](const TPyTransportData& d) {
            return PointValues(d, [](auto& p) { return p.hasHall ? p.hallCoefficient : kNaN; });
          },
          "Hall coefficient in cm^3/C, signed (from vh: vh d/(I B))")
      .def_property_readonly(
          "R_H_uncertainty",
          [](const TPyTransportData& d) {
            return PointValues(d, [](auto& p) { return p.hasHall ? p.hallUncertainty : kNaN; });
          },
          "its standard uncertainty, 0 where none was given")
      .def_property_readonly(
          "line",
          [](const TPyTransportData& d) {
            std::vector<int> lines;
            for (const TTransportPoint& p : d.data.points) lines.push_back(p.line);
            return py::array_t<int>(static_cast<py::ssize_t>(lines.size()), lines.data());
          },
          "the file's line of each point (for arrays its position from 1)")
      .def_property_readonly(
          "resistive_column",
          [](const TPyTransportData& d) { return ResistiveColumnKey(d.data.resistiveKind); },
          "'rho', 'sigma', 'v' or ''")
      .def_property_readonly(
          "hall_column", [](const TPyTransportData& d) { return HallColumnKey(d.data.hallKind); },
          "'rh', 'vh' or ''")
      .def_property_readonly(
          "celsius", [](const TPyTransportData& d) { return d.data.unit == TTemperatureUnit::Celsius; },
          "whether T was read in degC")
      .def_property_readonly(
          "source", [](const TPyTransportData& d) { return d.data.source; },
          "the file's path, empty for arrays")
      .def_property_readonly(
          "units", [](const TPyTransportData& d) { return ReadingUnits(d.reading); },
          "the unit each column was read in, by quantity ('T': 'degC', 'U_H': 'mV'), from units=, the "
          "file's header or units row, or the program's")
      .def_property_readonly(
          "notes", [](const TPyTransportData& d) { return ReadingNotes(d.reading); },
          "the points left out for an empty cell ('line 8: R_H empty, point skipped')")
      .def_property_readonly(
          "skipped_lines", [](const TPyTransportData& d) { return d.reading.skippedLines; },
          "text lines before the data (an instrument's block) read as nothing")
      .def("__len__", [](const TPyTransportData& d) { return d.data.points.size(); });
}

TTransportRead ImportTransportArguments(TWorkspace& workspace, const TTransportArguments& a) {
  const bool fromFile = !a.file.is_none();
  const bool fromArrays = !a.temperatures.is_none();
  if (fromFile == fromArrays)
    throw py::type_error("give either T and the quantities (arrays) or data (a file)");
  if (fromFile != !a.columns.is_none())
    throw py::type_error(fromFile
                             ? "a file needs columns, as pnjunction-sweep --column names them: 'rho,u,rh,u'"
                             : "columns are a file's: arrays go by their keywords");
  TTransportRead read;
  read.options.unit = a.celsius ? TTemperatureUnit::Celsius : TTemperatureUnit::Kelvin;
  read.options.geometry = {GeometryNumber(a.thickness, "thickness"), GeometryNumber(a.width, "width"),
                           GeometryNumber(a.length, "length"), GeometryNumber(a.current, "current"),
                           GeometryNumber(a.field, "field")};
  // Through the lab's import command, as the command line's --data and the window's fit window read theirs.
  std::string path;
  TRunReport report;
  if (fromFile) {
    for (const py::object* quantity : {&a.rho, &a.rhoUncertainty, &a.sigma, &a.sigmaUncertainty, &a.v,
                                       &a.vUncertainty, &a.rh, &a.rhUncertainty, &a.vh, &a.vhUncertainty}) {
      if (!quantity->is_none())
        throw py::type_error("a file's quantities come from its columns, not as arrays");
    }
    if (!py::isinstance<py::str>(a.columns)) throw py::type_error("columns is a text such as 'rho,u,rh,u'");
    TTransportColumns columns;
    if (const std::string error = ParseTransportColumns(a.columns.cast<std::string>(), columns);
        !error.empty())
      RaiseDataError("UnknownColumns", error);
    read.options.units = ReadUnitChoices(a.units, TransportColumnKeys(columns));
    path = DataFilePath(a.file);
    report = ImportTransportDataCommand(workspace, path, columns, read.options);
  } else {
    if (!a.units.is_none())
      throw py::type_error("units are a file's: arrays go in the units of their keywords");
    TTransportColumns columns;
    const TDataValues values = ValuesOf(a, columns);
    report = ImportTransportValuesCommand(workspace, values, columns, read.options);
  }
  RaiseImportError(report, path);
  read.data = *workspace.Transport();
  read.reading = std::move(report.reading);
  read.data.source = path;  // the whole path, where the workspace names the file alone
  return read;
}

}  // namespace pnj::python
