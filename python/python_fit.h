#pragma once

#include <pybind11/pybind11.h>

// fit() and slope(): the dopant parameters fitted to measured points, and the activation energy of their
// slope, as pnjunction-sweep --data --fit and --slope give them.
namespace pnj::python {

namespace py = pybind11;

// Registers Fit, Slope and the functions fit and slope; the Model class must be registered first.
void RegisterFit(py::module_& module);

}  // namespace pnj::python
