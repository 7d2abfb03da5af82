#pragma once

#include <string>
#include <vector>

#include "core/message_language.h"
#include "options/sweep_options.h"
#include "results/report_content.h"

// The window program's command line: "pnjunction --report FILE" writes the lab report without a window.
namespace pnj {

struct TReportOptions {
  std::string reportFile;
  TReportPaper paper = TReportPaper::A4;
  TSweepOptions calculation;  // the inputs and the model, as pnjunction-sweep reads them
  bool help = false;
};

struct TReportOptionsParse {
  TReportOptions options;
  std::string error;  // empty when the command line is valid; otherwise what is wrong with it
};

// Whether the arguments after the program name ask for a report ("--report" or "--report=...").
bool AsksForReport(const std::vector<std::string>& arguments);

// Reads the arguments after the program name: --report FILE and --paper a4|letter, the rest as
// pnjunction-sweep's inputs and model options or its --workspace FILE, and its --data FILE with --fit
// LIST (--column, --hall-factor). One calculation only: no family, --format, --output, --show or
// --slope. The inputs are read as numbers and the model checked here, so a bad one writes nothing.
TReportOptionsParse ParseReportOptions(const std::vector<std::string>& arguments);

// The usage and help of --report, in the language of its other messages.
std::string ReportUsage(TLanguage language = MessageLanguage());

}  // namespace pnj
