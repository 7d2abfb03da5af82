#pragma once

#include <pybind11/pybind11.h>

// fit_transport() and slope_transport(): the model fitted to measured ρ(T) and R_H(T), and the intrinsic
// slope of ln(σ T^-3/2), as pnjunction-sweep --data with transport columns gives them.
namespace pnj::python {

namespace py = pybind11;

// Registers TransportData, TransportFit, ConductivitySlope and the two functions; Model first.
void RegisterTransportFit(py::module_& module);

}  // namespace pnj::python
