#pragma once

#include <pybind11/pybind11.h>

#include <string>
#include <utility>
#include <vector>

// fit() and slope(): the dopant parameters fitted to measured points, and the activation energy of their
// slope, as pnjunction-sweep --data --fit and --slope give them.
namespace pnj::python {

namespace py = pybind11;

// free as the command line's --fit takes it ("ed,nd,na"), or a sequence of keys: the keys, not yet checked.
// TypeError naming keys for anything else.
std::vector<std::string> FreeKeys(const py::object& free, const char* keys);

// between = (T1, T2) of a slope, two different positive temperatures in K; FitError "SlopeRange" otherwise.
std::pair<double, double> ReadBetween(const py::object& between);

// Registers Fit, Slope and the functions fit and slope; the Model class must be registered first.
void RegisterFit(py::module_& module);

}  // namespace pnj::python
