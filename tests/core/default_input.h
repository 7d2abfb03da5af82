#pragma once

#include "core/carrier_model.h"

namespace pnj::test {

// The window's starting inputs.
inline const TDopingInput kDefaultInput{39, 1e16, 45, 1e11};

}  // namespace pnj::test
