#include "core/model_limits.h"

namespace pnj {

TMottCheck CheckMottDensity(const TDopingInput& input, const TModel& model) {
  TMottCheck check;
  const std::optional<TMottDensity> limit = MottDensity(model.material.key);
  if (!limit) return check;
  check.limit = *limit;
  check.donorsAbove = input.donorDensity > limit->donors;
  check.acceptorsAbove = input.acceptorDensity > limit->acceptors;
  return check;
}

std::vector<TDegenerateRange> DegenerateRanges(const TCalculation& calculation) {
  std::vector<TDegenerateRange> ranges;
  const TResultRow* previous = nullptr;
  for (const TResultRow& row : calculation.rows) {
    const TResultRow* const before = previous;
    previous = &row;
    if (!row.converged) continue;
    const TExtended kT = static_cast<TExtended>(TMaterialConstants::kBoltzmann) * row.temperature;
    const TExtended margin = kDegenerateKT * kT;
    TBandEdge edge;
    if (row.conductionEdge - static_cast<TExtended>(row.fermiLevel) < margin) {
      edge = TBandEdge::Conduction;
    } else if (row.fermiLevel - static_cast<TExtended>(row.valenceEdge) < margin) {
      edge = TBandEdge::Valence;
    } else {
      continue;
    }
    // A run goes on only from the row just before, at the same edge.
    if (!ranges.empty() && before && ranges.back().last == before->temperature &&
        ranges.back().edge == edge) {
      ranges.back().last = row.temperature;
    } else {
      ranges.push_back({edge, row.temperature, row.temperature});
    }
  }
  return ranges;
}

}  // namespace pnj
