#include "python/python_errors.h"

#include <exception>
#include <utility>

#include "core/errors.h"
#include "core/messages.h"

namespace pnj::python {

namespace {

// Created once with the module and kept by it for the life of the process.
PyObject* errorClass = nullptr;
PyObject* inputErrorClass = nullptr;
PyObject* modelErrorClass = nullptr;
PyObject* familyErrorClass = nullptr;
PyObject* solverErrorClass = nullptr;
PyObject* dataErrorClass = nullptr;
PyObject* fitErrorClass = nullptr;

PyObject* AddClass(py::module_& module, const char* name, PyObject* base, const char* doc) {
  const std::string qualified = std::string("pnjunction.") + name;
  PyObject* created = PyErr_NewExceptionWithDoc(qualified.c_str(), doc, base, nullptr);
  if (created == nullptr) throw py::error_already_set();
  module.add_object(name, py::handle(created));
  return created;
}

[[noreturn]] void Raise(PyObject* type, const std::string& code, const std::string& message,
                        const py::dict& attributes = {}) {
  py::object error = py::reinterpret_borrow<py::object>(type)(message);
  error.attr("code") = code;
  error.attr("message") = message;
  for (const auto& [name, value] : attributes) error.attr(name) = value;
  PyErr_SetObject(type, error.ptr());
  throw py::error_already_set();
}

const char* ModelProblemName(TModelProblem problem) {
  switch (problem) {
    case TModelProblem::None:
      break;
    case TModelProblem::DegeneracyNotPositive:
      return "DegeneracyNotPositive";
    case TModelProblem::MassNotPositive:
      return "MassNotPositive";
    case TModelProblem::VarshniOutOfRange:
      return "VarshniOutOfRange";
    case TModelProblem::GapNotPositive:
      return "GapNotPositive";
  }
  return "";
}

const char* FamilyProblemName(TFamilyProblem problem) {
  switch (problem) {
    case TFamilyProblem::None:
      break;
    case TFamilyProblem::EmptyList:
      return "EmptyList";
    case TFamilyProblem::EmptyItem:
      return "EmptyItem";
    case TFamilyProblem::NotANumber:
      return "NotANumber";
    case TFamilyProblem::RangeForm:
      return "RangeForm";
    case TFamilyProblem::Reversed:
      return "Reversed";
    case TFamilyProblem::StepNotPositive:
      return "StepNotPositive";
    case TFamilyProblem::DecadeStartNotPositive:
      return "DecadeStartNotPositive";
    case TFamilyProblem::TooManyValues:
      return "TooManyValues";
  }
  return "";
}

}  // namespace

void RegisterErrors(py::module_& module) {
  errorClass =
      AddClass(module, "Error", PyExc_ValueError,
               "An error of pnjunction: code (a fixed ASCII name) and message (the program's text).");
  inputErrorClass =
      AddClass(module, "InputError", errorClass,
               "An input that is not a number as the window reads it: input names the argument, "
               "text is what was given.");
  modelErrorClass = AddClass(module, "ModelError", errorClass, "A model that cannot be calculated.");
  familyErrorClass = AddClass(module, "FamilyError", errorClass, "Values that give no family.");
  dataErrorClass =
      AddClass(module, "DataError", errorClass,
               "Measured points that cannot be read: line and column (from 1; 0 where the problem "
               "is not on one) and text, the offending cell.");
  fitErrorClass = AddClass(module, "FitError", errorClass, "A fit that cannot be asked for.");
  solverErrorClass = AddClass(module, "SolverError", errorClass,
                              "A solver error that ended a calculation at temperature (K): result holds the "
                              "rows before it; calculations every calculation made, the ended one last.");
  // An error of the core that no call above turns into its own class still arrives as the program's error.
  py::register_exception_translator([](std::exception_ptr thrown) {
    try {
      if (thrown) std::rethrow_exception(thrown);
    } catch (const Exception& error) {
      try {
        Raise(errorClass, ErrorCodeName(error.Error().code), MessageText(error.Error()));
      } catch (py::error_already_set& raised) {
        raised.restore();
      }
    }
  });
}

void RaiseInputError(const TError& error, std::string_view input) {
  Raise(inputErrorClass, ErrorCodeName(error.code), MessageText(error),
        py::dict(py::arg("input") = std::string(input), py::arg("text") = error.text));
}

void RaiseModelError(TModelProblem problem) {
  RaiseModelError(ModelProblemName(problem), ModelProblemText(problem));
}

void RaiseModelError(std::string code, std::string message) {
  Raise(modelErrorClass, code, message);
}

void RaiseFamilyError(const TFamilyValues& values) {
  Raise(familyErrorClass, FamilyProblemName(values.problem), FamilyProblemText(values),
        py::dict(py::arg("text") = values.text));
}

void RaiseFamilyError(std::string code, std::string message) {
  Raise(familyErrorClass, code, message, py::dict(py::arg("text") = std::string()));
}

void RaiseDataError(std::string code, std::string message, int line, int column, std::string text) {
  Raise(dataErrorClass, code, message,
        py::dict(py::arg("line") = line, py::arg("column") = column, py::arg("text") = std::move(text)));
}

void RaiseFitError(std::string code, std::string message) {
  Raise(fitErrorClass, code, message);
}

void RaiseSolverError(const TError& error, double temperature, py::object result, py::list calculations) {
  Raise(solverErrorClass, ErrorCodeName(error.code), MessageText(error),
        py::dict(py::arg("temperature") = temperature, py::arg("result") = std::move(result),
                 py::arg("calculations") = std::move(calculations)));
}

}  // namespace pnj::python
