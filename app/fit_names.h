#pragma once

#include "core/calculation.h"

namespace pnj {

// A kept fit's name texts: its values to five significant digits ("ΔEd1=45.011 meV, Nd1=3.0025e15").
// Apart from the fit commands, so that a front end without the fits still opens a workspace holding one.
TInputTexts FitNameTexts(const TDopingInput& input, char decimalSymbol);

}  // namespace pnj
