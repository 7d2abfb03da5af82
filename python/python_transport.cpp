#include "python/python_transport.h"

namespace pnj::python {

namespace {

// In the order of the CSV's columns; a new field of TTransport is one line here.
const TTransportField kTransportFields[] = {
    {"sigma", "conductivity q (n mu_n + p mu_p) in S/cm", &TTransport::conductivity},
    {"rho", "resistivity 1/sigma in Ohm cm; inf without carriers", &TTransport::resistivity},
    {"R_H",
     "two-carrier Hall coefficient r_H (p mu_p^2 - n mu_n^2) / (q (p mu_p + n mu_n)^2) in cm^3/C, positive "
     "where holes lead; NaN without carriers",
     &TTransport::hallCoefficient},
    {"mu_hall", "Hall mobility |R_H| sigma in cm^2/Vs", &TTransport::hallMobility},
    {"mu_n", "electron drift mobility in cm^2/Vs, the ionised dopants scattering",
     &TTransport::electronMobility},
    {"mu_p", "hole drift mobility in cm^2/Vs, the ionised dopants scattering", &TTransport::holeMobility},
};

}  // namespace

std::span<const TTransportField> TransportFields() {
  return kTransportFields;
}

py::array TransportArray(const TTransportField& field,
                         const std::vector<const std::vector<TTransport>*>& rows,
                         std::vector<py::ssize_t> shape) {
  py::array_t<double> array(shape);
  double* out = array.mutable_data();
  for (const std::vector<TTransport>* calculation : rows) {
    for (const TTransport& row : *calculation) *out++ = row.*field.member;
  }
  py::detail::array_proxy(array.ptr())->flags &= ~py::detail::npy_api::NPY_ARRAY_WRITEABLE_;
  return array;
}

}  // namespace pnj::python
