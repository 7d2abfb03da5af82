/*
 * Turns the calculations kept in the workspace, and the preview of the input being typed, into the
 * curves of one page, and reads those curves back as copied text or as the values at one abscissa.
 * PageCurves picks one of two builders, which append in drawing order. The text and the readout
 * both start from its result, so a curve added to a builder reaches both. Nothing is cached: each
 * call reads the window's state afresh.
 */
#include "web/wasm/physics_curves.h"

#include <algorithm>

#include "core/messages.h"
#include "core/model_limits.h"
#include "ui/views/chart_data_text.h"
#include "ui/views/cursor_values.h"
#include "web/wasm/window_state.h"

namespace pnj::web {
namespace {

// The regime bands in physics_pages.cpp end at a constant of their own with the same value, so the
// two have to change together.
constexpr double kHighestTemperature = 1000;

// Two end points suffice for a constant. They are not temperatures of a calculation, so a curve
// built here also sets its flat flag, which keeps the readout from snapping to 0 or 1000 K.
TCurve FlatLine(double value) {
  return {{0, value}, {kHighestTemperature, value}};
}

// "Ef(入力中)", with the model after it when it is not the fixed one, as the desktop names it.
std::string Named(const std::string& name, const TModel& model, TLanguage language) {
  const std::string label = ModelLabel(model, language);
  return label.empty() ? name : name + " (" + label + ")";
}

// The number and order of curves must not depend on the language: AppendCurves builds the list
// once per language and pairs the legends by index.
void BandCurves(std::vector<TPageCurve>& curves, TLanguage language) {
  const TWindowState& state = State();
  const std::vector<TKeptCalculation>& kept = state.workspace.Calculations();
  const std::vector<std::string> names = KeptLegends(language);
  // Comparing with the first is enough to find a difference. With nothing kept the predicate never
  // runs, so front() is not reached on an empty vector.
  const bool modelsDiffer = std::any_of(kept.begin(), kept.end(), [&](const TKeptCalculation& k) {
    return !(k.calculation.model == kept.front().calculation.model);
  });
  const TCalculation* last = kept.empty() ? nullptr : &kept.back().calculation;
  // The black edges and Ei belong to one model; with several, each calculation's own say it.
  if (!modelsDiffer) {
    // The flag repeats the condition that chose the points, because a flat curve is read by its
    // first point alone.
    curves.push_back({"ec", -1, "Ec", "", "Ec",
                      last && !IsDefaultModel(last->model)
                          ? ConductionEdgeCurve(*last)
                          : FlatLine(TMaterialConstants::kConductionBandEdge),
                      !last || IsDefaultModel(last->model)});
    curves.push_back({"ev", -1, "Ev", "", "Ev", FlatLine(TMaterialConstants::kValenceBandEdge), true});
  }
  // The dopant levels come with the first calculation kept.
  if (last) {
    const TBandLevels levels = BandLevels(*last);
    const bool fixed = IsDefaultModel(last->model);
    // Only Ed1 can vary with temperature here; Ea1 is a flat line under either kind of model.
    curves.push_back(
        {"ed", -1, "Ed1", "", "Ed1", fixed ? FlatLine(levels.donorLevel) : DonorLevelCurve(*last), fixed});
    curves.push_back({"ea", -1, "Ea1", "", "Ea1", FlatLine(levels.acceptorLevel), true});
  }
  // Ei follows the calculation kept last, or the preview while none is kept.
  const TCalculation* intrinsic = last ? last : state.preview ? &*state.preview : nullptr;
  // When models differ, the loop further down gives each calculation its own Ei instead.
  if (intrinsic && !modelsDiffer)
    curves.push_back({"ei", -1, "Ei", "", "Ei", IntrinsicLevelCurve(*intrinsic)});
  if (state.preview) {
    const std::string name =
        Named(InLanguage(language, "Ef(入力中)", "Ef(new)"), state.preview->model, language);
    curves.push_back({"preview", -1, name, "", name, FermiLevelCurve(*state.preview)});
  }
  for (std::size_t i = 0; i < kept.size(); ++i) {
    const std::string suffix = kept.size() == 1 ? "" : " (" + names[i] + ")";
    curves.push_back(
        {"fermi", kept[i].colour, "Ef" + suffix, names[i], "Ef", FermiLevelCurve(kept[i].calculation)});
  }
  // These carry no legend, but their block is the calculation's name, so the readout can tell one
  // calculation's edges from another's.
  if (modelsDiffer) {
    for (std::size_t i = 0; i < kept.size(); ++i) {
      const TCalculation& c = kept[i].calculation;
      const TBandLevels levels = BandLevels(c);
      const int colour = kept[i].colour;
      curves.push_back({"edge-ec", colour, "", names[i], "Ec",
                        IsDefaultModel(c.model) ? FlatLine(levels.conductionEdge) : ConductionEdgeCurve(c),
                        IsDefaultModel(c.model)});
      curves.push_back({"edge-ev", colour, "", names[i], "Ev", FlatLine(levels.valenceEdge), true});
      curves.push_back({"edge-ei", colour, "", names[i], "Ei", IntrinsicLevelCurve(c)});
    }
  }
  // The degenerate ranges of the calculation the caption describes, on its band edge.
  const TCalculation* described = state.preview ? &*state.preview : last;
  // Unlike Ei above, the preview comes before the calculation kept last, the same choice
  // PagesAnswer makes for its caption.
  if (!described) return;
  bool first = true;
  // Each range becomes a curve of its own, so no line joins two ranges across the gap. Both ends
  // are included: with rows 10 K apart, a range of 10 to 50 K takes five points.
  for (const TDegenerateRange& range : DegenerateRanges(*described)) {
    TCurve along;
    for (const TResultRow& row : described->rows) {
      if (row.temperature < range.first || row.temperature > range.last) continue;
      along.push_back(
          {row.temperature, range.edge == TBandEdge::Conduction ? row.conductionEdge : row.valenceEdge});
    }
    const std::string edge = range.edge == TBandEdge::Conduction ? "Ec" : "Ev";
    // Only the first range has a legend, so ranges of 10–50 and 900–1000 K draw two curves under
    // one entry.
    curves.push_back({"degenerate", -1, first ? InLanguage(language, "縮退", "Degenerate") : "", "",
                      edge + InLanguage(language, "（縮退）", " (degenerate)"), along});
    first = false;
  }
}

void IonisationCurves(std::vector<TPageCurve>& curves, TLanguage language) {
  const TWindowState& state = State();
  if (state.preview) {
    const TModel& model = state.preview->model;
    if (auto donors = DonorIonisationCurve(*state.preview)) {
      const std::string name = Named(InLanguage(language, "Nd1⁺(入力中)", "Nd1⁺(new)"), model, language);
      curves.push_back({"preview-donors", -1, name, "", name, *donors});
    }
    if (auto acceptors = AcceptorIonisationCurve(*state.preview)) {
      const std::string name = Named(InLanguage(language, "Na1⁻(入力中)", "Na1⁻(new)"), model, language);
      curves.push_back({"preview-acceptors", -1, name, "", name, *acceptors});
    }
  }
  const std::vector<TKeptCalculation>& kept = state.workspace.Calculations();
  const std::vector<std::string> names = KeptLegends(language);
  for (std::size_t i = 0; i < kept.size(); ++i) {
    const std::string suffix = kept.size() == 1 ? "" : " (" + names[i] + ")";
    // A fraction without a value adds no curve, so a position in curves does not match one in
    // kept; colour and block carry the link back to the calculation.
    if (auto donors = DonorIonisationCurve(kept[i].calculation))
      curves.push_back({"donors", kept[i].colour, "Nd1⁺/Nd1" + suffix, names[i], "Nd1⁺/Nd1", *donors});
    if (auto acceptors = AcceptorIonisationCurve(kept[i].calculation))
      curves.push_back({"acceptors", kept[i].colour, "Na1⁻/Na1" + suffix, names[i], "Na1⁻/Na1", *acceptors});
  }
}

}  // namespace

std::vector<TPageCurve> PageCurves(TPhysicsPage page, TLanguage language) {
  std::vector<TPageCurve> curves;
  if (page == TPhysicsPage::Band)
    BandCurves(curves, language);
  else
    IonisationCurves(curves, language);
  return curves;
}

std::string PageDataText(TPhysicsPage page, TLanguage language) {
  const bool several = Workspace().Calculations().size() > 1;
  std::vector<TNamedCurve> listed;
  // The list is a temporary owned by this loop, which is why its points can be moved out below.
  for (TPageCurve& curve : PageCurves(page, language)) {
    if (curve.points.empty()) continue;
    const std::string name =
        curve.block.empty() || !several ? curve.quantity : curve.quantity + " (" + curve.block + ")";
    listed.push_back({name, std::move(curve.points), curve.flat});
  }
  return CurvesText(listed, kDecimalSymbol);
}

bool PageReadout(TPhysicsPage page, double x, bool inverse, TLanguage language, double& at,
                 std::string& text) {
  const TTemperatureAxis axis =
      inverse ? TTemperatureAxis::InverseTemperature : TTemperatureAxis::Temperature;
  const std::vector<TPageCurve> curves = PageCurves(page, language);
  // As the desktop's chart: the nearest temperature of a listed curve; flat lines have a value everywhere.
  std::vector<double> temperatures, positions;
  // The two vectors grow in step, so an index found among the positions also picks the
  // temperature.
  for (const TPageCurve& curve : curves) {
    if (curve.flat) continue;
    for (const TCurvePoint& p : curve.points) {
      temperatures.push_back(p.temperature);
      positions.push_back(AxisPosition(p.temperature, axis));
    }
  }
  // Nearness is measured on the axis shown. At x = 70 on the inverse axis, 20 K (at 50) beats 10 K
  // (at 100), though 1000/70 is about 14.3 K, which is nearer to 10 K.
  const auto nearest = NearestIndex(positions, x);
  // Flat lines add no positions, so a band page with only Ec and Ev has no readout; at and text
  // are then left untouched.
  if (!nearest) return false;
  const double temperature = temperatures[*nearest];
  const TReadoutUnit unit = page == TPhysicsPage::Band ? TReadoutUnit::ElectronVolt : TReadoutUnit::Percent;
  std::vector<TReadoutValue> values;
  for (const TPageCurve& curve : curves) {
    if (curve.points.empty()) continue;
    if (curve.flat) {
      values.push_back({curve.quantity, curve.points.front().value, unit, curve.block});
      continue;
    }
    // Exact comparison works because the temperature was copied from one of these points without
    // arithmetic. A curve lacking it is left out, as a degenerate range of 10 to 50 K is at 300 K.
    const auto point =
        std::find_if(curve.points.begin(), curve.points.end(),
                     [temperature](const TCurvePoint& p) { return p.temperature == temperature; });
    if (point != curve.points.end()) values.push_back({curve.quantity, point->value, unit, curve.block});
  }
  // The snapped position is returned, not x, so the marker line stands on the temperature the text
  // names.
  at = positions[*nearest];
  text = ReadoutText(temperature, values, kDecimalSymbol);
  return true;
}

}  // namespace pnj::web
