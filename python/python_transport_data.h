#pragma once

#include <pybind11/pybind11.h>

#include "lab/transport_data.h"
#include "workspace/workspace.h"

// The measured transport given to fit_transport() and slope_transport(): arrays of T and of ρ (or σ, or the
// sample voltage) and R_H (or the Hall voltage), or a file read as pnjunction-sweep --data with --column
// reads it; the temperature unit and the sample's geometry alike.
namespace pnj::python {

namespace py = pybind11;

struct TTransportArguments {
  py::object temperatures;  // T: a sequence, or None with a file
  // By the command line's column keys: rho, sigma, v, rh, vh; each with its uncertainty (or None).
  py::object rho, rhoUncertainty, sigma, sigmaUncertainty, v, vUncertainty;
  py::object rh, rhUncertainty, vh, vhUncertainty;
  py::object file;     // a path, or None with arrays
  py::object columns;  // the file's columns as --column names them ("rho,u,rh,u")
  bool celsius = false;
  py::object thickness, width, length, current, field;  // m, A, T; None for none
  py::object units;  // a file's column units: "vh=mV,T=degC" or a dict, or None
};

struct TTransportRead {
  TTransportData data;
  TTransportReadOptions options;
  TDataReading reading;  // what the reader understood of a file
};

// The points as read, a Python value.
struct TPyTransportData {
  TTransportData data;
  TTransportReadOptions options;
  TDataReading reading;
};

// Registers TransportData.
void RegisterTransportData(py::module_& module);

// Imports the points into the workspace through the lab's import command, and returns what it read.
// Raises DataError with the reader's message (for arrays, the point's position from 1 is the line; column 1
// is T, 2 the resistive quantity, 3 its uncertainty, 4 the Hall quantity, 5 its uncertainty), InputError
// for a geometry number that is not one, TypeError for arguments of the wrong kind. Needs the GIL.
TTransportRead ImportTransportArguments(TWorkspace& workspace, const TTransportArguments& arguments);

}  // namespace pnj::python
