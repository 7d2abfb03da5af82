// The Python module pnjunction: the calculations of the window and of pnjunction-sweep as numpy arrays,
// with the same numbers bit for bit.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/calculation_commands.h"
#include "core/calculation.h"
#include "core/family.h"
#include "core/message_language.h"
#include "core/model.h"
#include "python/extended_precision.h"
#include "python/python_calculation.h"
#include "python/python_errors.h"
#include "python/python_fit.h"
#include "python/python_inputs.h"
#include "python/python_model.h"
#include "python/python_transport_fit.h"

namespace pnj::python {

namespace {

constexpr std::size_t kInputCount = std::size(kInputNames);
constexpr double kTemperatureStep = 10;

// Reads every input before anything is calculated; the first that fails raises, in the window's order.
std::array<TInputValue, kInputCount> ReadInputs(const std::array<py::object, kInputCount>& given) {
  std::array<TInputValue, kInputCount> values;
  for (std::size_t k = 0; k < kInputCount; ++k) values[k] = ReadInputValue(given[k], kInputNames[k]);
  return values;
}

TDopingInput DopingInput(const std::array<TInputValue, kInputCount>& values) {
  return {values[0].value, values[1].value, values[2].value, values[3].value};
}

TInputTexts Texts(const std::array<TInputValue, kInputCount>& values) {
  return {values[0].text, values[1].text, values[2].text, values[3].text};
}

TCalculation CalculateWithoutGil(const TDopingInput& input, const TModel& model) {
  const py::gil_scoped_release release;
  return Calculate(input, model);
}

// The members through the application layer's family loop, as the window and the command line calculate
// them: in order, up to and including one a solver error ends. The workspace lives for this one call.
std::vector<std::pair<TInputTexts, TCalculation>> CalculateThroughLayer(
    const std::vector<TReadMember>& members, const TModel& model) {
  TWorkspace workspace;
  workspace.SetModel(model);
  return CalculateMembersCommand(workspace, members, CalculateWithoutGil).calculations;
}

// What ended a calculation: the error at the temperature after its last row.
struct TEnding {
  TError error;
  double temperature = 0;
};
std::optional<TEnding> EndingOf(const TCalculation& calculation) {
  if (!calculation.endedBy) return std::nullopt;
  return TEnding{*calculation.endedBy, kTemperatureStep * static_cast<double>(calculation.rows.size() + 1)};
}

py::object CalculateOne(const py::object& ed, const py::object& nd, const py::object& ea,
                        const py::object& na, const py::object& model) {
  const TExtendedPrecision precision;
  const std::array<TInputValue, kInputCount> values = ReadInputs({ed, nd, ea, na});
  const TModel checked = ModelOrDefault(model);
  auto made = CalculateThroughLayer({{Texts(values), DopingInput(values)}}, checked);
  TCalculation calculation = std::move(made.front().second);
  const std::optional<TEnding> ending = EndingOf(calculation);
  py::object result = ToPython(std::move(calculation), Texts(values));
  // A solver error raises; it carries the rows before it.
  if (ending) {
    py::list made;
    made.append(result);
    RaiseSolverError(ending->error, ending->temperature, result, made);
  }
  return result;
}

py::object CalculateFamily(const py::object& ed, const py::object& nd, const py::object& ea,
                           const py::object& na, const py::object& model) {
  const TExtendedPrecision precision;
  const std::array<py::object, kInputCount> given = {ed, nd, ea, na};
  std::optional<std::size_t> varied;
  for (std::size_t k = 0; k < kInputCount; ++k) {
    if (!HoldsSeveralValues(given[k])) continue;
    if (varied) {
      RaiseFamilyError("SeveralVariedInputs",
                       std::string("only one input may take several values, not both '") +
                           kInputNames[*varied] + "' and '" + kInputNames[k] + "'");
    }
    varied = k;
  }
  if (!varied) {
    RaiseFamilyError("NoVariedInput",
                     "a family needs one input with several values: a list, or a text such as '1e14,1e15' or "
                     "'1e14:1e16:decade'");
  }
  TPyFamily family;
  family.input = kInputNames[*varied];
  // Every value is read before anything is calculated, the varied input in its place among the four.
  std::array<TInputValue, kInputCount> values;
  for (std::size_t k = 0; k < kInputCount; ++k) {
    if (k == *varied) {
      family.values = ReadFamilyValues(given[k], kInputNames[k]);
    } else {
      values[k] = ReadInputValue(given[k], kInputNames[k]);
    }
  }
  const TModel checked = ModelOrDefault(model);
  std::vector<TReadMember> members;
  for (const TInputValue& value : family.values) {
    values[*varied] = value;
    members.push_back({Texts(values), DopingInput(values)});
  }
  // A solver error ends the family at its value, as on the command line.
  auto made = CalculateThroughLayer(members, checked);
  for (auto& [texts, calculation] : made) {
    const std::optional<TEnding> ending = EndingOf(calculation);
    family.calculations.push_back(ToPython(std::move(calculation), texts));
    if (ending) {
      RaiseSolverError(ending->error, ending->temperature, family.calculations.back(),
                       py::cast(family.calculations));
    }
  }
  return py::cast(std::move(family));
}

py::list DopantPresets() {
  py::list presets;
  for (const TDopantPreset& preset : SiliconDopantPresets()) {
    presets.append(py::make_tuple(preset.element, preset.donor ? "donor" : "acceptor", preset.depthMeV));
  }
  return presets;
}

}  // namespace

}  // namespace pnj::python

PYBIND11_MODULE(pnjunction, module) {
  namespace py = pybind11;
  using namespace pnj::python;
  module.doc() =
      "The Fermi level and the electron and hole densities of a semiconductor with one donor and one\n"
      "acceptor level at T = 10, 20, ..., 1000 K, as numpy arrays: the same numbers as the pnjunction\n"
      "window and pnjunction-sweep, bit for bit, with the conductivity, resistivity and Hall coefficient of\n"
      "both carriers' mobilities; the dopant parameters fitted to measured densities or Hall coefficients\n"
      "(fit, slope), and the model fitted to measured resistivity and Hall coefficient (fit_transport,\n"
      "slope_transport), as pnjunction-sweep --data fits them.";
  module.attr("__version__") = PNJ_VERSION;
  // The module speaks English, whatever the host's locale: every message the core and the lab build for
  // it, from the catalogue's English forms (hint_ja and meaning_ja ask for the Japanese ones by name).
  pnj::SetMessageLanguage(pnj::TLanguage::English);
  RegisterErrors(module);
  RegisterModel(module);
  RegisterCalculation(module);
  RegisterFit(module);
  RegisterTransportFit(module);

  const char* inputsDoc =
      "ed and ea are the ionisation depths in meV, nd and na the densities in cm^-3. Each is a number,\n"
      "taken as the double it is, or a text, read as the window's input boxes read it (\".\" as the\n"
      "decimal point); the defaults are the window's. model: a pnjunction.Model, or None for the fixed "
      "model.";
  module.def("calculate", &CalculateOne,
             (std::string("One calculation.\n\n") + inputsDoc +
              "\nA solver error raises SolverError, whose result holds the rows before it.")
                 .c_str(),
             py::arg("ed") = "39", py::arg("nd") = "1e16", py::arg("ea") = "45", py::arg("na") = "1e11",
             py::arg("model") = py::none());
  module.def(
      "family", &CalculateFamily,
      (std::string("One input takes several values, one calculation each: a list of values, or a text in\n"
                   "the command line's forms, '1e14,1e15,1e16', '10:50:10' or '1e14:1e18:decade' (at most\n"
                   "100 values).\n\n") +
       inputsDoc + "\nA solver error ends the family at its value and raises SolverError.")
          .c_str(),
      py::arg("ed") = "39", py::arg("nd") = "1e16", py::arg("ea") = "45", py::arg("na") = "1e11",
      py::arg("model") = py::none());
  module.def(
      "presets",
      [] { return std::vector<pnj::TModel>(pnj::ModelPresets().begin(), pnj::ModelPresets().end()); },
      "The material presets, the fixed model first.");
  module.def("silicon_dopants", &DopantPresets,
             "Dopants of silicon as (element, 'donor' or 'acceptor', ionisation depth in meV).");

  // For the tests: a host's floating-point state, set from Python.
  module.def("_x87_control_word", &X87ControlWord);
  module.def("_set_x87_control_word", &SetX87ControlWord);
  module.def("_mxcsr", &Mxcsr);
  module.def("_set_mxcsr", &SetMxcsr);
}
