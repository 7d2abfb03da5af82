#pragma once

#include <string>
#include <vector>

#include "core/message_language.h"
#include "ui/views/page_curves.h"

// What the pages "バンド図" and "電離率" draw, as the desktop's pages draw it: every curve in the chart's
// order with the name its legend and its readout give it, in one language.
namespace pnj::web {

enum class TPhysicsPage { Band = 0, Ionisation = 1 };

struct TPageCurve {
  // How it is drawn: "ec", "ev", "ed", "ea", "ei", "preview", "fermi", "edge-ec", "edge-ev", "edge-ei",
  // "degenerate", "donors", "acceptors", "preview-donors", "preview-acceptors".
  std::string role;
  int colour = -1;     // the kept calculation's palette index; -1 for a curve of none
  std::string legend;  // empty: not in the legend
  // The readout's block (the calculation's distinguishing name; empty for a curve of none) and the
  // name of the value in it.
  std::string block;
  std::string quantity;
  TCurve points;
  bool flat = false;  // one value across the whole axis
};

std::vector<TPageCurve> PageCurves(TPhysicsPage page, TLanguage language);

// "データをコピー": T, then one column per curve the readout lists, under the name the desktop's chart gives
// it ("Ef (Nd1=1e15)" with several kept).
std::string PageDataText(TPhysicsPage page, TLanguage language);

// The readout at abscissa x (T, or 1000/T when inverse): "T = 300 K", "1000/T = 3.333 1/K", then the
// values of the curves listed there; false when no curve has a point.
bool PageReadout(TPhysicsPage page, double x, bool inverse, TLanguage language, double& at,
                 std::string& text);

}  // namespace pnj::web
