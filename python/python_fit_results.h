#pragma once

#include <pybind11/pybind11.h>

#include "core/model.h"
#include "lab/activation_slope.h"
#include "lab/density_data.h"
#include "lab/density_fit.h"

// What fit() and slope() return, as Python values: Fit, Slope and the MeasuredData they were made from.
namespace pnj::python {

namespace py = pybind11;

struct TPyData {
  TMeasuredData data;
  TDataReading reading;  // what the reader understood of a file
};

struct TPyFit {
  TFitResult fit;
  TPyData data;
  TModel model;
};

struct TPySlope {
  TSlopeResult slope;
  TMeasuredCarrier carrier = TMeasuredCarrier::Electrons;
  double t1 = 0, t2 = 0;
};

// A slope's status ("fitted", "too_few_points", "range_empty") and range (T1, T2), the lower first, for both
// slopes' classes.
const char* SlopeStatusKey(TSlopeStatus status);
py::tuple SlopeRange(double t1, double t2);
inline constexpr const char* kSlopeStatusDoc = "'fitted', 'too_few_points' (fewer than 3) or 'range_empty'";
inline constexpr const char* kSlopeRangeDoc = "(T1, T2) in K, the lower first";

// Registers MeasuredData, Fit and Slope; the Model class must be registered first.
void RegisterFitResults(py::module_& module);

}  // namespace pnj::python
