#pragma once

#include <string>
#include <string_view>

#include "core/family.h"
#include "core/message_language.h"

// What the command line says of a wrong command line, in both languages; its usage and help are in
// options/sweep_help.h. The messages it shares with the window are in core/messages.h.
namespace pnj {

// Why a command line is wrong, as the first line after "pnjunction-sweep: ", in the language of the
// other messages (English for an English locale, Japanese otherwise).
std::string UnknownOptionMessage(std::string_view argument, TLanguage language = MessageLanguage());
std::string OptionNeedsValueMessage(std::string_view option, TLanguage language = MessageLanguage());
std::string OptionNeedsNumberMessage(std::string_view option, const std::string& value,
                                     TLanguage language = MessageLanguage());
std::string UnknownFormatMessage(const std::string& value, TLanguage language = MessageLanguage());
std::string UnknownMaterialMessage(const std::string& value, TLanguage language = MessageLanguage());
std::string UnknownStatisticsMessage(const std::string& value, TLanguage language = MessageLanguage());
std::string TwoFamiliesMessage(std::string_view first, std::string_view second,
                               TLanguage language = MessageLanguage());
std::string FamilyProblemMessage(std::string_view option, const TFamilyValues& values,
                                 TLanguage language = MessageLanguage());
std::string ShowAloneMessage(TLanguage language = MessageLanguage());
std::string ShowTableOnlyMessage(TLanguage language = MessageLanguage());
std::string WorkspaceAloneMessage(TLanguage language = MessageLanguage());
std::string WorkspaceOutputMessage(TLanguage language = MessageLanguage());
std::string CsvCaptionFormatMessage(TLanguage language = MessageLanguage());
std::string FamilyOutputMessage(TLanguage language = MessageLanguage());

// The line after the usage of a wrong command line.
std::string TryHelpLine(std::string_view program, TLanguage language = MessageLanguage());

}  // namespace pnj
