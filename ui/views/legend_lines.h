#pragma once

#include <functional>
#include <string>
#include <vector>

// A legend entry's name on as many lines as it needs, without Qt.
namespace pnj {

// The name's parts ("ΔEd1=45 meV", "Nd1=1e14", "Si", ...) split at ", " and joined again line by line
// while a line stays within width (as measure gives it); the comma ends the line it follows. A part
// wider than width alone keeps a line of its own: a name is broken only between its parts, never cut.
std::vector<std::string> LegendLines(const std::string& name, double width,
                                     const std::function<double(const std::string&)>& measure);

}  // namespace pnj
