#include "python/python_model.h"

#include <pybind11/operators.h>

#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/messages.h"
#include "core/mobility.h"
#include "core/model.h"
#include "core/model_fields.h"
#include "python/extended_precision.h"
#include "python/python_errors.h"
#include "python/python_inputs.h"

namespace pnj::python {

namespace {

// The model's numbers by keyword: the command line's option names without "--", dashes as underscores.
// A material's number makes the material "custom", as on the command line.
struct TModelNumber {
  const char* name;
  const char* doc;
  double& (*field)(TModel&);
  bool material;
};

TCarrierMobility& Electrons(TModel& m) {
  return m.material.mobility.electrons;
}
TCarrierMobility& Holes(TModel& m) {
  return m.material.mobility.holes;
}

// Those of core/model_fields.h first, then the mobility's.
const std::vector<TModelNumber> kModelNumbers = [] {
  std::vector<TModelNumber> numbers;
  for (const TModelField& field : kModelFields)
    numbers.push_back({field.pythonName, field.pythonDoc, field.field, field.material});
  const TModelNumber mobility[] = {
      {"mu_n", "electron mobility at 300 K without impurities, cm^2/Vs",
       [](TModel& m) -> double& { return Electrons(m).lattice300; }, true},
      {"mu_n_exp", "the electrons' lattice term falls as (T/300 K)^-mu_n_exp",
       [](TModel& m) -> double& { return Electrons(m).latticeExponent; }, true},
      {"mu_p", "hole mobility at 300 K without impurities, cm^2/Vs",
       [](TModel& m) -> double& { return Holes(m).lattice300; }, true},
      {"mu_p_exp", "the holes' lattice term falls as (T/300 K)^-mu_p_exp",
       [](TModel& m) -> double& { return Holes(m).latticeExponent; }, true},
      {"mobility_hall_factor", "r_H of both carriers",
       [](TModel& m) -> double& { return m.material.mobility.hallFactor; }, true},
      {"mu_n_min", "arora: the electrons' lowest mobility at 300 K, cm^2/Vs",
       [](TModel& m) -> double& { return Electrons(m).minimum300; }, true},
      {"mu_p_min", "arora: the holes' lowest mobility at 300 K, cm^2/Vs",
       [](TModel& m) -> double& { return Holes(m).minimum300; }, true},
      {"mu_n_nref", "arora: the electrons' reference density at 300 K, cm^-3",
       [](TModel& m) -> double& { return Electrons(m).referenceDensity; }, true},
      {"mu_p_nref", "arora: the holes' reference density at 300 K, cm^-3",
       [](TModel& m) -> double& { return Holes(m).referenceDensity; }, true},
      {"mu_n_steepness", "arora: the electrons' exponent a at 300 K",
       [](TModel& m) -> double& { return Electrons(m).steepness; }, true},
      {"mu_p_steepness", "arora: the holes' exponent a at 300 K",
       [](TModel& m) -> double& { return Holes(m).steepness; }, true},
      {"mu_n_mass", "conwell-weisskopf: the electrons' conductivity mass over m0",
       [](TModel& m) -> double& { return Electrons(m).conductivityMass; }, true},
      {"mu_p_mass", "conwell-weisskopf: the holes' conductivity mass over m0",
       [](TModel& m) -> double& { return Holes(m).conductivityMass; }, true},
      {"permittivity", "conwell-weisskopf: the relative permittivity",
       [](TModel& m) -> double& { return m.material.mobility.relativePermittivity; }, true},
  };
  numbers.insert(numbers.end(), std::begin(mobility), std::end(mobility));
  return numbers;
}();
constexpr const char* kScatteringName = "mobility_scattering";

const char* ScatteringKey(TImpurityScattering scattering) {
  return ImpurityScatteringKey(scattering);
}

// The field read only: the table's accessors serve reading and writing alike.
double Value(const TModelNumber& number, const TModel& model) {
  return number.field(const_cast<TModel&>(model));
}

double Number(const TModel& model, std::string_view name) {
  for (const TModelNumber& number : kModelNumbers) {
    if (name == number.name) return Value(number, model);
  }
  return 0;
}

[[noreturn]] void RaiseNotPositive(const TModel& model, const std::string& name,
                                   const std::string& why = {}) {
  RaiseModelError("MobilityNotPositive",
                  "'" + name + "' needs a positive number, not " + ShortestText(Number(model, name)) + why);
}

// The first mobility number the model cannot use, named, in the order of the keywords; the core's own
// check (IsValidMobilityModel) decides, this only says which.
[[noreturn]] void RaiseMobilityError(const TModel& model) {
  // Caughey–Thomas reads the numbers Arora reads (and may have μmin = 0).
  const bool arora = model.material.mobility.impurityScattering != TImpurityScattering::ConwellWeisskopf;
  const bool zeroMinimum = model.material.mobility.impurityScattering == TImpurityScattering::CaugheyThomas;
  const std::string why = arora
                              ? " (arora scattering uses mu_n_min, mu_n_nref, mu_n_steepness and the same "
                                "of mu_p)"
                              : " (conwell-weisskopf scattering uses mu_n_mass, mu_p_mass and permittivity)";
  for (const std::string c : {"mu_n", "mu_p"}) {
    if (!(Number(model, c) > 0)) RaiseNotPositive(model, c);
    static const std::vector<std::string> kArora = {"_min", "_nref", "_steepness"}, kConwell = {"_mass"};
    for (const std::string& suffix : arora ? kArora : kConwell) {
      if (zeroMinimum && suffix == "_min" && Number(model, c + suffix) == 0) continue;
      if (!(Number(model, c + suffix) > 0)) RaiseNotPositive(model, c + suffix, why);
    }
    if (arora && !(Number(model, c + "_min") < Number(model, c))) {
      RaiseModelError("MobilityMinimumNotBelow",
                      "'" + c + "_min' (" + ShortestText(Number(model, c + "_min")) + ") must lie below '" +
                          c + "' (" + ShortestText(Number(model, c)) + ")");
    }
  }
  if (!arora && !(Number(model, "permittivity") > 0)) RaiseNotPositive(model, "permittivity", why);
  RaiseNotPositive(model, "mobility_hall_factor");
}

// A number the model's scattering never reads would change nothing: refused, as on the command line, so
// that no one believes it did.
void RaiseIfUnused(const TModel& model, const py::kwargs& given) {
  const bool arora = model.material.mobility.impurityScattering != TImpurityScattering::ConwellWeisskopf;
  static const char* const kAroraOnly[] = {"mu_n_min",  "mu_p_min",       "mu_n_nref",
                                           "mu_p_nref", "mu_n_steepness", "mu_p_steepness"};
  static const char* const kConwellOnly[] = {"mu_n_mass", "mu_p_mass", "permittivity"};
  for (const char* name :
       arora ? std::span<const char* const>(kConwellOnly) : std::span<const char* const>(kAroraOnly)) {
    if (!given.contains(name) || given[name].is_none()) continue;
    RaiseModelError(
        "MobilityNumberUnused",
        "'" + std::string(name) + "' is used only by " +
            (arora ? "conwell-weisskopf" : "arora and caughey-thomas") + " scattering, and the model's is " +
            ScatteringKey(model.material.mobility.impurityScattering) +
            " (si and default use arora, ge and gaas caughey-thomas; mobility_scattering chooses)");
  }
}

TModel MakeModel(const std::string& material, const std::string& statistics, const py::kwargs& given) {
  const TExtendedPrecision precision;
  const std::optional<TModel> preset = FindModelPreset(material);
  if (!preset)
    RaiseModelError("UnknownMaterial", "unknown material '" + material + "' (" + MaterialKeysText() + ")");
  TModel model = *preset;
  if (statistics == "boltzmann") {
    model.statistics = TStatistics::Boltzmann;
  } else if (statistics == "fermi-dirac") {
    model.statistics = TStatistics::FermiDirac;
  } else {
    RaiseModelError("UnknownStatistics",
                    "unknown statistics '" + statistics + "' (boltzmann or fermi-dirac)");
  }
  std::size_t used = 0;
  if (given.contains(kScatteringName)) {
    ++used;
    const py::handle value = given[kScatteringName];
    const std::string key =
        py::isinstance<py::str>(value) ? value.cast<std::string>() : std::string(py::repr(value));
    if (const std::optional<TImpurityScattering> scattering = FindImpurityScattering(key)) {
      model.material.mobility.impurityScattering = *scattering;
    } else {
      RaiseModelError("UnknownMobilityScattering",
                      "unknown mobility scattering '" + key + "' (" + ImpurityScatteringKeysText() + ")");
    }
    model.material.key = "custom";
  }
  for (const TModelNumber& number : kModelNumbers) {
    if (!given.contains(number.name)) continue;
    ++used;
    const py::handle value = given[number.name];
    if (value.is_none()) continue;
    number.field(model) = ReadInputValue(value, number.name).value;
    if (number.material) model.material.key = "custom";
  }
  if (used != given.size()) {
    for (const auto& [name, value] : given) {
      const std::string key = py::str(name);
      bool known = key == kScatteringName;
      for (const TModelNumber& number : kModelNumbers) known = known || key == number.name;
      if (!known) throw py::type_error("Model() got an unexpected keyword argument '" + key + "'");
    }
  }
  if (const TModelProblem problem = CheckModel(model); problem != TModelProblem::None)
    RaiseModelError(problem);
  RaiseIfUnused(model, given);
  if (!IsValidMobilityModel(model.material.mobility)) RaiseMobilityError(model);
  return model;
}

std::string ModelRepr(const TModel& model) {
  std::string text =
      "Model(material='" + model.material.key + "', statistics='" + StatisticsKey(model.statistics) + "'";
  for (const TModelNumber& number : kModelNumbers) {
    text += std::string(", ") + number.name + "=" + std::string(py::repr(py::float_(Value(number, model))));
    if (std::string_view(number.name) == "mobility_hall_factor") {
      text += std::string(", ") + kScatteringName + "='" +
              ScatteringKey(model.material.mobility.impurityScattering) + "'";
    }
  }
  return text + ")";
}

std::string ModelDoc() {
  std::string doc =
      "What a calculation assumes besides the doping. material is a preset (default, si, ge or gaas); the "
      "numbers given as keywords override it, as the command line's options do (--mu-n-exp is mu_n_exp). A "
      "number is a number or a number text; invalid values raise ModelError naming the keyword.\n\n";
  for (const TModelNumber& number : kModelNumbers) doc += std::string(number.name) + ": " + number.doc + "\n";
  doc +=
      std::string(kScatteringName) +
      ": 'arora' (Arora, Hauser and Roulston 1982; the fixed model and si), 'caughey-thomas' (ge and gaas) "
      "or 'conwell-weisskopf' (lattice and ionised impurities by Matthiessen's rule)\n"
      "The mobilities give the transport arrays (sigma, rho, R_H, ...); they never change n or p.";
  return doc;
}

}  // namespace

void RegisterModel(py::module_& module) {
  static const std::string doc = ModelDoc();
  py::class_<TModel> model(module, "Model", doc.c_str());
  model.def(py::init(&MakeModel), py::arg("material") = "default", py::arg("statistics") = "boltzmann")
      .def_property_readonly(
          "material", [](const TModel& m) { return m.material.key; },
          "'default', 'si', 'ge', 'gaas', or 'custom' once a material number is given")
      .def_property_readonly(
          "name", [](const TModel& m) { return MaterialName(m.material); },
          "the material's name as the English window shows it ('Si', 'Fixed model', 'User-defined')")
      .def_property_readonly(
          "statistics", [](const TModel& m) { return std::string(StatisticsKey(m.statistics)); },
          "'boltzmann' or 'fermi-dirac'")
      .def_property_readonly(
          kScatteringName,
          [](const TModel& m) { return std::string(ScatteringKey(m.material.mobility.impurityScattering)); },
          "how ionised impurities lower the mobility: 'arora', 'conwell-weisskopf' or 'caughey-thomas'");
  for (const TModelNumber& number : kModelNumbers) {
    model.def_property_readonly(
        number.name, [&number](const TModel& m) { return Value(number, m); }, number.doc);
  }
  model
      .def_property_readonly("is_default", &IsDefaultModel,
                             "whether it computes what the fixed model computes (the mobilities aside, which "
                             "change no density)")
      .def(py::self == py::self)
      .def("__repr__", &ModelRepr);
}

}  // namespace pnj::python
