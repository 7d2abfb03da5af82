#pragma once

#include <QtCore/QStringList>

#include "core/mobility_limits.h"

namespace pnj {

// The transport page's lines for where the mobility model stops holding, in the window's language: the
// reversal outside the temperatures of the model's source, a source that names none, and
// Conwell–Weisskopf scattering at degenerate temperatures.
QStringList MobilityNotes(const TMobilityLimits& limits);

}  // namespace pnj
