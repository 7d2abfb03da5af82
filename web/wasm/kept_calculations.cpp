/*
 * Keeps the page's calculations in one ordered list and turns that list into the JSON its charts
 * draw. Replace passes every entry through Keep, so a whole list and a single calculation follow
 * the same rules for duplicates, order and colours. Legends are built afresh from the whole list
 * on each call, and AppendCurves matches them to the calculations by position.
 */
#include "web/wasm/kept_calculations.h"

#include <algorithm>

#include "core/calculation_names.h"
#include "core/messages.h"
#include "ui/views/drawn_line.h"
#include "web/wasm/json_text.h"

namespace pnj::web {
void TKeptCalculations::Keep(const TInputTexts& texts, TCalculation calculation, TKeptColour wanted) {
  const auto same = std::find_if(kept_.begin(), kept_.end(), [&](const TKept& k) {
    return k.texts == texts && k.calculation.model == calculation.model;
  });
  if (same != kept_.end()) {
    // Moved out before the erase, which invalidates the iterator. The id and colour travel along,
    // so a recalculated entry keeps both and the colour asked for is ignored.
    TKept moved = std::move(*same);
    kept_.erase(same);
    moved.calculation = std::move(calculation);
    kept_.push_back(std::move(moved));
    return;
  }
  // As the desktop's workspace: the colour asked for while no one has it, else the lowest free (the
  // palette of seven repeats beyond it, web/src/charts.ts).
  const auto taken = [&](int colour) {
    return std::any_of(kept_.begin(), kept_.end(), [&](const TKept& k) { return k.colour == colour; });
  };
  int colour = 0;
  // With 0 and 2 taken, a wish for 5 gives 5, while a wish for 2, a negative one or none gives 1.
  if (wanted && *wanted >= 0 && !taken(*wanted)) {
    colour = *wanted;
  } else {
    while (taken(colour)) ++colour;
  }
  kept_.push_back({nextId_++, texts, std::move(calculation), colour});
}

void TKeptCalculations::Replace(std::vector<std::pair<TInputTexts, TCalculation>> calculations,
                                const std::vector<TKeptColour>& colours) {
  // Clearing first frees every colour, but nextId_ runs on, so the new entries never reuse an old
  // id. Colours are settled in list order: an entry without a wish can take the one a later entry
  // asks for.
  kept_.clear();
  for (std::size_t k = 0; k < calculations.size(); ++k)
    Keep(calculations[k].first, std::move(calculations[k].second),
         k < colours.size() ? colours[k] : std::nullopt);
}

std::vector<std::string> TKeptCalculations::Legends(TLanguage language) const {
  std::vector<TCalculationName> names;
  for (const TKept& k : kept_) names.push_back({k.texts, ModelLabel(k.calculation.model, language)});
  return DistinguishingCaptions(names, MaterialName(DefaultModel().material, language));
}

void TKeptCalculations::AppendCurves(std::string& out, const double (&bottoms)[3]) const {
  const std::vector<std::string> legend = Legends(TLanguage::Japanese);
  const std::vector<std::string> english = Legends(TLanguage::English);
  // The order fixes the meaning of c below: chart 0 is the linear one, and bottoms follows the
  // same order.
  static constexpr double TResultRow::*kQuantities[] = {&TResultRow::fermiLevel, &TResultRow::electrons,
                                                        &TResultRow::holes};
  out += '[';
  for (std::size_t i = 0; i < kept_.size(); ++i) {
    if (i > 0) out += ',';
    out += "{\"id\":" + std::to_string(kept_[i].id) + ",\"colour\":" + std::to_string(kept_[i].colour) +
           ",\"legend\":";
    AppendJsonString(out, legend[i]);
    out += ",\"legendEnglish\":";
    AppendJsonString(out, english[i]);
    out += ",\"charts\":[";
    for (int c = 0; c < 3; ++c) {
      // The rows run in rising T, so in falling 1000/T: the line takes them the other way round.
      std::vector<TChartPoint> points;
      const auto& rows = kept_[i].calculation.rows;
      for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        points.push_back({row->x, (*row).*kQuantities[c]});
      if (c > 0) out += ',';
      out += '[';
      bool first = true;
      for (const TDrawnPoint& p :
           DrawnLine(points, c == 0 ? TAxisScale::Linear : TAxisScale::Logarithmic, bottoms[c])) {
        if (!first) out += ',';
        first = false;
        out += '[';
        AppendJsonNumber(out, p.x);
        out += ',';
        AppendJsonNumber(out, p.y);
        out += ']';
      }
      out += ']';
    }
    out += "]}";
  }
  out += ']';
}

}  // namespace pnj::web
