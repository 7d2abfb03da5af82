#include "options/sweep_help.h"

namespace pnj {

std::string SweepUsage(TLanguage language) {
  return language == TLanguage::English ? SweepUsageEnglish() : SweepUsageJapanese();
}

std::string SweepHelp(TLanguage language) {
  return language == TLanguage::English ? SweepHelpEnglish() : SweepHelpJapanese();
}

}  // namespace pnj
