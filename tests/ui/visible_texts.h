#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tests/ui/scripted_dialogs.h"
#include "ui/window/main_window.h"

namespace pnj {

// (where, text) of every text the window shows.
using TTexts = std::vector<std::pair<std::string, std::string>>;

// Every text the window shows, in a fixed order, after going through the steps that bring each one
// up: the start, a preview, an invalid input, a calculation, the model panel with a bad and a good
// model, the axis switch.
TTexts VisibleTexts(TMainWindow& form, TScriptedDialogs& dialogs);

}  // namespace pnj
