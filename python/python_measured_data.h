#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <string>

#include "app/run_report.h"
#include "lab/density_data.h"
#include "lab/unit_choices.h"
#include "workspace/workspace.h"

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
  py::object units;          // a file's column units: "T=degC,rh=m^3/C" or a dict, or None
};

using TDoubleColumn = py::array_t<double, py::array::c_style | py::array::forcecast>;

// A one-dimensional sequence of numbers as doubles; TypeError naming it for anything else.
TDoubleColumn Column(const py::object& values, const char* name);

// The code DataError carries for a reader's problem ("NotANumber", ...).
const char* DataProblemCode(TDataProblem problem);

// os.fspath(file); DataError for a name holding a NUL.
std::string DataFilePath(const py::object& file);

// Raises DataError for an import command's error: a file that cannot be read with the command line's
// open error, data that do not read with the reader's message (path leads both).
void RaiseImportError(const TRunReport& report, const std::string& path);

// The units= keyword as --unit takes it: "vh=mV,T=degC", or a dict of column key (or number from 1) to unit;
// DataError (code "UnknownUnit") as the command line words it.
TUnitChoices ReadUnitChoices(const py::object& units, const std::vector<TColumnKey>& keys);

// What the reader understood, for a data object: units by quantity, the notes, the text lines skipped.
py::dict ReadingUnits(const TDataReading& reading);
py::list ReadingNotes(const TDataReading& reading);

// Raises DataError with the reader's message; a file's path leads it, as on the command line.
[[noreturn]] void RaiseReadError(const TDataError& error, const std::string& path);

// Imports the points into the workspace through the lab's import command, and returns what it read.
// Raises DataError with the reader's message (line and column; for arrays the line is the point's
// position from 1, column 1 T, 2 the values, 3 the uncertainties), InputError for a Hall factor that is
// not a number, TypeError for arguments of the wrong kind. Needs the GIL.
struct TMeasuredRead {
  TMeasuredData data;
  TDataReading reading;
};
TMeasuredRead ImportMeasuredArguments(TWorkspace& workspace, const TMeasuredArguments& arguments);

}  // namespace pnj::python
