#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/calculation.h"
#include "core/message_language.h"

// The calculations the page keeps, as the desktop's workspace keeps them: in order, the same texts with
// the same model calculated again moving the one kept to the end; each with an id and a colour.
namespace pnj::web {

struct TKept {
  std::uint64_t id = 0;
  TInputTexts texts;
  TCalculation calculation;
  int colour = 0;  // index into the page's palette: the lowest one no other kept calculation has
};

// What a workspace file's entry asks for: its colour, taken when no calculation kept has it.
using TKeptColour = std::optional<int>;

class TKeptCalculations {
 public:
  void Keep(const TInputTexts& texts, TCalculation calculation, TKeptColour colour = std::nullopt);
  // colours: one per calculation, or fewer (the rest take the lowest free).
  void Replace(std::vector<std::pair<TInputTexts, TCalculation>> calculations,
               const std::vector<TKeptColour>& colours = {});
  const std::vector<TKept>& All() const { return kept_; }
  // Their legends in the language given: what tells them apart, the fixed model named in that language.
  std::vector<std::string> Legends(TLanguage language) const;

  // {"id", "colour", "legend", "legendEnglish", "charts": [[[x, y], ...] x 3]} per calculation, the legend
  // naming what tells them apart, each line drawn as the red line is (bottoms: the lower ends of the log
  // axes).
  void AppendCurves(std::string& out, const double (&bottoms)[3]) const;

 private:
  std::vector<TKept> kept_;
  std::uint64_t nextId_ = 1;
};

}  // namespace pnj::web
