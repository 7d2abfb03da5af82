#pragma once

#include <string>

#include "core/message_language.h"

// The command line's usage and its help, in the language of its other messages. Both forms say the same:
// the options, keys, formulas and numbers are written alike in each (a test holds the numbers to the
// presets in both).
namespace pnj {

std::string SweepUsage(TLanguage language = MessageLanguage());
std::string SweepHelp(TLanguage language = MessageLanguage());

// The two forms, each in a file of its own for its length.
std::string SweepUsageEnglish();
std::string SweepHelpEnglish();
std::string SweepUsageJapanese();
std::string SweepHelpJapanese();

}  // namespace pnj
