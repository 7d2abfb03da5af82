// pnjunction-sweep: the calculate command without the window. Prints the result table as the grid
// shows it, saves it as a results file, shows a saved results file, writes the calculation as CSV or
// JSON, or does all that for every calculation of a workspace file.
#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/calculation_commands.h"
#include "app/file_commands.h"
#include "app/lab_commands.h"
#include "app/slope_commands.h"
#include "cli/fit_export.h"
#include "cli/json_export.h"
#include "cli/mobility_notes.h"
#include "cli/sweep_output.h"
#include "cli/transport_command.h"
#include "core/calculation.h"
#include "core/calculation_names.h"
#include "core/family.h"
#include "core/messages.h"
#include "core/model_limits.h"
#include "core/number_text.h"
#include "lab/density_data.h"
#include "lab/density_fit.h"
#include "options/sweep_help.h"
#include "options/sweep_messages.h"
#include "options/sweep_options.h"
#include "results/csv_caption.h"
#include "results/csv_export.h"
#include "results/result_table.h"
#include "results/results_file.h"
#include "results/safe_file.h"
#include "workspace/workspace_file.h"

namespace pnj {
namespace {

constexpr const char* kProgram = "pnjunction-sweep";
// The command line reads and writes numbers with ".", whatever the locale.
constexpr char kDecimalSymbol = '.';

}  // namespace

// The helpers of cli/sweep_output.h, shared with the transport command.

void PrintError(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
}

int UsageError(const std::string& message) {
  std::fprintf(stderr, "%s: %s\n%s%s\n", kProgram, message.c_str(), SweepUsage().c_str(),
               TryHelpLine(kProgram).c_str());
  return kUsageError;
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

// The line above the table that names a model other than the fixed one.
std::string ModelLine(const TModel& model) {
  return "# model: " + ModelDescription(model) + "\n";
}

int PrintTable(const TResultTable& table, int lastRow, int status, const std::string& header) {
  if (!WriteOut(header + TableText(table, lastRow))) {
    PrintError(StandardOutputFailedMessage());
    return status == kSuccess ? kFileError : status;
  }
  return status;
}

// Where the model stops holding for this calculation: the Mott density and the degenerate ranges.
std::vector<std::string> LimitLines(const TCalculation& calculation) {
  std::vector<std::string> lines;
  if (std::string mott = MottText(CheckMottDensity(calculation.input, calculation.model), calculation.input,
                                  calculation.model);
      !mott.empty()) {
    lines.push_back(std::move(mott));
  }
  if (std::string degenerate = DegenerateCaption(DegenerateRanges(calculation), calculation.model.statistics);
      !degenerate.empty()) {
    lines.push_back(std::move(degenerate));
  }
  return lines;
}

void ReportSweep(const TCalculation& calculation) {
  const TSweepReport& report = calculation.report;
  if (report.rangeErrors > 0) PrintError(RangeErrorLine(report.rangeErrors));
  for (const double temperature : report.unconvergedTemperatures) PrintError(UnconvergedLine(temperature));
  if (!report.earlyStopTemperatures.empty()) PrintError(EarlyStopMessage(report.earlyStopTemperatures));
  for (const std::string& line : LimitLines(calculation)) PrintError(line);
}

// A file error on standard error; an open failure names the file.
int FileError(const TError& error) {
  if (error.code == TErrorCode::FileOpenFailed) {
    PrintError(MessageText(error) + ": " + error.fileName);
  } else {
    PrintError(MessageText(error));
  }
  return kFileError;
}

namespace {

// The results file command, as the window's: its table replaces the grid's.
int Show(const std::string& fileName) {
  TWorkspace workspace;
  workspace.SetDecimalSymbol(kDecimalSymbol);
  if (const auto error = LoadResultsCommand(workspace, fileName).error) return FileError(*error);
  return PrintTable(workspace.Table(), TResultTable::RowCount - 1, kSuccess);
}

// The inputs of one calculation of a family, on the line above its table (and above its report).
std::string InputsLine(const TInputTexts& texts) {
  return "# " + CalculationCaption({texts, {}}) + "\n";
}

// The calculations the application layer's commands made, in order, each with its input texts.
using TMade = std::vector<std::pair<TInputTexts, TCalculation>>;

// Several calculations print like a family: each under its inputs.
bool SeveralCalculations(const TSweepOptions& options) {
  return options.family || options.workspace;
}

// A family member's report on standard error, under its inputs so the lines can be told apart.
void ReportMember(const TInputTexts& texts, const TCalculation& calculation) {
  const TSweepReport& report = calculation.report;
  if (report.rangeErrors > 0 || !report.unconvergedTemperatures.empty() ||
      !report.earlyStopTemperatures.empty() || calculation.endedBy || !LimitLines(calculation).empty()) {
    std::fputs(InputsLine(texts).c_str(), stderr);
  }
  ReportSweep(calculation);
}

// --csv-caption: the "# " lines naming the inputs as given and the model, above the header.
// A workspace names the calculations written: those up to one a solver error ended.
std::string CsvCaptionOf(const TSweepOptions& options, const TMade& made) {
  if (options.workspace) {
    std::vector<TInputTexts> texts;
    std::vector<TModel> models;
    for (const auto& [inputs, calculation] : made) {
      texts.push_back(inputs);
      models.push_back(calculation.model);
    }
    return WorkspaceCsvCaption(texts, models);
  }
  if (options.family) return FamilyCsvCaption(options.inputs, options.family->input, options.model);
  return CsvCaption(options.inputs, options.model);
}

// CSV or JSON on standard output or, with --output, through the same safe replacement as a results
// file. A solver error does not hold the text back: it carries the rows before the error. A family
// stops at the calculation a solver error ended.
int WriteFormatted(const TSweepOptions& options, const TMade& made) {
  std::vector<TCalculation> calculations;
  std::vector<TInputTexts> texts;
  for (const auto& [inputs, calculation] : made) {
    texts.push_back(inputs);
    calculations.push_back(calculation);
  }
  for (std::size_t k = 0; k < calculations.size(); ++k) {
    if (SeveralCalculations(options)) {
      ReportMember(texts[k], calculations[k]);
    } else {
      ReportSweep(calculations[k]);
    }
    if (options.transport)
      for (const std::string& line : MobilityLimitLines(calculations[k])) PrintError(line);
  }
  // Only a workspace may hold no calculation: then the CSV header alone, or no calculation object.
  const std::optional<TError> endedBy = calculations.empty() ? std::nullopt : calculations.back().endedBy;
  std::string text;
  if (options.format == TOutputFormat::Json) {
    text = CalculationsJson(calculations, texts, options.transport);
  } else if (options.workspace) {
    text = WorkspaceCsv(calculations, options.transport);
  } else {
    text = options.family ? FamilyCsv(calculations, options.family->input, options.transport)
                          : CalculationCsv(calculations.back(), options.transport);
  }
  if (options.format == TOutputFormat::Csv && options.csvCaption) text = CsvCaptionOf(options, made) + text;
  int status = endedBy ? kSolverError : kSuccess;
  if (options.output) {
    int reason = 0;
    const std::optional<TSafeReplacement> target = TSafeReplacement::Prepare(options.outputFile, &reason);
    const std::optional<TError> error =
        target ? target->Replace(text)
               : MakeFileError(TErrorCode::FileOpenFailed, options.outputFile, reason);
    if (error) FileError(*error);
    if (error && status == kSuccess) status = kFileError;
  } else if (!WriteOut(text)) {
    PrintError(StandardOutputFailedMessage());
    if (status == kSuccess) status = kFileError;
  }
  if (endedBy) PrintError(MessageText(*endedBy));
  return status;
}

// One table per value, each under its inputs, a blank line between them; each table as a single run
// with that value prints it. Never with --output (the options refuse it).
int PrintFamilyTables(const TMade& made) {
  for (std::size_t k = 0; k < made.size(); ++k) {
    const auto& [texts, calculation] = made[k];
    const std::string header =
        IsDefaultModel(calculation.model) ? std::string() : ModelLine(calculation.model);
    TResultTable table;
    table.ShowCalculation(calculation, kDecimalSymbol);
    const int lastRow =
        calculation.endedBy ? static_cast<int>(calculation.rows.size()) : TResultTable::RowCount - 1;
    const std::string separator = k > 0 ? "\n" : "";
    const int status = PrintTable(table, lastRow, calculation.endedBy ? kSolverError : kSuccess,
                                  separator + InputsLine(texts) + header);
    ReportMember(texts, calculation);
    if (calculation.endedBy) PrintError(MessageText(*calculation.endedBy));
    if (status != kSuccess) return status;
  }
  return kSuccess;
}

// --data: reads the measured table, fits and/or takes the slope, and prints them with the fitted
// calculation. A bad file is a read error (1); a fit that determines nothing is a solver error (3).
int Measured(const TSweepOptions& options, const TDopingInput& input) {
  TWorkspace workspace;
  workspace.SetDecimalSymbol(kDecimalSymbol);
  workspace.SetModel(options.model);
  const TRunReport read = ImportMeasuredFileCommand(workspace, options.dataFile, options.dataQuantity,
                                                    options.hallFactor, options.dataUnits);
  if (read.dataError) {
    PrintError(options.dataFile + ": " + DataErrorMessage(*read.dataError));
    return kFileError;
  }
  if (read.error) return FileError(*read.error);
  const TMeasuredData& data = *workspace.Measured();

  std::optional<TFitResult> fit;
  std::optional<TCalculation> fitted;
  TInputTexts texts;
  if (options.fit) {
    FitCommand(workspace, options.inputs, options.fitFree, options.excludedLines);
    fit = workspace.Fit()->result;
    fitted = workspace.Fit()->fitted;
    if (fitted)
      texts = {ShortestText(fit->fitted.donorDepthMeV), ShortestText(fit->fitted.donorDensity),
               ShortestText(fit->fitted.acceptorDepthMeV), ShortestText(fit->fitted.acceptorDensity)};
  }
  std::optional<TSlopeResult> slope;
  double t1 = 0, t2 = 0;
  if (options.slope) {
    t1 = (*options.slope)[0];
    t2 = (*options.slope)[1];
    slope = ActivationSlopeCommand(workspace, input, t1, t2).slope;
  }

  std::string out;
  if (options.format == TOutputFormat::Json) {
    out = MeasuredJson(data, fit ? &*fit : nullptr, slope ? &*slope : nullptr, t1, t2, fitted, texts);
  } else {
    out = WithReading(DataLine(data), read.reading);
    if (fit) out += FitLines(*fit, data);
    if (slope) out += SlopeLines(*slope, data, t1, t2);
    if (fitted) {
      if (options.format == TOutputFormat::Csv) {
        if (options.csvCaption) out += CsvCaption(texts, options.model);
        out += CalculationCsv(*fitted);
      } else {
        TResultTable table;
        table.ShowCalculation(*fitted, kDecimalSymbol);
        const int lastRow =
            fitted->endedBy ? static_cast<int>(fitted->rows.size()) : TResultTable::RowCount - 1;
        out += (IsDefaultModel(options.model) ? std::string() : ModelLine(options.model)) +
               TableText(table, lastRow);
      }
    }
  }
  int status = kSuccess;
  if (fit && fit->status != TFitStatus::Fitted) {
    std::string line = FitLines(*fit, data, MessageLanguage());
    PrintError(line.substr(2, line.size() - 3));
    status = kSolverError;
  }
  if (fitted) ReportSweep(*fitted);
  if (fitted && fitted->endedBy) {
    PrintError(MessageText(*fitted->endedBy));
    status = kSolverError;
  }
  if (!WriteOut(out)) {
    PrintError(StandardOutputFailedMessage());
    if (status == kSuccess) status = kFileError;
  }
  return status;
}

// The calculations of a workspace file, in its order, up to and including one a solver error ended, as
// the open command makes them; the file is read and checked in full first, so a bad one prints nothing
// but its message.
int CalculateWorkspaceFile(const TSweepOptions& options) {
  TWorkspace workspace;
  TRunReport report = OpenWorkspaceCommand(workspace, options.workspaceFile);
  if (report.error) return FileError(*report.error);
  TMade made = std::move(report.calculations);
  for (std::size_t k = 0; k < made.size(); ++k)
    if (made[k].second.endedBy) made.resize(k + 1);
  if (options.format != TOutputFormat::Table) return WriteFormatted(options, made);
  return PrintFamilyTables(made);
}

// --data: the inputs are the fit's start (or the slope's doping) and must read, the model must hold.
int MeasuredData(const TSweepOptions& options) {
  const TParsedInput parsed = ParseDopingInput(options.inputs, kDecimalSymbol);
  if (parsed.error) {
    PrintError(MessageText(*parsed.error));
    return kUsageError;
  }
  if (const TModelProblem problem = CheckModel(options.model); problem != TModelProblem::None) {
    PrintError(ModelProblemText(problem));
    return kUsageError;
  }
  return options.transportData ? MeasuredTransport(options, parsed.input) : Measured(options, parsed.input);
}

// An input that does not read (in a family, any member's) prints nothing but its message, whatever the
// command made before it, as does a model the solver cannot take.
int Calculate(const TSweepOptions& options) {
  if (options.data) return MeasuredData(options);
  TWorkspace workspace;
  workspace.SetDecimalSymbol(kDecimalSymbol);
  workspace.SetModel(options.model);
  TRunReport report = options.family ? CalculateFamilyCommand(workspace, options.inputs, *options.family)
                                     : CalculateCommand(workspace, options.inputs);
  if (report.error) {
    PrintError(MessageText(*report.error));
    return kUsageError;
  }
  if (report.modelProblem != TModelProblem::None) {
    PrintError(ModelProblemText(report.modelProblem));
    return kUsageError;
  }
  if (options.format != TOutputFormat::Table) return WriteFormatted(options, report.calculations);
  if (options.family) return PrintFamilyTables(report.calculations);
  const TCalculation& calculation = report.calculations.back().second;
  const std::string header = IsDefaultModel(options.model) ? std::string() : ModelLine(options.model);
  // The grid's table, as the window shows the calculation.
  const TResultTable& table = workspace.Table();
  if (calculation.endedBy) {
    const int lastRow = static_cast<int>(calculation.rows.size());
    const int status = options.output ? kSolverError : PrintTable(table, lastRow, kSolverError, header);
    ReportSweep(calculation);
    PrintError(MessageText(*calculation.endedBy));
    return status;
  }
  ReportSweep(calculation);
  if (options.output) {
    if (const auto error = SaveResultsCommand(workspace, options.outputFile).error) return FileError(*error);
    return kSuccess;
  }
  return PrintTable(table, TResultTable::RowCount - 1, kSuccess, header);
}

int Main(int argc, char** argv) {
  const TOptionsParse parse = ParseSweepOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parse.error.empty()) return UsageError(parse.error);
  const TSweepOptions& options = parse.options;
  if (options.help) {
    const std::string text = SweepUsage() + "\n" + SweepHelp();
    return WriteOut(text) ? kSuccess : kFileError;
  }
  if (options.show) return Show(options.showFile);
  if (options.workspace) return CalculateWorkspaceFile(options);
  return Calculate(options);
}

}  // namespace
}  // namespace pnj

int main(int argc, char** argv) {
  // English for an English locale, Japanese otherwise ("C" included), as the window chooses.
  pnj::SetMessageLanguage(pnj::LanguageOfEnvironment());
  try {
    return pnj::Main(argc, argv);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", pnj::kProgram, error.what());
    return 1;
  }
}
