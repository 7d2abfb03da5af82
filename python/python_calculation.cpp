#include "python/python_calculation.h"

#include <pybind11/stl.h>

#include <cstddef>
#include <functional>
#include <iterator>
#include <type_traits>
#include <utility>
#include <variant>

#include "core/calculation_names.h"
#include "core/messages.h"
#include "core/regimes.h"
#include "core/result_fields.h"
#include "python/extended_precision.h"
#include "python/python_inputs.h"
#include "python/python_transport.h"

namespace pnj::python {

namespace {

// The row fields as arrays. A new field of TResultRow is one line here: it becomes an attribute of every
// calculation (one value per row) and of every family (one row per calculation).
struct TRowField {
  const char* name;
  const char* doc;
  std::variant<double TResultRow::*, bool TResultRow::*, double (*)(const TResultRow&)> field;
};

// The row's values of core/result_fields.h, then whether it converged.
const std::vector<TRowField> kRowFields = [] {
  std::vector<TRowField> fields;
  for (const TResultField& field : kResultFields)
    fields.push_back({field.pythonName, field.pythonDoc, field.value});
  fields.push_back(
      {"converged", "False where Ef only marks where the bisection bracket ended", &TResultRow::converged});
  return fields;
}();

// Values that belong to the calculation: nobody changes them through an array.
void MakeReadOnly(py::array& array) {
  py::detail::array_proxy(array.ptr())->flags &= ~py::detail::npy_api::NPY_ARRAY_WRITEABLE_;
}

// Row r of calculation k at index k * rowCount + r.
py::array FieldArray(const TRowField& field, const std::vector<const TCalculation*>& calculations,
                     std::vector<py::ssize_t> shape) {
  return std::visit(
      [&](auto member) {
        // A member or a function of the row alike.
        using TValue = std::remove_cvref_t<std::invoke_result_t<decltype(member), const TResultRow&>>;
        py::array_t<TValue> array(shape);
        TValue* out = array.mutable_data();
        for (const TCalculation* calculation : calculations) {
          for (const TResultRow& row : calculation->rows) *out++ = std::invoke(member, row);
        }
        py::array result = std::move(array);
        MakeReadOnly(result);
        return result;
      },
      field.field);
}

py::array DoubleArray(const std::vector<double>& values) {
  py::array result = py::array_t<double>(static_cast<py::ssize_t>(values.size()), values.data());
  MakeReadOnly(result);
  return result;
}

TCalculationName NameOf(const TPyCalculation& calculation) {
  return {calculation.texts, ModelLabel(calculation.calculation.model)};
}

const char* TypeName(TCarrierType type) {
  switch (type) {
    case TCarrierType::NType:
      return "n";
    case TCarrierType::PType:
      return "p";
    case TCarrierType::Intrinsic:
      break;
  }
  return "intrinsic";
}

const char* WhereName(TBoundary::TWhere where) {
  switch (where) {
    case TBoundary::TWhere::Inside:
      return "inside";
    case TBoundary::TWhere::BelowRange:
      return "below";
    case TBoundary::TWhere::AboveRange:
      break;
  }
  return "above";
}

py::object BoundaryTemperature(const TBoundary& boundary) {
  if (boundary.where != TBoundary::TWhere::Inside) return py::none();
  return py::float_(boundary.temperature);
}

// What the window tells about a sweep besides its rows, in its own words.
py::list ReportMessages(const TSweepReport& report) {
  py::list messages;
  if (report.rangeErrors > 0) messages.append(RangeErrorMessage(report.rangeErrors));
  if (!report.unconvergedTemperatures.empty()) {
    messages.append(UnconvergedMessage(report.unconvergedTemperatures));
  }
  if (!report.earlyStopTemperatures.empty()) messages.append(EarlyStopMessage(report.earlyStopTemperatures));
  return messages;
}

void RegisterReport(py::module_& module) {
  // A new field of TSweepReport is one line here.
  py::class_<TSweepReport>(module, "Report", "What a sweep reports besides its rows.")
      .def_property_readonly(
          "range_errors", [](const TSweepReport& r) { return r.rangeErrors; },
          "exponentials past the upper end of their range, all temperatures together")
      .def_property_readonly(
          "unconverged_temperatures",
          [](const TSweepReport& r) { return DoubleArray(r.unconvergedTemperatures); },
          "temperatures in K where the bisection missed its tolerance, increasing")
      .def_property_readonly(
          "early_stop_temperatures",
          [](const TSweepReport& r) { return DoubleArray(r.earlyStopTemperatures); },
          "fixed model only: temperatures in K where its residual tolerance leaves n or p over 10 % from the "
          "neutral solution")
      .def_property_readonly("messages", &ReportMessages, "the window's messages for the above")
      .def("__repr__", [](const TSweepReport& r) {
        return "Report(range_errors=" + std::to_string(r.rangeErrors) +
               ", unconverged_temperatures=" + std::to_string(r.unconvergedTemperatures.size()) + " values)";
      });
}

void RegisterRegimes(py::module_& module) {
  py::class_<TRegimes>(module, "Regimes",
                       "Freeze-out, extrinsic and intrinsic ranges of a doped sample, interpolated between "
                       "the 10 K steps.")
      .def_property_readonly(
          "type", [](const TRegimes& r) { return TypeName(r.type); }, "'n', 'p' or 'intrinsic'")
      .def_readonly("net_doping", &TRegimes::netDoping, "|Nd1 - Na1| in cm^-3")
      .def_property_readonly(
          "freeze_out_end", [](const TRegimes& r) { return BoundaryTemperature(r.freezeOutEnd); },
          "K where the majority density first reaches 90 % of the net doping; None outside 10 to 1000 K")
      .def_property_readonly(
          "freeze_out_end_where", [](const TRegimes& r) { return WhereName(r.freezeOutEnd.where); },
          "'inside', 'below' (10 K) or 'above' (1000 K)")
      .def_property_readonly(
          "intrinsic_start", [](const TRegimes& r) { return BoundaryTemperature(r.intrinsicStart); },
          "K where the intrinsic density reaches the net doping; None outside 10 to 1000 K")
      .def_property_readonly(
          "intrinsic_start_where", [](const TRegimes& r) { return WhereName(r.intrinsicStart.where); },
          "'inside', 'below' (10 K) or 'above' (1000 K)")
      .def_property_readonly(
          "caption", [](const TRegimes& regimes) { return RegimeCaption(regimes); },
          "the window's caption of the regimes")
      .def("__repr__", [](const TRegimes& r) { return "Regimes(" + RegimeCaption(r) + ")"; });
}

constexpr const char* kReversalDoc =
    "T in K where R_H first changes sign, refined between the rows with the neutrality solved again; None "
    "where it keeps its sign (the command line's hall_sign_reversal_K)";

py::object HallSignReversalOf(const TPyCalculation& c) {
  if (!c.hallSignReversal) {
    const TExtendedPrecision precision;
    c.hallSignReversal = HallSignReversal(c.calculation);
  }
  return *c.hallSignReversal ? py::object(py::float_(**c.hallSignReversal)) : py::none();
}

void RegisterCalculationClass(py::module_& module) {
  py::class_<TPyCalculation> calculation(
      module, "Calculation",
      "A calculation at T = 10, 20, ..., 1000 K: one numpy array per row field, the report and the regimes.");
  for (const TRowField& field : kRowFields) {
    calculation.def_property_readonly(
        field.name,
        [&field](const TPyCalculation& c) {
          return c.columns[static_cast<std::size_t>(&field - kRowFields.data())];
        },
        field.doc);
  }
  for (const TTransportField& field : TransportFields()) {
    const std::size_t index =
        std::size(kRowFields) + static_cast<std::size_t>(&field - TransportFields().data());
    calculation.def_property_readonly(
        field.name, [index](const TPyCalculation& c) { return c.columns[index]; }, field.doc);
  }
  calculation.def_property_readonly("hall_sign_reversal", &HallSignReversalOf, kReversalDoc)
      .def_property_readonly(
          "report", [](const TPyCalculation& c) { return c.calculation.report; }, "the sweep's report")
      .def_property_readonly(
          "regimes",
          [](const TPyCalculation& c) {
            const TExtendedPrecision precision;
            return FindRegimes(c.calculation);
          },
          "the regimes of the sample")
      .def_property_readonly(
          "model", [](const TPyCalculation& c) { return c.calculation.model; }, "the model calculated")
      .def_property_readonly(
          "inputs",
          [](const TPyCalculation& c) {
            const TDopingInput& input = c.calculation.input;
            return py::dict(py::arg("ed") = input.donorDepthMeV, py::arg("nd") = input.donorDensity,
                            py::arg("ea") = input.acceptorDepthMeV, py::arg("na") = input.acceptorDensity);
          },
          "the four inputs as read: ed and ea in meV, nd and na in cm^-3")
      .def_property_readonly(
          "texts",
          [](const TPyCalculation& c) {
            py::dict texts;
            for (std::size_t k = 0; k < c.texts.size(); ++k) texts[kInputNames[k]] = c.texts[k];
            return texts;
          },
          "the four inputs as given (numbers in their shortest text)")
      .def_property_readonly(
          "caption", [](const TPyCalculation& c) { return CalculationCaption(NameOf(c)); },
          "the window's name of the calculation, 'ΔEd1=39 meV, Nd1=1e16, ΔEa1=45 meV, Na1=1e11'")
      .def("__len__", [](const TPyCalculation& c) { return c.calculation.rows.size(); })
      .def("__repr__", [](const TPyCalculation& c) {
        return "<pnjunction.Calculation " + CalculationCaption(NameOf(c)) + ": " +
               std::to_string(c.calculation.rows.size()) + " rows>";
      });
}

const TPyCalculation& Member(const TPyFamily& family, std::size_t k) {
  return family.calculations[k].cast<const TPyCalculation&>();
}

void RegisterFamily(py::module_& module) {
  py::class_<TPyFamily> family(
      module, "Family",
      "One calculation per value of the varied input. Each row field is a 2-D array, "
      "one row per calculation.");
  for (const TRowField& field : kRowFields) {
    family.def_property_readonly(
        field.name,
        [&field](const TPyFamily& f) {
          std::vector<const TCalculation*> members;
          for (std::size_t k = 0; k < f.calculations.size(); ++k)
            members.push_back(&Member(f, k).calculation);
          const auto rows = static_cast<py::ssize_t>(members.empty() ? 0 : members.front()->rows.size());
          return FieldArray(field, members, {static_cast<py::ssize_t>(members.size()), rows});
        },
        field.doc);
  }
  for (const TTransportField& field : TransportFields()) {
    family.def_property_readonly(
        field.name,
        [&field](const TPyFamily& f) {
          std::vector<const std::vector<TTransport>*> members;
          for (std::size_t k = 0; k < f.calculations.size(); ++k) members.push_back(&Member(f, k).transport);
          const auto rows = static_cast<py::ssize_t>(members.empty() ? 0 : members.front()->size());
          return TransportArray(field, members, {static_cast<py::ssize_t>(members.size()), rows});
        },
        field.doc);
  }
  family
      .def_property_readonly(
          "hall_sign_reversal",
          [](const TPyFamily& f) {
            py::list reversals;
            for (std::size_t k = 0; k < f.calculations.size(); ++k)
              reversals.append(HallSignReversalOf(Member(f, k)));
            return reversals;
          },
          "each calculation's hall_sign_reversal, a list")
      .def_readonly("input", &TPyFamily::input, "the varied input: 'ed', 'nd', 'ea' or 'na'")
      .def_property_readonly(
          "values",
          [](const TPyFamily& f) {
            std::vector<double> values;
            for (const TInputValue& value : f.values) values.push_back(value.value);
            return DoubleArray(values);
          },
          "the values of the varied input, one per calculation")
      .def_property_readonly(
          "texts",
          [](const TPyFamily& f) {
            std::vector<std::string> texts;
            for (const TInputValue& value : f.values) texts.push_back(value.text);
            return texts;
          },
          "the values as texts")
      .def_property_readonly(
          "calculations", [](const TPyFamily& f) { return py::list(py::cast(f.calculations)); },
          "the calculations, in the order of the values")
      .def_property_readonly(
          "captions",
          [](const TPyFamily& f) {
            std::vector<TCalculationName> names;
            for (std::size_t k = 0; k < f.calculations.size(); ++k) names.push_back(NameOf(Member(f, k)));
            return DistinguishingCaptions(names);
          },
          "the window's legend names: what differs between the calculations, 'Nd1=1e14'")
      .def("__len__", [](const TPyFamily& f) { return f.calculations.size(); })
      .def("__getitem__",
           [](const TPyFamily& f, py::ssize_t k) {
             const auto size = static_cast<py::ssize_t>(f.calculations.size());
             if (k < 0) k += size;
             if (k < 0 || k >= size) throw py::index_error("family index out of range");
             return f.calculations[static_cast<std::size_t>(k)];
           })
      .def("__iter__", [](const TPyFamily& f) { return py::iter(py::cast(f.calculations)); })
      .def("__repr__", [](const TPyFamily& f) {
        return "<pnjunction.Family " + f.input + ": " + std::to_string(f.calculations.size()) +
               " calculations>";
      });
}

}  // namespace

py::object ToPython(TCalculation calculation, const TInputTexts& texts) {
  TPyCalculation result{std::move(calculation), texts, {}, {}, {}};
  result.transport = ComputeTransport(result.calculation);
  const std::vector<const TCalculation*> one = {&result.calculation};
  const auto rows = static_cast<py::ssize_t>(result.calculation.rows.size());
  for (const TRowField& field : kRowFields) result.columns.push_back(FieldArray(field, one, {rows}));
  for (const TTransportField& field : TransportFields())
    result.columns.push_back(TransportArray(field, {&result.transport}, {rows}));
  return py::cast(std::move(result));
}

void RegisterCalculation(py::module_& module) {
  RegisterReport(module);
  RegisterRegimes(module);
  RegisterCalculationClass(module);
  RegisterFamily(module);
}

}  // namespace pnj::python
