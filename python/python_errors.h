#pragma once

#include <pybind11/pybind11.h>

#include <string>
#include <string_view>

#include "core/error.h"
#include "core/family.h"
#include "core/model.h"

// The program's errors as Python exceptions, each a ValueError with the program's message as its text and
// its code as a fixed ASCII name:
//   Error            code, message
//   ├ InputError     + input (the argument's name) and text; NotANumber or Overflow
//   ├ ModelError     a model that cannot be calculated (DegeneracyNotPositive, ...)
//   ├ FamilyError    values that give no family (EmptyList, ...)
//   ├ DataError      + line, column, text: measured points that cannot be read (NotANumber, ...)
//   ├ FitError       a fit that cannot be asked for (UnknownParameter, ...)
//   └ SolverError    + temperature, result (the rows before the error) and calculations (a family's)
namespace pnj::python {

namespace py = pybind11;

void RegisterErrors(py::module_& module);

[[noreturn]] void RaiseInputError(const TError& error, std::string_view input);
[[noreturn]] void RaiseModelError(TModelProblem problem);
[[noreturn]] void RaiseModelError(std::string code, std::string message);
[[noreturn]] void RaiseFamilyError(const TFamilyValues& values);
[[noreturn]] void RaiseFamilyError(std::string code, std::string message);
[[noreturn]] void RaiseDataError(std::string code, std::string message, int line = 0, int column = 0,
                                 std::string text = {});
[[noreturn]] void RaiseFitError(std::string code, std::string message);
[[noreturn]] void RaiseSolverError(const TError& error, double temperature, py::object result,
                                   py::list calculations);

}  // namespace pnj::python
