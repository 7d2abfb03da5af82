#include "core/mobility_limits.h"

#include "core/model.h"

namespace pnj {

namespace {

// The exponents carry the source: a preset's temperature laws are recognised by them, and the materials
// table (core/model.cpp) says what they rest on.
TLatticeLawSource SourceOfLatticeLaws(const TMobilityModel& model) {
  for (const TModel& preset : ModelPresets()) {
    const TMobilityModel& laws = preset.material.mobility;
    if (model.electrons.latticeExponent == laws.electrons.latticeExponent &&
        model.holes.latticeExponent == laws.holes.latticeExponent) {
      if (const TLatticeLawSource source = LatticeLawSource(preset.material.key);
          source.range || source.rangeUnknown)
        return source;
    }
  }
  return {};
}

}  // namespace

std::optional<TTemperatureRange> MobilityFittedRange(const TMobilityModel& model) {
  // Arora, Hauser and Roulston fitted their form on 250 .. 500 K, whatever the material's laws.
  if (model.impurityScattering == TImpurityScattering::Arora) return TTemperatureRange{250, 500};
  return SourceOfLatticeLaws(model).range;
}

bool MobilitySourceGivesNoRange(const TMobilityModel& model) {
  return model.impurityScattering != TImpurityScattering::Arora && SourceOfLatticeLaws(model).rangeUnknown;
}

TMobilityLimits MobilityReversalLimits(const TMobilityModel& mobility,
                                       const std::optional<double>& reversal) {
  TMobilityLimits limits;
  if (reversal) {
    const std::optional<TTemperatureRange> fitted = MobilityFittedRange(mobility);
    if (fitted && (*reversal < fitted->low || *reversal > fitted->high)) limits.reversalOutside = fitted;
    limits.sourceGivesNoRange = MobilitySourceGivesNoRange(mobility);
  }
  return limits;
}

TMobilityLimits MobilityLimits(const TCalculation& calculation, const std::optional<double>& reversal) {
  const TMobilityModel& mobility = calculation.model.material.mobility;
  TMobilityLimits limits = MobilityReversalLimits(mobility, reversal);
  if (const std::optional<TTemperatureRange> fitted = MobilityFittedRange(mobility)) {
    for (const TResultRow& row : calculation.rows)
      if (row.temperature < fitted->low || row.temperature > fitted->high) limits.rowsOutside = fitted;
  }
  // Whatever the reversal: every number of a model whose source names no range is unchecked.
  limits.sourceGivesNoRange = MobilitySourceGivesNoRange(mobility);
  // Its screening length and Boltzmann averages are those of a non-degenerate gas (Conwell and
  // Weisskopf 1950); the degenerate check is the statistics' own (core/model_limits.h).
  if (mobility.impurityScattering == TImpurityScattering::ConwellWeisskopf)
    limits.degenerateImpurityScattering = DegenerateRanges(calculation);
  return limits;
}

}  // namespace pnj
