#pragma once

#include <string>
#include <vector>

#include "core/calculation.h"
#include "core/model.h"

// How the window names a kept calculation beside its curves.
namespace pnj {

struct TCalculationName {
  TInputTexts texts;       // ΔEd1, Nd1, ΔEa1, Na1 as typed
  std::string modelLabel;  // ModelLabel of its model; empty for the fixed model
};

// "ΔEd1=39 meV, Nd1=1e16, ΔEa1=45 meV, Na1=1e11", with " (Si, ボルツマン)" for a model other than
// the fixed one. Texts are shown trimmed of surrounding blanks.
std::string CalculationCaption(const TCalculationName& name);

// Short names for calculations shown side by side: only the inputs (and the model) whose texts differ
// among them, "Nd1=1e15". When nothing differs (one calculation, or repeats), the full caption. Where
// the model differs, the fixed one is named fixedModelName (the window passes its own language's).
std::vector<std::string> DistinguishingCaptions(
    const std::vector<TCalculationName>& names,
    const std::string& fixedModelName = DefaultModel().material.name);

}  // namespace pnj
