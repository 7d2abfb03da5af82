#pragma once

#include <string>

#include "core/messages.h"

// The help's parts made from the program's tables: each material preset from the presets and the materials
// table, the transport columns from the CSV's, so that a new material or column needs no help text.
namespace pnj {

// The --material list's lines of each preset but the default: its gap, masses, Nc and Nv and ni at 300 K.
std::string HelpPresetLines(TLanguage language);

// "Dopants (meV): si (and default) P 45, ...; gaas Si, Se, Te, Sn 5.8, ...": wrapped, ending in a newline.
std::string HelpDopantLines(TLanguage language);

// The Mott densities, "si and default 3.74e18 / 4.06e18, ge ...", for a sentence whose line has reached
// column `column`; broken where a line would pass the help's width.
std::string HelpMottList(TLanguage language, int column);

// The depth-lowering constants, "a = 3.1e-8 eV cm for si and default (...), ge 2.1e-8 / 1.9e-8, ...", for
// a sentence whose line has reached column `column`; broken at a blank, the next lines indented by 22.
std::string HelpDepthLoweringList(TLanguage language, int column);

// The mobility presets' paragraph: each preset's numbers, its scattering's, their sources and the
// conwell-weisskopf masses of those that scatter otherwise; indented by two, ending in a newline.
std::string HelpMobilityPresets(TLanguage language);

// `lead` and the transport columns "sigma_S_per_cm,...,mu_p_cm2_per_Vs", broken after a comma where a line
// would pass the help's width, the next line indented by two.
std::string HelpTransportColumns(const std::string& lead);

}  // namespace pnj
