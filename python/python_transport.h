#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <span>
#include <vector>

#include "core/transport.h"

// The transport arrays of a calculation (core/transport.h), named as the command line's --transport CSV
// columns: sigma, rho, R_H, mu_hall, mu_n, mu_p.
namespace pnj::python {

namespace py = pybind11;

struct TTransportField {
  const char* name;
  const char* doc;
  double TTransport::*member;
};

std::span<const TTransportField> TransportFields();

// Row r of calculation k at index k * rowCount + r, read-only, as the row fields' arrays.
py::array TransportArray(const TTransportField& field,
                         const std::vector<const std::vector<TTransport>*>& rows,
                         std::vector<py::ssize_t> shape);

}  // namespace pnj::python
