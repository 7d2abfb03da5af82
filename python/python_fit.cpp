#include "python/python_fit.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/lab_commands.h"
#include "app/slope_commands.h"
#include "lab/density_fit.h"
#include "python/extended_precision.h"
#include "python/python_errors.h"
#include "python/python_fit_results.h"
#include "python/python_inputs.h"
#include "python/python_measured_data.h"

namespace pnj::python {

namespace {

constexpr const char* kParameterKeys = "ed, nd, ea, na, rh";

// The start doping, read as calculate() reads it, and the model.
struct TStart {
  TDopingInput input;
  TModel model;
};

TStart ReadStart(const std::array<py::object, 4>& given, const py::object& model) {
  std::array<double, 4> values{};
  for (std::size_t k = 0; k < given.size(); ++k) values[k] = ReadInputValue(given[k], kInputNames[k]).value;
  return {{values[0], values[1], values[2], values[3]}, ModelOrDefault(model)};
}

std::optional<TFitParameter> ParameterOfKey(const std::string& key) {
  for (int k = 0; k < kFitParameterCount; ++k) {
    if (key == FitParameterKey(static_cast<TFitParameter>(k))) return static_cast<TFitParameter>(k);
  }
  return std::nullopt;
}

std::array<bool, kFitParameterCount> ReadFree(const py::object& free, TMeasuredQuantity quantity) {
  const std::vector<std::string> keys = FreeKeys(free, "'ed', 'nd', 'ea', 'na', 'rh'");
  std::array<bool, kFitParameterCount> chosen{};
  for (const std::string& key : keys) {
    const std::optional<TFitParameter> parameter = ParameterOfKey(key);
    if (!parameter)
      RaiseFitError("UnknownParameter", "unknown fit parameter '" + key + "' (" + kParameterKeys + ")");
    chosen[static_cast<int>(*parameter)] = true;
  }
  if (std::none_of(chosen.begin(), chosen.end(), [](bool b) { return b; }))
    RaiseFitError("NothingFree", std::string("nothing to fit: free names none of ") + kParameterKeys);
  if (chosen[static_cast<int>(TFitParameter::HallFactor)] && quantity != TMeasuredQuantity::HallCoefficient)
    RaiseFitError("HallFactorNeedsRH", "'rh' can be free only with quantity 'rh' (R_H data)");
  return chosen;
}

TMeasuredArguments Measured(py::object t, py::object values, py::object uncertainties, py::object data,
                            py::object quantity, py::object hallFactor, py::object units) {
  return {std::move(t),        std::move(values),     std::move(uncertainties), std::move(data),
          std::move(quantity), std::move(hallFactor), std::move(units)};
}

py::object FitData(py::object t, py::object values, py::object uncertainties, const py::object& free,
                   py::object data, py::object quantity, py::object hallFactor, py::object units,
                   const py::object& ed, const py::object& nd, const py::object& ea, const py::object& na,
                   const py::object& model, const std::vector<int>& exclude) {
  const TExtendedPrecision precision;
  TPyFit result;
  // Through the lab's import and fit commands, as the window's page and the command line fit, on a
  // workspace of its own.
  TWorkspace workspace;
  TMeasuredRead read = ImportMeasuredArguments(
      workspace, Measured(std::move(t), std::move(values), std::move(uncertainties), std::move(data),
                          std::move(quantity), std::move(hallFactor), std::move(units)));
  result.data = {std::move(read.data), std::move(read.reading)};
  const std::array<bool, kFitParameterCount> chosen = ReadFree(free, result.data.data.quantity);
  const TStart start = ReadStart({ed, nd, ea, na}, model);
  result.model = start.model;
  workspace.SetModel(start.model);
  {
    const py::gil_scoped_release release;
    FitCommand(workspace, start.input, chosen, exclude);
  }
  result.fit = workspace.Fit()->result;
  return py::cast(std::move(result));
}

py::object SlopeOfData(py::object t, py::object values, py::object uncertainties, const py::object& between,
                       py::object data, py::object quantity, py::object hallFactor, py::object units,
                       const py::object& ed, const py::object& nd, const py::object& ea, const py::object& na,
                       const py::object& model) {
  const TExtendedPrecision precision;
  // Through the lab's import and slope commands, as the window's page and the command line take it.
  TWorkspace workspace;
  const TMeasuredData measured =
      ImportMeasuredArguments(
          workspace, Measured(std::move(t), std::move(values), std::move(uncertainties), std::move(data),
                              std::move(quantity), std::move(hallFactor), std::move(units)))
          .data;
  TPySlope result;
  std::tie(result.t1, result.t2) = ReadBetween(between);
  const TStart start = ReadStart({ed, nd, ea, na}, model);
  workspace.SetModel(start.model);
  result.carrier = measured.carrier;
  result.slope = *ActivationSlopeCommand(workspace, start.input, result.t1, result.t2).slope;
  return py::cast(std::move(result));
}

}  // namespace

std::pair<double, double> ReadBetween(const py::object& between) {
  double t1 = 0, t2 = 0;
  const auto range = [&] {
    if (!py::isinstance<py::sequence>(between) || py::isinstance<py::str>(between) || py::len(between) != 2)
      return false;
    const py::sequence pair = between.cast<py::sequence>();
    t1 = ReadInputValue(pair[0], "between").value;
    t2 = ReadInputValue(pair[1], "between").value;
    return t1 > 0 && t2 > 0 && t1 != t2;
  };
  if (!range())
    RaiseFitError("SlopeRange", "between needs (T1, T2), two different temperatures in K, not " +
                                    py::repr(between).cast<std::string>());
  return {t1, t2};
}

std::vector<std::string> FreeKeys(const py::object& free, const char* keys) {
  std::vector<std::string> split;
  if (py::isinstance<py::str>(free)) {
    const std::string text = free.cast<std::string>();
    std::size_t start = 0;
    for (;;) {
      const std::size_t end = text.find(',', start);
      split.push_back(text.substr(start, end == std::string::npos ? end : end - start));
      if (end == std::string::npos) break;
      start = end + 1;
    }
  } else if (py::isinstance<py::sequence>(free)) {
    for (const py::handle item : free) {
      if (!py::isinstance<py::str>(item)) throw py::type_error(std::string("free takes keys: ") + keys);
      split.push_back(item.cast<std::string>());
    }
  } else {
    throw py::type_error("free takes a text such as 'ed,nd,na' or a list of keys");
  }
  return split;
}

void RegisterFit(py::module_& module) {
  RegisterFitResults(module);
  const char* measuredDoc =
      "The points: T and values as arrays (values n or p in cm^-3, or R_H in cm^3/C), with their standard\n"
      "uncertainties or None; or data, the path of a text table read as pnjunction-sweep --data reads it\n"
      "(column 1 T, column 2 the quantity, column 3 its uncertainty; units from its header or units row, or\n"
      "units='T=degC,rh=m^3/C' or a dict as --unit takes them). quantity: 'n', 'p' or 'rh', read as\n"
      "n = hall_factor/(q |R_H|). A point that cannot be read raises DataError naming line and column (for\n"
      "arrays, the point's position from 1 and column 1 T, 2 values, 3 uncertainties).\n"
      "ed, nd, ea, na and model as for calculate().";
  module.def(
      "fit", &FitData,
      (std::string("Fits the free parameters to the measured points; the others, and the start, are ed, nd, "
                   "ea, na.\nfree: 'ed,nd,na' as pnjunction-sweep --fit takes it, or a list of keys ('ed', "
                   "'nd', 'ea', 'na', 'rh').\n") +
       measuredDoc +
       "\nReturns a Fit whatever its status; parameters the data cannot determine are "
       "named in undetermined, with a hint, and given no values.\nexclude: lines of the file (for arrays "
       "positions from 1) left out of the fit, as pnjunction-sweep --exclude.")
          .c_str(),
      py::arg("T") = py::none(), py::arg("values") = py::none(), py::arg("uncertainties") = py::none(),
      py::kw_only(), py::arg("free"), py::arg("data") = py::none(), py::arg("quantity") = "n",
      py::arg("hall_factor") = 1, py::arg("units") = py::none(), py::arg("ed") = "39", py::arg("nd") = "1e16",
      py::arg("ea") = "45", py::arg("na") = "1e11", py::arg("model") = py::none(),
      py::arg("exclude") = std::vector<int>{});
  module.def(
      "slope", &SlopeOfData,
      (std::string("The activation energy of the points with T in between = (T1, T2), as pnjunction-sweep "
                   "--slope T1:T2.\nThe regime is judged from each point against nd, na and the model's "
                   "intrinsic density (give the fitted doping: **fit.fitted).\n") +
       measuredDoc)
          .c_str(),
      py::arg("T") = py::none(), py::arg("values") = py::none(), py::arg("uncertainties") = py::none(),
      py::kw_only(), py::arg("between"), py::arg("data") = py::none(), py::arg("quantity") = "n",
      py::arg("hall_factor") = 1, py::arg("units") = py::none(), py::arg("ed") = "39", py::arg("nd") = "1e16",
      py::arg("ea") = "45", py::arg("na") = "1e11", py::arg("model") = py::none());
}

}  // namespace pnj::python
