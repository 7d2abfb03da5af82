// pnjunction-sweep: the calculate command without the window. Prints the result table as the grid
// shows it, saves it as a results file, or shows a saved results file.
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "core/errors.h"
#include "core/number_text.h"
#include "core/temperature_sweep.h"
#include "results/result_table.h"
#include "results/results_file.h"

namespace pnj {
namespace {

constexpr const char* kProgram = "pnjunction-sweep";

enum ExitStatus { kSuccess = 0, kFileError = 1, kUsageError = 2, kSolverError = 3 };

constexpr const char* kUsage =
    "Usage: pnjunction-sweep [--ed TEXT] [--nd TEXT] [--ea TEXT] [--na TEXT] [--output FILE]\n"
    "       pnjunction-sweep --show FILE\n";

constexpr const char* kHelp =
    "Solves the Fermi level Ef and the electron and hole densities n and p of a semiconductor with one\n"
    "donor and one acceptor level at T = 10, 20, ..., 1000 K, and prints the result table: the header\n"
    "row and 100 rows of T, Ef, n and p, tab-separated.\n"
    "\n"
    "  --ed TEXT      donor ionisation depth in meV (default 39)\n"
    "  --nd TEXT      donor density in cm^-3 (default 1e16)\n"
    "  --ea TEXT      acceptor ionisation depth in meV (default 45)\n"
    "  --na TEXT      acceptor density in cm^-3 (default 1e11)\n"
    "  --output FILE  save the table as a results file instead of printing it\n"
    "  --show FILE    print the table held in a results file; calculates nothing\n"
    "  -h, --help     show this help and exit\n"
    "\n"
    "Numbers are read as the input fields of the window read them, with \".\" as the decimal point.\n"
    "Exponential range errors and temperatures where the bisection did not converge are reported on\n"
    "standard error; the table is printed all the same.\n"
    "\n"
    "Exit status: 0 on success, 1 when a file cannot be opened, written or read, 2 for an invalid\n"
    "number or option, 3 when the solver fails (the rows calculated before are printed).\n";

struct TOptions {
  std::vector<std::string> inputs{"39", "1e16", "45", "1e11"};  // Edit1 .. Edit4
  bool calculationOptionGiven = false;
  std::string outputFile;
  bool output = false;
  std::string showFile;
  bool show = false;
  bool help = false;
};

class TNoPlots : public IPlotWriter {
 public:
  int AddPlotPoint(int, double, double, const std::string&, std::uint32_t) override { return 0; }
};

void PrintError(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
}

int UsageError(const std::string& message) {
  std::fprintf(stderr, "%s: %s\n%sTry '%s --help' for more information.\n", kProgram, message.c_str(), kUsage,
               kProgram);
  return kUsageError;
}

// Parses the command line; returns kSuccess or the status to end with.
int ParseOptions(int argc, char** argv, TOptions& options) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "-h" || arg == "--help") {
      options.help = true;
      continue;
    }
    std::string_view name = arg;
    std::string value;
    bool hasValue = false;
    if (arg.starts_with("--")) {
      const std::size_t equals = arg.find('=');
      if (equals != std::string_view::npos) {
        name = arg.substr(0, equals);
        value = arg.substr(equals + 1);
        hasValue = true;
      }
    }
    static constexpr std::string_view kInputNames[] = {"--ed", "--nd", "--ea", "--na"};
    int inputIndex = -1;
    for (int k = 0; k < 4; ++k) {
      if (name == kInputNames[k]) inputIndex = k;
    }
    if (inputIndex < 0 && name != "--output" && name != "--show") {
      return UsageError("unknown option '" + std::string(arg) + "'");
    }
    if (!hasValue) {
      if (i + 1 >= argc) return UsageError("option '" + std::string(name) + "' needs a value");
      value = argv[++i];
    }
    if (inputIndex >= 0) {
      options.inputs[static_cast<std::size_t>(inputIndex)] = value;
      options.calculationOptionGiven = true;
    } else if (name == "--output") {
      options.outputFile = value;
      options.output = true;
    } else {
      options.showFile = value;
      options.show = true;
    }
  }
  if (options.show && (options.output || options.calculationOptionGiven)) {
    return UsageError("--show takes no other option");
  }
  return kSuccess;
}

bool WriteOut(const std::string& text) {
  return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
}

// The header row and data rows 1..lastRow, as the grid shows them.
std::string TableText(const TResultTable& table, int lastRow) {
  std::string text;
  for (int row = 0; row <= lastRow; ++row) {
    for (int column = 0; column < TResultTable::ColCount; ++column) {
      if (column > 0) text += '\t';
      text += table.GetCell(column, row);
    }
    text += '\n';
  }
  return text;
}

int PrintTable(const TResultTable& table, int lastRow, int status) {
  if (!WriteOut(TableText(table, lastRow))) {
    PrintError("標準出力に書き込めませんでした");
    return status == kSuccess ? kFileError : status;
  }
  return status;
}

void ReportSweep(const TSweepReport& report) {
  if (report.rangeErrors > 0) PrintError("exp: OVERFLOW error (" + std::to_string(report.rangeErrors) + ")");
  for (const double temperature : report.unconvergedTemperatures) {
    PrintError("T = " + FormatCellNumber(temperature) +
               " K: 収束しませんでした（Ef は二分法の区間が縮まなくなった位置です）");
  }
}

int SaveTable(const TResultTable& table, const std::string& fileName) {
  try {
    if (SaveResultsFile(table, fileName) == TFileOpenResult::OpenFailed) {
      PrintError(std::string(kFileOpenFailedMessage) + ": " + fileName);
      return kFileError;
    }
  } catch (const Exception& error) {
    PrintError(error.what());
    return kFileError;
  }
  return kSuccess;
}

int Show(const std::string& fileName) {
  TResultTable table;
  try {
    if (LoadResultsFile(table, fileName) == TFileOpenResult::OpenFailed) {
      PrintError(std::string(kFileOpenFailedMessage) + ": " + fileName);
      return kFileError;
    }
  } catch (const Exception& error) {
    PrintError(error.what());
    return kFileError;
  }
  return PrintTable(table, TResultTable::RowCount - 1, kSuccess);
}

// An error out of the calculate command is the input's when one of the four texts does not convert
// (the command converts them in this order before it computes anything), else the solver's.
bool InputsConvert(const std::vector<std::string>& inputs) {
  try {
    for (const std::string& input : inputs) ParseNumberText(input);
  } catch (const Exception&) {
    return false;
  }
  return true;
}

int Calculate(const TOptions& options) {
  TResultTable table;
  TNoPlots plots;
  TSweepReport report;
  try {
    RunCalculateCommand(
        [&](int editNumber) { return options.inputs.at(static_cast<std::size_t>(editNumber - 1)); }, plots,
        table, &report);
  } catch (const Exception& error) {
    if (!InputsConvert(options.inputs)) {
      PrintError(error.what());
      return kUsageError;
    }
    const int status = options.output ? kSolverError : PrintTable(table, report.rowsDelivered, kSolverError);
    ReportSweep(report);
    PrintError(error.what());
    return status;
  }
  ReportSweep(report);
  if (options.output) return SaveTable(table, options.outputFile);
  return PrintTable(table, TResultTable::RowCount - 1, kSuccess);
}

int Main(int argc, char** argv) {
  TOptions options;
  if (const int status = ParseOptions(argc, argv, options); status != kSuccess) return status;
  if (options.help) {
    const std::string text = std::string(kUsage) + "\n" + kHelp;
    return WriteOut(text) ? kSuccess : kFileError;
  }
  if (options.show) return Show(options.showFile);
  return Calculate(options);
}

}  // namespace
}  // namespace pnj

int main(int argc, char** argv) {
  try {
    return pnj::Main(argc, argv);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", pnj::kProgram, error.what());
    return 1;
  }
}
