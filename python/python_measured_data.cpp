#include "python/python_measured_data.h"

#include <pybind11/numpy.h>

#include <optional>
#include <string>
#include <vector>

#include "app/lab_commands.h"
#include "core/error.h"
#include "core/error_messages.h"
#include "core/messages.h"
#include "python/python_errors.h"
#include "python/python_inputs.h"
#include "results/safe_file.h"

namespace pnj::python {

const char* DataProblemCode(TDataProblem problem) {
  switch (problem) {
    case TDataProblem::None:
      break;
    case TDataProblem::NoColumn:
      return "NoColumn";
    case TDataProblem::NotANumber:
      return "NotANumber";
    case TDataProblem::TemperatureNotPositive:
      return "TemperatureNotPositive";
    case TDataProblem::DensityNotPositive:
      return "DensityNotPositive";
    case TDataProblem::HallCoefficientZero:
      return "HallCoefficientZero";
    case TDataProblem::HallSignsMixed:
      return "HallSignsMixed";
    case TDataProblem::UncertaintyNegative:
      return "UncertaintyNegative";
    case TDataProblem::HallFactorNotPositive:
      return "HallFactorNotPositive";
    case TDataProblem::TooFewPoints:
      return "TooFewPoints";
    case TDataProblem::FileTooLarge:
      return "FileTooLarge";
    case TDataProblem::ValueNotPositive:
      return "ValueNotPositive";
    case TDataProblem::GeometryNotPositive:
      return "GeometryNotPositive";
    case TDataProblem::NothingChosen:
      return "NothingChosen";
    case TDataProblem::BelowAbsoluteZero:
      return "BelowAbsoluteZero";
    case TDataProblem::UnitMismatch:
      return "UnitMismatch";
    case TDataProblem::UnitUnknown:
      return "UnitUnknown";
  }
  return "";
}

std::string DataFilePath(const py::object& file) {
  std::string path = py::module_::import("os").attr("fspath")(file).cast<std::string>();
  // As Python's own open: a NUL would end the name early and read another file.
  if (path.find('\0') != std::string::npos)
    RaiseDataError("FileNameHasNul", "embedded null byte in the file name");
  return path;
}

void RaiseImportError(const TRunReport& report, const std::string& path) {
  if (report.dataError) RaiseReadError(*report.dataError, path);
  if (const std::optional<TError>& error = report.error) {
    RaiseDataError(ErrorCodeName(error->code), IsFileRefusal(*error) ? MessageText(*error, TLanguage::English)
                                                                     : MessageText(*error) + ": " + path);
  }
}

TUnitChoices ReadUnitChoices(const py::object& units, const std::vector<TColumnKey>& keys) {
  TUnitChoices choices;
  if (units.is_none()) return choices;
  std::string text;
  if (py::isinstance<py::str>(units)) {
    text = units.cast<std::string>();
  } else if (py::isinstance<py::dict>(units)) {
    for (const auto& [column, unit] : units.cast<py::dict>()) {
      if (!py::isinstance<py::str>(unit) ||
          !(py::isinstance<py::str>(column) || py::isinstance<py::int_>(column)))
        throw py::type_error("units maps a column key or number to a unit text: {'vh': 'mV', 1: 'degC'}");
      text +=
          (text.empty() ? "" : ",") + py::str(column).cast<std::string>() + "=" + unit.cast<std::string>();
    }
    if (text.empty()) return choices;
  } else {
    throw py::type_error("units is a text such as 'vh=mV,T=degC' or a dict");
  }
  if (const std::string error = ParseUnitChoices(text, keys, choices); !error.empty())
    RaiseDataError("UnknownUnit", error);
  return choices;
}

py::dict ReadingUnits(const TDataReading& reading) {
  py::dict units;
  for (const TColumnReading& column : reading.columns) units[py::str(column.quantity)] = UnitKey(column.unit);
  return units;
}

py::list ReadingNotes(const TDataReading& reading) {
  py::list notes;
  for (const TSkippedCell& skipped : reading.skipped)
    notes.append(SkippedCellMessage(skipped, TLanguage::English));
  return notes;
}

void RaiseReadError(const TDataError& error, const std::string& path) {
  RaiseDataError(DataProblemCode(error.problem),
                 (path.empty() ? std::string() : path + ": ") + DataErrorMessage(error, TLanguage::English),
                 error.line, error.column, error.text);
}

namespace {

using TDoubles = TDoubleColumn;

TMeasuredQuantity ReadQuantity(const py::object& quantity) {
  if (!py::isinstance<py::str>(quantity)) throw py::type_error("quantity must be 'n', 'p' or 'rh'");
  const std::string key = quantity.cast<std::string>();
  for (TMeasuredQuantity q :
       {TMeasuredQuantity::Electrons, TMeasuredQuantity::Holes, TMeasuredQuantity::HallCoefficient}) {
    if (key == MeasuredQuantityKey(q)) return q;
  }
  RaiseDataError("UnknownQuantity", "unknown quantity '" + key + "' (n, p or rh)");
}

}  // namespace

TDoubleColumn Column(const py::object& values, const char* name) {
  TDoubles array;
  try {
    array = TDoubles::ensure(values);
  } catch (const py::error_already_set&) {
  }
  if (!array) throw py::type_error(std::string(name) + " must be a sequence of numbers");
  if (array.ndim() != 1) throw py::type_error(std::string(name) + " must be one-dimensional");
  return array;
}

namespace {

// The arrays as columns of numbers, which the import reads as a file's cells.
TDataValues ValuesOf(const TMeasuredArguments& arguments) {
  std::vector<TDoubles> columns = {Column(arguments.temperatures, "T"), Column(arguments.values, "values")};
  if (!arguments.uncertainties.is_none()) columns.push_back(Column(arguments.uncertainties, "uncertainties"));
  for (const TDoubles& column : columns) {
    if (column.size() != columns[0].size()) {
      std::string sizes;
      for (const TDoubles& c : columns) sizes += (sizes.empty() ? "" : ", ") + std::to_string(c.size());
      RaiseDataError("LengthsDiffer", "T, values and uncertainties differ in length (" + sizes + ")");
    }
  }
  TDataValues values;
  for (const TDoubles& column : columns) values.emplace_back(column.data(), column.data() + column.size());
  return values;
}

}  // namespace

TMeasuredRead ImportMeasuredArguments(TWorkspace& workspace, const TMeasuredArguments& arguments) {
  const bool fromFile = !arguments.file.is_none();
  const bool fromArrays = !arguments.temperatures.is_none() || !arguments.values.is_none();
  if (fromFile == fromArrays) throw py::type_error("give either T and values (arrays) or data (a file)");
  if (fromArrays && (arguments.temperatures.is_none() || arguments.values.is_none()))
    throw py::type_error("T and values are both needed");
  if (fromFile && !arguments.uncertainties.is_none())
    throw py::type_error("uncertainties come from the file's third column");
  if (fromArrays && !arguments.units.is_none())
    throw py::type_error("units are a file's: arrays are in K and cm^-3 or cm^3/C");
  const TMeasuredQuantity quantity = ReadQuantity(arguments.quantity);
  const double hallFactor = ReadInputValue(arguments.hallFactor, "hall_factor").value;
  const TUnitChoices units = ReadUnitChoices(arguments.units, MeasuredColumnKeys(quantity));

  // Through the lab's import command, as the command line's --data and the window's page read theirs.
  const std::string path = fromFile ? DataFilePath(arguments.file) : std::string();
  const TRunReport report =
      fromFile ? ImportMeasuredFileCommand(workspace, path, quantity, hallFactor, units)
               : ImportMeasuredValuesCommand(workspace, ValuesOf(arguments), quantity, hallFactor);
  RaiseImportError(report, path);
  return {*workspace.Measured(), report.reading};
}

}  // namespace pnj::python
