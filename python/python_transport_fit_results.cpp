#include "python/python_transport_fit_results.h"

#include <pybind11/stl.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "lab/fit_outcome.h"
#include "python/extended_precision.h"
#include "python/numpy_arrays.h"
#include "python/python_errors.h"
#include "python/python_fit_results.h"
#include "python/python_inputs.h"

namespace pnj::python {

namespace {

// The command line's 7 digits. Printing and reading the number back round in the current mode: the
// host's, in a getter, unless set here.
double Rounded(double value) {
  const TExtendedPrecision precision;
  return FitDigits(value);
}

py::float_ Digits(double value) {
  return py::float_(Rounded(value));
}

py::array DigitsArray(std::vector<double> values) {
  for (double& value : values) value = Rounded(value);
  return Doubles(values);
}

bool Fitted(const TPyTransportFit& f) {
  return f.fit.status == TTransportFitStatus::Fitted;
}

py::list Keys(const std::vector<TTransportParameter>& parameters) {
  py::list keys;
  for (TTransportParameter p : parameters) keys.append(TransportParameterKey(p));
  return keys;
}

py::dict ByKey(const TPyTransportFit& f, const std::vector<double>& values) {
  py::dict byKey;
  if (!Fitted(f)) return byKey;
  for (std::size_t j = 0; j < f.fit.parameters.size(); ++j)
    byKey[TransportParameterKey(f.fit.parameters[j])] = Digits(values[j]);
  return byKey;
}

py::object IfFitted(const TPyTransportFit& f, double value) {
  return Fitted(f) ? py::object(Digits(value)) : py::none();
}

// The σ a quantity's residuals were divided by when it carried no uncertainties.
py::object ScatterSigma(const TPyTransportFit& f, bool weighted, double sigma) {
  return Fitted(f) && !weighted ? py::object(Digits(sigma)) : py::none();
}

py::object TransportFittedDoping(const TPyTransportFit& f) {
  if (!Fitted(f)) return py::none();
  const TDopingInput& d = f.fit.fitted;
  return py::dict(py::arg("ed") = d.donorDepthMeV, py::arg("nd") = d.donorDensity,
                  py::arg("ea") = d.acceptorDepthMeV, py::arg("na") = d.acceptorDensity);
}

py::object TransportCorrelations(const TPyTransportFit& f) {
  if (!Fitted(f)) return py::none();
  const auto p = static_cast<py::ssize_t>(f.fit.parameters.size());
  py::array_t<double> matrix({p, p});
  auto out = matrix.mutable_unchecked<2>();
  for (py::ssize_t i = 0; i < p; ++i)
    for (py::ssize_t j = 0; j < p; ++j)
      out(i, j) = Rounded(f.fit.correlations[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]);
  return matrix;
}

py::array Indices(const std::vector<int>& indices) {
  return py::array_t<int>(static_cast<py::ssize_t>(indices.size()), indices.data());
}

std::string TransportFitRepr(const TPyTransportFit& f) {
  std::string text = "<pnjunction.TransportFit " + std::string(Outcome(f.fit.status).key);
  if (Fitted(f)) {
    for (std::size_t j = 0; j < f.fit.parameters.size(); ++j)
      text += std::string(j == 0 ? ": " : ", ") + TransportParameterKey(f.fit.parameters[j]) + "=" +
              ShortestText(Rounded(f.fit.values[j])) + "±" + ShortestText(Rounded(f.fit.uncertainties[j]));
  } else if (!f.fit.undetermined.empty()) {
    text += " (" + TransportFitHint(f.fit, TLanguage::English) + ")";
  }
  return text + ">";
}

void RegisterTransportFitClass(py::module_& module) {
  py::class_<TPyTransportFit>(
      module, "TransportFit",
      "A fit of the model to measured rho(T) and R_H(T): least squares on ln rho and on R_H, each residual "
      "over "
      "its standard uncertainty (a quantity without them takes its sigma from its own scatter). Numbers to 7 "
      "digits, as pnjunction-sweep gives them; values exist only when status is 'fitted'.")
      .def_property_readonly(
          "status", [](const TPyTransportFit& f) { return Outcome(f.fit.status).key; },
          "'fitted', 'undetermined' (see undetermined and hint), 'too_few_points' or 'model_fails'")
      .def_property_readonly(
          "parameters", [](const TPyTransportFit& f) { return Keys(f.fit.parameters); },
          "the free parameters' keys, in the order of the correlation matrix")
      .def_property_readonly(
          "units",
          [](const TPyTransportFit& f) {
            py::dict units;
            for (TTransportParameter p : f.fit.parameters)
              units[TransportParameterKey(p)] = TransportParameterUnit(p);
            return units;
          },
          "each free parameter's unit by key: 'meV', 'cm^-3', 'eV', 'cm^2/Vs' or ''")
      .def_property_readonly(
          "values", [](const TPyTransportFit& f) { return ByKey(f, f.fit.values); },
          "each free parameter's value")
      .def_property_readonly(
          "uncertainties", [](const TPyTransportFit& f) { return ByKey(f, f.fit.uncertainties); },
          "each free parameter's standard uncertainty")
      .def_property_readonly("correlations", &TransportCorrelations,
                             "the correlation matrix (numpy), or None")
      .def_property_readonly(
          "chi2", [](const TPyTransportFit& f) { return IfFitted(f, f.fit.chiSquared); }, "chi^2, or None")
      .def_property_readonly(
          "chi2_per_dof", [](const TPyTransportFit& f) { return IfFitted(f, ReducedChiSquared(f.fit)); },
          "chi^2/dof, or None")
      .def_property_readonly(
          "dof", [](const TPyTransportFit& f) { return f.fit.degreesOfFreedom; },
          "values used less free parameters")
      .def_property_readonly(
          "rho_points", [](const TPyTransportFit& f) { return f.fit.resistivityPoints; },
          "rho values used (10 .. 1000 K)")
      .def_property_readonly(
          "R_H_points", [](const TPyTransportFit& f) { return f.fit.hallPoints; }, "R_H values used")
      .def_property_readonly(
          "rho_weighted", [](const TPyTransportFit& f) { return f.fit.resistivityWeighted; },
          "the rho values carried uncertainties")
      .def_property_readonly(
          "R_H_weighted", [](const TPyTransportFit& f) { return f.fit.hallWeighted; },
          "the R_H values carried uncertainties")
      .def_property_readonly(
          "ln_rho_sigma",
          [](const TPyTransportFit& f) {
            return ScatterSigma(f, f.fit.resistivityWeighted, f.fit.lnResistivitySigma);
          },
          "sigma of ln rho from its scatter; None when weighted or not fitted")
      .def_property_readonly(
          "R_H_sigma",
          [](const TPyTransportFit& f) { return ScatterSigma(f, f.fit.hallWeighted, f.fit.hallSigma); },
          "sigma of R_H in cm^3/C from its scatter; None when weighted or not fitted")
      .def_property_readonly(
          "rho_used", [](const TPyTransportFit& f) { return Indices(f.fit.resistivityIndices); },
          "indices of the rho values used, into data")
      .def_property_readonly(
          "R_H_used", [](const TPyTransportFit& f) { return Indices(f.fit.hallIndices); },
          "indices of the R_H values used, into data")
      .def_property_readonly(
          "rho_residuals",
          [](const TPyTransportFit& f) {
            return DigitsArray(Fitted(f) ? f.fit.resistivityResiduals : std::vector<double>());
          },
          "ln rho_meas - ln rho_model at rho_used (empty unless fitted)")
      .def_property_readonly(
          "R_H_residuals",
          [](const TPyTransportFit& f) {
            return DigitsArray(Fitted(f) ? f.fit.hallResiduals : std::vector<double>());
          },
          "R_H,meas - R_H,model in cm^3/C at R_H_used (empty unless fitted)")
      .def_property_readonly(
          "undetermined", [](const TPyTransportFit& f) { return Keys(f.fit.undetermined); },
          "the free parameters the data leave open")
      .def_property_readonly(
          "outliers",
          [](const TPyTransportFit& f) {
            std::vector<std::pair<int, std::string>> far;
            for (const TOutlier& o : f.fit.outliers)
              far.emplace_back(o.line, OutlierText(o, TLanguage::English));
            return far;
          },
          "the points far off the rest, as (line, why): decades off their neighbours or beyond 5 sigma; "
          "leave them out with exclude=[line, ...] of fit()")
      .def_property_readonly(
          "excluded", [](const TPyTransportFit& f) { return f.fit.excludedLines; },
          "the lines left out on request")
      .def_property_readonly(
          "band_gap_note",
          [](const TPyTransportFit& f) { return BandGapNote(f.fit, f.fit.fittedModel, TLanguage::English); },
          "what the fitted eg is, when it was fitted: the gap of the fitted temperatures carried to 0 K, "
          "Eg(T->0); '' otherwise")
      .def_property_readonly(
          "hint", [](const TPyTransportFit& f) { return TransportFitHint(f.fit, TLanguage::English); },
          "what to do about undetermined parameters, '' when none")
      .def_property_readonly(
          "hint_ja", [](const TPyTransportFit& f) { return TransportFitHint(f.fit, TLanguage::Japanese); },
          "the hint in the window's words")
      .def_property_readonly(
          "sign_reversal",
          [](const TPyTransportFit& f) { return f.reversal ? py::object(Digits(*f.reversal)) : py::none(); },
          "T in K where R_H of the fitted model changes sign; None where it keeps its sign or nothing was "
          "fitted")
      .def_property_readonly(
          "fitted", &TransportFittedDoping,
          "the fitted doping, {'ed', 'nd', 'ea', 'na'}: calculate(**fit.fitted, model=fit.model); "
          "None unless fitted")
      .def_property_readonly(
          "model", [](const TPyTransportFit& f) { return Fitted(f) ? f.fit.fittedModel : f.startModel; },
          "the fitted model (Eg(0), the mobilities and r_H as fitted); the start's unless fitted")
      .def_readonly("data", &TPyTransportFit::data, "the measured points")
      .def(
          "calculate",
          [](const TPyTransportFit& f) {
            if (!Fitted(f))
              RaiseFitError("NotFitted",
                            std::string("no fitted doping: the fit is ") + Outcome(f.fit.status).key);
            return py::module_::import("pnjunction")
                .attr("calculate")(**TransportFittedDoping(f), py::arg("model") = f.fit.fittedModel);
          },
          "The calculation of the fitted doping and model, its transport arrays among its numbers.")
      .def("__repr__", &TransportFitRepr);
}

py::object IfFitted(const TPyConductivitySlope& s, double value) {
  return s.slope.status == TSlopeStatus::Fitted ? py::object(Digits(value)) : py::none();
}

void RegisterTransportSlopeClass(py::module_& module) {
  py::class_<TPyConductivitySlope>(
      module, "ConductivitySlope",
      "The slope E_A of ln(sigma T^-3/2) against 1/kT over a temperature range: Eg/2 - alpha kT in the "
      "intrinsic range, the mobility's T^-alpha lowering it. Numbers to 7 digits, as pnjunction-sweep gives "
      "them.")
      .def_property_readonly(
          "status", [](const TPyConductivitySlope& s) { return SlopeStatusKey(s.slope.status); },
          kSlopeStatusDoc)
      .def_property_readonly(
          "T_range", [](const TPyConductivitySlope& s) { return SlopeRange(s.t1, s.t2); }, kSlopeRangeDoc)
      .def_property_readonly(
          "points", [](const TPyConductivitySlope& s) { return s.slope.points; },
          "points with rho in the range")
      .def_property_readonly(
          "intrinsic", [](const TPyConductivitySlope& s) { return s.slope.intrinsic; },
          "every point lies where ni exceeds |Nd1 - Na1|")
      .def_property_readonly(
          "intrinsic_ratio", [](const TPyConductivitySlope& s) { return Digits(s.slope.intrinsicRatio); },
          "the least ni/|Nd1 - Na1| over the range (inf undoped)")
      .def_property_readonly(
          "activation_energy",
          [](const TPyConductivitySlope& s) { return IfFitted(s, s.slope.activationEnergy); },
          "E_A in eV; None unless fitted")
      .def_property_readonly(
          "uncertainty", [](const TPyConductivitySlope& s) { return IfFitted(s, s.slope.uncertainty); },
          "standard uncertainty of E_A in eV; None unless fitted")
      .def_property_readonly(
          "mobility_exponent",
          [](const TPyConductivitySlope& s) { return IfFitted(s, s.slope.mobilityExponent); },
          "alpha of (mu_n + mu_p) ~ T^-alpha at the range's mean 1/kT, from the model; None unless fitted")
      .def_property_readonly(
          "mean_kT", [](const TPyConductivitySlope& s) { return IfFitted(s, s.slope.meanKT); },
          "kT in eV at the range's weighted mean of 1/kT; None unless fitted")
      .def_property_readonly(
          "estimate",
          [](const TPyConductivitySlope& s) {
            return s.slope.estimate > 0 ? py::object(Digits(s.slope.estimate)) : py::none();
          },
          "Eg(0) ~ 2 (E_A + alpha kT) in eV where ni >= 10 |Nd1 - Na1|; None otherwise")
      .def_property_readonly(
          "meaning",
          [](const TPyConductivitySlope& s) {
            return s.slope.status == TSlopeStatus::Fitted
                       ? ConductivitySlopeMeaning(s.slope, TLanguage::English)
                       : std::string();
          },
          "what E_A means over the range, the mobility term named")
      .def_property_readonly(
          "meaning_ja",
          [](const TPyConductivitySlope& s) {
            return s.slope.status == TSlopeStatus::Fitted
                       ? ConductivitySlopeMeaning(s.slope, TLanguage::Japanese)
                       : std::string();
          },
          "the same in the window's words")
      .def("__repr__", [](const TPyConductivitySlope& s) {
        if (s.slope.status != TSlopeStatus::Fitted)
          return "<pnjunction.ConductivitySlope " + std::to_string(s.slope.points) +
                 " points in the range, fewer than 3>";
        return "<pnjunction.ConductivitySlope E_A=" + ShortestText(Rounded(s.slope.activationEnergy)) + "±" +
               ShortestText(Rounded(s.slope.uncertainty)) + " eV " +
               ConductivitySlopeMeaning(s.slope, TLanguage::English) + ">";
      });
}

}  // namespace

void RegisterTransportFitResults(py::module_& module) {
  RegisterTransportFitClass(module);
  RegisterTransportSlopeClass(module);
}

}  // namespace pnj::python
