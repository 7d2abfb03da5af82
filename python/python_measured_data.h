#pragma once

#include <pybind11/pybind11.h>

#include "lab/measured_data.h"

// The measured points given to fit() and slope(): arrays of T, values and (optionally) their standard
// uncertainties, or a file read as pnjunction-sweep --data reads it.
namespace pnj::python {

namespace py = pybind11;

struct TMeasuredArguments {
  py::object temperatures;   // T in K: a sequence or numpy array, or None with a file
  py::object values;         // n or p in cm^-3, or R_H in cm^3/C
  py::object uncertainties;  // their standard uncertainties, or None
  py::object file;           // a path (str or os.PathLike), or None with arrays
  py::object quantity;       // "n", "p" or "rh"
  py::object hallFactor;     // r_H for "rh": a number or a number text
};

// Raises DataError with the reader's message (line and column; for arrays the line is the point's
// position from 1, column 1 T, 2 the values, 3 the uncertainties), InputError for a Hall factor that is
// not a number, TypeError for arguments of the wrong kind. Needs the GIL.
TMeasuredData ReadMeasuredArguments(const TMeasuredArguments& arguments);

}  // namespace pnj::python
