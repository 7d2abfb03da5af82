#pragma once

#include <pybind11/numpy.h>

#include <vector>

namespace pnj::python {

// A new numpy array holding a copy of the values.
inline pybind11::array Doubles(const std::vector<double>& values) {
  return pybind11::array_t<double>(static_cast<pybind11::ssize_t>(values.size()), values.data());
}

}  // namespace pnj::python
