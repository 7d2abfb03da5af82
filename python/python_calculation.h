#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <optional>
#include <string>
#include <vector>

#include "core/calculation.h"
#include "core/transport.h"
#include "python/python_inputs.h"

// A calculation and a family of them as Python values: each row field and each transport quantity a numpy
// array, the report and the regimes as objects.
namespace pnj::python {

namespace py = pybind11;

struct TPyCalculation {
  TCalculation calculation;
  TInputTexts texts;                  // for its caption
  std::vector<TTransport> transport;  // one per row
  std::vector<py::array> columns;     // one per row field, then one per transport field
  // Where R_H changes sign: found on first asking (it solves the neutrality again), then kept.
  mutable std::optional<std::optional<double>> hallSignReversal;
};

struct TPyFamily {
  std::string input;  // the varied argument: "ed", "nd", "ea" or "na"
  std::vector<TInputValue> values;
  std::vector<py::object> calculations;  // TPyCalculation, one per value
};

// The Python object of a calculation, its arrays made now. Needs the GIL.
py::object ToPython(TCalculation calculation, const TInputTexts& texts);

// Registers Calculation, Report, Regimes and Family; the Model class must be registered first.
void RegisterCalculation(py::module_& module);

}  // namespace pnj::python
