#pragma once

#include <pybind11/pybind11.h>

#include <optional>

#include "core/model.h"
#include "lab/conductivity_slope.h"
#include "lab/transport_data.h"
#include "lab/transport_fit.h"
#include "python/python_transport_data.h"

// What fit_transport() and slope_transport() return: TransportFit, ConductivitySlope and the TransportData
// they were made from. Their numbers are those of pnjunction-sweep's JSON, to 7 digits as it gives them
// (FitDigits: the fit's digits beyond are noise).
namespace pnj::python {

namespace py = pybind11;

struct TPyTransportFit {
  TTransportFitResult fit;  // fitted and fittedModel hold the values to 7 digits, as the command line's
  TPyTransportData data;
  TModel startModel;
  std::optional<double> reversal;  // of the fitted model's calculation
};

struct TPyConductivitySlope {
  TConductivitySlope slope;
  double t1 = 0, t2 = 0;
};

// Registers TransportFit and ConductivitySlope; the Model and TransportData classes must be registered first.
void RegisterTransportFitResults(py::module_& module);

}  // namespace pnj::python
