#pragma once

#include <pybind11/pybind11.h>

// pnjunction.Model: a material preset and the numbers given over it, as the command line's --material,
// --statistics and number options set them, the mobility's among them.
namespace pnj::python {

namespace py = pybind11;

void RegisterModel(py::module_& module);

}  // namespace pnj::python
