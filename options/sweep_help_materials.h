#pragma once

#include <string>

#include "core/messages.h"

// The help's parts that describe each material preset, made from the presets and the materials table so
// that a new material is described without touching the help's texts.
namespace pnj {

// The --material list's lines of each preset but the default: its gap, masses, Nc and Nv and ni at 300 K.
std::string HelpPresetLines(TLanguage language);

// "Dopants (meV): si (and default) P 45, ...; gaas Si, Se, Te, Sn 5.8, ...": wrapped, ending in a newline.
std::string HelpDopantLines(TLanguage language);

// The Mott densities, "si and default 3.74e18 / 4.06e18, ge ...", for a sentence whose line has reached
// column `column`; broken where a line would pass the help's width.
std::string HelpMottList(TLanguage language, int column);

}  // namespace pnj
