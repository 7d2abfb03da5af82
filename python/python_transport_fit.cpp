#include "python/python_transport_fit.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/lab_commands.h"
#include "app/slope_commands.h"
#include "core/calculation.h"
#include "core/transport.h"
#include "python/extended_precision.h"
#include "python/python_errors.h"
#include "python/python_fit.h"
#include "python/python_inputs.h"
#include "python/python_transport_data.h"
#include "python/python_transport_fit_results.h"

namespace pnj::python {

namespace {

constexpr const char* kKeys = "ed, nd, ea, na, eg, mun, an, mup, ap, rh";
// The command line's text for a key it does not know, whatever its columns.
constexpr const char* kKeysOfTheCommandLine =
    "ed, nd, ea, na, rh; with transport columns also eg, mun, an, mup, ap";

struct TTransportStart {
  TDopingInput input;
  TModel model;
};

TTransportStart ReadTransportStart(const py::object& ed, const py::object& nd, const py::object& ea,
                                   const py::object& na, const py::object& model) {
  return {{ReadInputValue(ed, "ed").value, ReadInputValue(nd, "nd").value, ReadInputValue(ea, "ea").value,
           ReadInputValue(na, "na").value},
          ModelOrDefault(model)};
}

std::array<bool, kTransportParameterCount> ReadFree(const py::object& free, const TTransportData& data) {
  std::array<bool, kTransportParameterCount> chosen{};
  for (const std::string& key : FreeKeys(free, kKeys)) {
    int found = -1;
    for (int k = 0; k < kTransportParameterCount; ++k) {
      if (key == TransportParameterKey(static_cast<TTransportParameter>(k))) found = k;
    }
    if (found < 0)
      RaiseFitError("UnknownParameter",
                    "unknown fit parameter '" + key + "' (" + kKeysOfTheCommandLine + ")");
    chosen[static_cast<std::size_t>(found)] = true;
  }
  if (std::none_of(chosen.begin(), chosen.end(), [](bool b) { return b; }))
    RaiseFitError("NothingFree", std::string("nothing to fit: free names none of ") + kKeys);
  if (chosen[static_cast<std::size_t>(TTransportParameter::HallFactor)] && data.hallKind == THallColumn::None)
    RaiseFitError("HallFactorNeedsRH", "free rh needs a Hall column (rh or vh)");
  return chosen;
}

// The keyword arguments shared by both functions, in their order after T, rho and rh.
struct TTransportCall {
  TTransportArguments data;
  py::object ed, nd, ea, na, model;
  std::vector<int> exclude;  // fit_transport: lines left out of the fit
};

py::object FitTransport(TTransportCall call, const py::object& free) {
  const TExtendedPrecision precision;
  TPyTransportFit result;
  // Through the lab's import and fit commands, as the window's fit window and the command line fit, on a
  // workspace of its own.
  TWorkspace workspace;
  TTransportRead read = ImportTransportArguments(workspace, call.data);
  result.data = {std::move(read.data), read.options, std::move(read.reading)};
  const std::array<bool, kTransportParameterCount> chosen = ReadFree(free, result.data.data);
  const TTransportStart start = ReadTransportStart(call.ed, call.nd, call.ea, call.na, call.model);
  result.startModel = start.model;
  workspace.SetModel(start.model);
  {
    const py::gil_scoped_release release;
    TransportFitCommand(workspace, start.input, chosen, call.exclude);
    if (const std::optional<TCalculation>& fitted = workspace.TransportFit()->fitted)
      result.reversal = HallSignReversal(*fitted);
  }
  result.fit = workspace.TransportFit()->result;
  return py::cast(std::move(result));
}

py::object SlopeTransport(TTransportCall call, const py::object& between) {
  const TExtendedPrecision precision;
  if (!call.exclude.empty())
    throw py::type_error("slope_transport takes no exclude: the range chooses the points");
  // Through the lab's import and slope commands, as the window's fit window and the command line take it.
  TWorkspace workspace;
  ImportTransportArguments(workspace, call.data);
  TPyConductivitySlope result;
  std::tie(result.t1, result.t2) = ReadBetween(between);
  const TTransportStart start = ReadTransportStart(call.ed, call.nd, call.ea, call.na, call.model);
  workspace.SetModel(start.model);
  result.slope = *ConductivitySlopeCommand(workspace, start.input, result.t1, result.t2).conductivitySlope;
  return py::cast(std::move(result));
}

// The arguments both functions take; their order after the first three is keyword-only.
template <typename TFunction>
auto WithArguments(TFunction function) {
  return [function](py::object t, py::object rho, py::object rh, const py::object& what, py::object rhoU,
                    py::object rhU, py::object sigma, py::object sigmaU, py::object v, py::object vU,
                    py::object vh, py::object vhU, py::object data, py::object columns, bool celsius,
                    py::object thickness, py::object width, py::object length, py::object current,
                    py::object field, py::object units, py::object ed, py::object nd, py::object ea,
                    py::object na, py::object model, std::vector<int> exclude) {
    TTransportCall call{
        {std::move(t),     std::move(rho),    std::move(rhoU),    std::move(sigma), std::move(sigmaU),
         std::move(v),     std::move(vU),     std::move(rh),      std::move(rhU),   std::move(vh),
         std::move(vhU),   std::move(data),   std::move(columns), celsius,          std::move(thickness),
         std::move(width), std::move(length), std::move(current), std::move(field), std::move(units)},
        std::move(ed),
        std::move(nd),
        std::move(ea),
        std::move(na),
        std::move(model),
        std::move(exclude)};
    return function(std::move(call), what);
  };
}

constexpr const char* kDataDoc =
    "The points: T and the quantities as arrays by the command line's column keys, rho (Ohm cm), sigma "
    "(S/cm) or\n"
    "v (the sample voltage, V) and rh (R_H, cm^3/C) or vh (the Hall voltage, V), each with "
    "<key>_uncertainty\n"
    "(standard uncertainties) or None, NaN where a point lacks the value; or data, a file read as\n"
    "pnjunction-sweep --data FILE --column COLUMNS reads it, columns such as 'rho,u,rh,u' or 'v,u,vh,u'.\n"
    "celsius: T in degC. thickness, width, length (m), current (A) and field (T) turn v into\n"
    "rho = v w d/(I l) and vh into R_H = vh d/(I B). units: a column's unit over the file's header or units\n"
    "row, as pnjunction-sweep --unit takes it ('vh=mV,T=degC') or a dict ({'vh': 'mV', 1: 'degC'}). A point "
    "that cannot be read raises DataError naming "
    "line\n"
    "and column (for arrays: the point's position from 1; column 1 T, 2 the resistive quantity, 3 its\n"
    "uncertainty, 4 the Hall quantity, 5 its uncertainty).\n"
    "ed, nd, ea, na and model as for calculate().";

template <typename TFunction>
void Define(py::module_& module, const char* name, TFunction function, const std::string& doc, py::arg what) {
  module.def(name, WithArguments(function), doc.c_str(), py::arg("T") = py::none(),
             py::arg("rho") = py::none(), py::arg("rh") = py::none(), py::kw_only(), what,
             py::arg("rho_uncertainty") = py::none(), py::arg("rh_uncertainty") = py::none(),
             py::arg("sigma") = py::none(), py::arg("sigma_uncertainty") = py::none(),
             py::arg("v") = py::none(), py::arg("v_uncertainty") = py::none(), py::arg("vh") = py::none(),
             py::arg("vh_uncertainty") = py::none(), py::arg("data") = py::none(),
             py::arg("columns") = py::none(), py::arg("celsius") = false, py::arg("thickness") = py::none(),
             py::arg("width") = py::none(), py::arg("length") = py::none(), py::arg("current") = py::none(),
             py::arg("field") = py::none(), py::arg("units") = py::none(), py::arg("ed") = "39",
             py::arg("nd") = "1e16", py::arg("ea") = "45", py::arg("na") = "1e11",
             py::arg("model") = py::none(), py::arg("exclude") = std::vector<int>{});
}

}  // namespace

void RegisterTransportFit(py::module_& module) {
  RegisterTransportData(module);
  RegisterTransportFitResults(module);
  static const std::string fitDoc =
      std::string(
          "Fits the free parameters to measured rho(T) and R_H(T), together or either alone; the others, and "
          "the\n"
          "start, are ed, nd, ea, na and the model's numbers.\n"
          "free: 'na,eg,mup,ap' as pnjunction-sweep --fit takes it, or a list of keys: ed, nd, ea, na (the\n"
          "doping), eg (Eg(0)), mun, an, mup, ap (the mobilities at 300 K and their exponents) and rh "
          "(r_H).\n") +
      kDataDoc +
      "\nReturns a TransportFit whatever its status; parameters the data cannot determine are named in "
      "undetermined, with a hint, and given no values.\nexclude: lines of the file (for arrays positions "
      "from "
      "1) left out of the fit, as pnjunction-sweep --exclude; slope_transport takes none.";
  static const std::string slopeDoc =
      std::string(
          "The slope of ln(sigma T^-3/2) against 1/kT of the points with T in between = (T1, T2), as\n"
          "pnjunction-sweep --slope T1:T2 on transport data. Whether the range is intrinsic, and the\n"
          "mobility's exponent, come from nd, na and the model (give the fitted ones: **fit.fitted,\n"
          "model=fit.model).\n") +
      kDataDoc;
  Define(module, "fit_transport", &FitTransport, fitDoc, py::arg("free"));
  Define(module, "slope_transport", &SlopeTransport, slopeDoc, py::arg("between"));
}

}  // namespace pnj::python
