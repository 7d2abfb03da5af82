#include "python/python_fit_results.h"

#include <pybind11/stl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "lab/fit_outcome.h"
#include "python/numpy_arrays.h"
#include "python/python_errors.h"
#include "python/python_inputs.h"
#include "python/python_measured_data.h"

namespace pnj::python {

namespace {

const char* RegimeKey(TSlopeRegime regime) {
  switch (regime) {
    case TSlopeRegime::UncompensatedFreezeOut:
      return "uncompensated_freeze_out";
    case TSlopeRegime::CompensatedFreezeOut:
      return "compensated_freeze_out";
    case TSlopeRegime::Intrinsic:
      return "intrinsic";
    case TSlopeRegime::Saturation:
      return "saturation";
    case TSlopeRegime::Mixed:
      return "mixed";
  }
  return "";
}

py::list Keys(const std::vector<TFitParameter>& parameters) {
  py::list keys;
  for (TFitParameter p : parameters) keys.append(FitParameterKey(p));
  return keys;
}

bool Fitted(const TPyFit& f) {
  return f.fit.status == TFitStatus::Fitted;
}

// Values of the free parameters by key, only for a fit that determined them all.
py::dict ByKey(const TPyFit& f, const std::vector<double>& values) {
  py::dict byKey;
  if (!Fitted(f)) return byKey;
  for (std::size_t j = 0; j < f.fit.parameters.size(); ++j)
    byKey[FitParameterKey(f.fit.parameters[j])] = values[j];
  return byKey;
}

py::object FittedDoping(const TPyFit& f) {
  if (!Fitted(f)) return py::none();
  const TDopingInput& d = f.fit.fitted;
  return py::dict(py::arg("ed") = d.donorDepthMeV, py::arg("nd") = d.donorDensity,
                  py::arg("ea") = d.acceptorDepthMeV, py::arg("na") = d.acceptorDensity);
}

py::object Correlations(const TPyFit& f) {
  if (!Fitted(f)) return py::none();
  const std::size_t p = f.fit.parameters.size();
  py::array_t<double> matrix({static_cast<py::ssize_t>(p), static_cast<py::ssize_t>(p)});
  auto out = matrix.mutable_unchecked<2>();
  for (std::size_t i = 0; i < p; ++i)
    for (std::size_t j = 0; j < p; ++j) out(i, j) = f.fit.correlations[i][j];
  return matrix;
}

std::string FitRepr(const TPyFit& f) {
  std::string text = "<pnjunction.Fit " + std::string(Outcome(f.fit.status).key);
  if (Fitted(f)) {
    for (std::size_t j = 0; j < f.fit.parameters.size(); ++j)
      text += std::string(j == 0 ? ": " : ", ") + FitParameterKey(f.fit.parameters[j]) + "=" +
              ShortestText(f.fit.values[j]) + "±" + ShortestText(f.fit.uncertainties[j]);
  } else if (!f.fit.undetermined.empty()) {
    text += " (" + FitHint(f.fit, f.data.data, TLanguage::English) + ")";
  }
  return text + ">";
}

void RegisterData(py::module_& module) {
  py::class_<TPyData>(module, "MeasuredData", "The measured points as read, densities in cm^-3.")
      .def_property_readonly(
          "T",
          [](const TPyData& d) {
            std::vector<double> t;
            for (const TMeasuredPoint& p : d.data.points) t.push_back(p.temperature);
            return Doubles(t);
          },
          "temperature in K")
      .def_property_readonly(
          "density",
          [](const TPyData& d) {
            std::vector<double> n;
            for (const TMeasuredPoint& p : d.data.points) n.push_back(p.density);
            return Doubles(n);
          },
          "n or p in cm^-3 (from R_H: r_H/(q |R_H|))")
      .def_property_readonly(
          "uncertainty",
          [](const TPyData& d) {
            std::vector<double> u;
            for (const TMeasuredPoint& p : d.data.points) u.push_back(p.uncertainty);
            return Doubles(u);
          },
          "standard uncertainty of the density in cm^-3, 0 where none was given")
      .def_property_readonly(
          "quantity", [](const TPyData& d) { return MeasuredQuantityKey(d.data.quantity); },
          "'n', 'p' or 'rh'")
      .def_property_readonly(
          "carrier",
          [](const TPyData& d) {
            return d.data.carrier == TMeasuredCarrier::Electrons ? "electrons" : "holes";
          },
          "'electrons' or 'holes' (from R_H: its sign)")
      .def_property_readonly(
          "hall_factor", [](const TPyData& d) { return d.data.hallFactor; },
          "r_H the densities were read with")
      .def_property_readonly(
          "source", [](const TPyData& d) { return d.data.source; }, "the file's path, empty for arrays")
      .def_property_readonly(
          "units", [](const TPyData& d) { return ReadingUnits(d.reading); },
          "the unit each column was read in, by quantity ('T': 'degC', 'R_H': 'm^3/C')")
      .def_property_readonly(
          "notes", [](const TPyData& d) { return ReadingNotes(d.reading); },
          "the points left out for an empty cell ('line 8: R_H empty, point skipped')")
      .def_property_readonly(
          "skipped_lines", [](const TPyData& d) { return d.reading.skippedLines; },
          "text lines before the data (an instrument's block) read as nothing")
      .def("__len__", [](const TPyData& d) { return d.data.points.size(); });
}

void RegisterFitClass(py::module_& module) {
  py::class_<TPyFit>(module, "Fit",
                     "A fit of the dopant parameters to measured points (weighted least squares on ln n or "
                     "ln p, points of 10 to 1000 K). Values exist only when status is 'fitted'.")
      .def_property_readonly(
          "status", [](const TPyFit& f) { return Outcome(f.fit.status).key; },
          "'fitted', 'undetermined' (see undetermined and hint), 'too_few_points' or 'model_fails'")
      .def_property_readonly(
          "parameters", [](const TPyFit& f) { return Keys(f.fit.parameters); },
          "the free parameters' keys, in the order of the correlation matrix")
      .def_property_readonly(
          "values", [](const TPyFit& f) { return ByKey(f, f.fit.values); },
          "each free parameter's value by key: ed and ea in meV, nd and na in cm^-3")
      .def_property_readonly(
          "uncertainties", [](const TPyFit& f) { return ByKey(f, f.fit.uncertainties); },
          "each free parameter's standard uncertainty by key")
      .def_property_readonly("correlations", &Correlations, "the correlation matrix (numpy), or None")
      .def_property_readonly(
          "chi2",
          [](const TPyFit& f) {
            return Fitted(f) ? py::object(py::float_(ReportedChiSquared(f.fit))) : py::none();
          },
          "Σ ((ln n_meas - ln n_model)/σ_ln)², σ_ln = 1 when unweighted; None unless fitted")
      .def_property_readonly(
          "chi2_per_dof",
          [](const TPyFit& f) {
            return Fitted(f) ? py::object(py::float_(ReportedReducedChiSquared(f.fit))) : py::none();
          },
          "chi2/dof, or None")
      .def_property_readonly(
          "dof", [](const TPyFit& f) { return f.fit.degreesOfFreedom; }, "points used less free parameters")
      .def_property_readonly(
          "points_used", [](const TPyFit& f) { return f.fit.pointsUsed; },
          "points in 10 .. 1000 K (with an uncertainty when others have one)")
      .def_property_readonly(
          "weighted", [](const TPyFit& f) { return f.fit.weighted; },
          "every point used had an uncertainty; otherwise σ comes from the scatter about the fit")
      .def_property_readonly(
          "used",
          [](const TPyFit& f) { return py::array_t<int>(f.fit.usedPoints.size(), f.fit.usedPoints.data()); },
          "indices of the points used, into data")
      .def_property_readonly(
          "residuals",
          [](const TPyFit& f) { return Doubles(Fitted(f) ? f.fit.residuals : std::vector<double>()); },
          "ln n_meas - ln n_model at the points used (empty unless fitted)")
      .def_property_readonly(
          "undetermined", [](const TPyFit& f) { return Keys(f.fit.undetermined); },
          "the free parameters the data leave open")
      .def_property_readonly(
          "outliers",
          [](const TPyFit& f) {
            std::vector<std::pair<int, std::string>> far;
            for (const TOutlier& o : f.fit.outliers)
              far.emplace_back(o.line, OutlierText(o, TLanguage::English));
            return far;
          },
          "the points far off the rest, as (line, why): decades off their neighbours or beyond 5 sigma; "
          "leave them out with exclude=[line, ...]")
      .def_property_readonly(
          "excluded", [](const TPyFit& f) { return f.fit.excludedLines; }, "the lines left out on request")
      .def_property_readonly(
          "hint", [](const TPyFit& f) { return FitHint(f.fit, f.data.data, TLanguage::English); },
          "what to do about undetermined parameters, '' when none")
      .def_property_readonly(
          "hint_ja", [](const TPyFit& f) { return FitHint(f.fit, f.data.data, TLanguage::Japanese); },
          "the hint in the window's words")
      .def_property_readonly(
          "hall_factor", [](const TPyFit& f) { return f.fit.hallFactor; }, "r_H, fitted or the data's")
      .def_property_readonly("fitted", &FittedDoping,
                             "the fitted doping, {'ed', 'nd', 'ea', 'na'}: calculate(**fit.fitted, "
                             "model=fit.model); None unless fitted")
      .def_readonly("model", &TPyFit::model, "the model fitted with")
      .def_readonly("data", &TPyFit::data, "the measured points")
      .def(
          "calculate",
          [](const TPyFit& f) {
            if (!Fitted(f))
              RaiseFitError("NotFitted",
                            std::string("no fitted doping: the fit is ") + Outcome(f.fit.status).key);
            return py::module_::import("pnjunction")
                .attr("calculate")(**FittedDoping(f), py::arg("model") = f.model);
          },
          "The calculation of the fitted doping.")
      .def("__repr__", &FitRepr);
}

// A slope's numbers exist only where it was fitted.
py::object IfFitted(const TPySlope& s, double value) {
  return s.slope.status == TSlopeStatus::Fitted ? py::object(py::float_(value)) : py::none();
}

void RegisterSlopeClass(py::module_& module) {
  py::class_<TPySlope>(module, "Slope",
                       "The activation energy E_A of ln(n T^-a) against 1/kT over a temperature range.")
      .def_property_readonly(
          "status", [](const TPySlope& s) { return SlopeStatusKey(s.slope.status); }, kSlopeStatusDoc)
      .def_property_readonly(
          "T_range", [](const TPySlope& s) { return SlopeRange(s.t1, s.t2); }, kSlopeRangeDoc)
      .def_property_readonly(
          "points", [](const TPySlope& s) { return s.slope.points; }, "points in the range")
      .def_property_readonly(
          "regime", [](const TPySlope& s) { return RegimeKey(s.slope.regime); },
          "'uncompensated_freeze_out', 'compensated_freeze_out', 'intrinsic', 'saturation' or 'mixed'")
      .def_property_readonly(
          "exponent", [](const TPySlope& s) { return s.slope.exponent; }, "a of the prefactor T^a")
      .def_property_readonly(
          "activation_energy", [](const TPySlope& s) { return IfFitted(s, s.slope.activationEnergy); },
          "E_A in eV; None unless fitted")
      .def_property_readonly(
          "uncertainty", [](const TPySlope& s) { return IfFitted(s, s.slope.uncertainty); },
          "standard uncertainty of E_A in eV; None unless fitted")
      .def_property_readonly(
          "estimate",
          [](const TPySlope& s) {
            return s.slope.estimate > 0 ? py::object(py::float_(s.slope.estimate)) : py::none();
          },
          "what E_A gives in eV: ΔEd1 (ΔEa1 for holes) or Eg(0); None where it gives nothing")
      .def_property_readonly(
          "meaning",
          [](const TPySlope& s) { return SlopeMeaning(s.slope.regime, s.carrier, TLanguage::English); },
          "what E_A means in its regime")
      .def_property_readonly(
          "meaning_ja",
          [](const TPySlope& s) { return SlopeMeaning(s.slope.regime, s.carrier, TLanguage::Japanese); },
          "the same in the window's words")
      .def("__repr__", [](const TPySlope& s) {
        if (s.slope.status != TSlopeStatus::Fitted)
          return "<pnjunction.Slope " + std::to_string(s.slope.points) +
                 " points in the range, fewer than 3>";
        return "<pnjunction.Slope E_A=" + ShortestText(s.slope.activationEnergy) + "±" +
               ShortestText(s.slope.uncertainty) + " eV " +
               SlopeMeaning(s.slope.regime, s.carrier, TLanguage::English) + ">";
      });
}

}  // namespace

const char* SlopeStatusKey(TSlopeStatus status) {
  return status == TSlopeStatus::Fitted         ? "fitted"
         : status == TSlopeStatus::TooFewPoints ? "too_few_points"
                                                : "range_empty";
}

py::tuple SlopeRange(double t1, double t2) {
  return py::make_tuple(std::min(t1, t2), std::max(t1, t2));
}

void RegisterFitResults(py::module_& module) {
  RegisterData(module);
  RegisterFitClass(module);
  RegisterSlopeClass(module);
}

}  // namespace pnj::python
