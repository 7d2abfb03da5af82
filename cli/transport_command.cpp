#include "cli/transport_command.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "app/lab_commands.h"
#include "app/slope_commands.h"
#include "cli/fit_export.h"
#include "cli/sweep_output.h"
#include "cli/transport_export.h"
#include "core/messages.h"
#include "core/transport.h"
#include "lab/transport_fit.h"
#include "results/csv_export.h"
#include "results/result_table.h"
#include "results/safe_file.h"

namespace pnj {

int MeasuredTransport(const TSweepOptions& options, const TDopingInput& input) {
  TWorkspace workspace;
  workspace.SetModel(options.model);
  // Named by the file's name without its folder: the output reads the same wherever the file lies.
  const TRunReport read = ImportTransportDataCommand(workspace, options.dataFile, options.transportColumns,
                                                     options.transportRead);
  if (read.dataError) {
    PrintError(options.dataFile + ": " + DataErrorMessage(*read.dataError));
    return kFileError;
  }
  if (read.error) return FileError(*read.error);
  const TTransportData& data = *workspace.Transport();

  std::optional<TTransportFitResult> fit;
  std::optional<TCalculation> fitted;
  std::optional<double> reversal;
  TInputTexts texts;
  if (options.fit) {
    TransportFitCommand(workspace, options.inputs, options.transportFitFree, options.excludedLines);
    fit = workspace.TransportFit()->result;
    fitted = workspace.TransportFit()->fitted;
    if (fitted) {
      reversal = HallSignReversal(*fitted);
      texts = {ShortestText(fit->fitted.donorDepthMeV), ShortestText(fit->fitted.donorDensity),
               ShortestText(fit->fitted.acceptorDepthMeV), ShortestText(fit->fitted.acceptorDensity)};
    }
  }
  std::optional<TConductivitySlope> slope;
  double t1 = 0, t2 = 0;
  if (options.slope) {
    t1 = (*options.slope)[0];
    t2 = (*options.slope)[1];
    slope = ConductivitySlopeCommand(workspace, input, t1, t2).conductivitySlope;
  }

  std::string out;
  if (options.format == TOutputFormat::Json) {
    out = TransportJson(data, fit ? &*fit : nullptr, reversal, slope ? &*slope : nullptr, t1, t2, fitted,
                        texts);
  } else {
    out = WithReading(TransportDataLine(data, options.transportRead), read.reading);
    if (fit) out += TransportFitLines(*fit, reversal);
    if (slope) out += ConductivitySlopeLines(*slope, t1, t2);
    if (fitted) {
      if (options.format == TOutputFormat::Csv) {
        out += CalculationCsv(*fitted);
      } else {
        TResultTable table;
        table.ShowCalculation(*fitted, '.');  // the command line's decimal point, whatever the locale
        const int lastRow =
            fitted->endedBy ? static_cast<int>(fitted->rows.size()) : TResultTable::RowCount - 1;
        out += (IsDefaultModel(fitted->model) ? std::string() : ModelLine(fitted->model)) +
               TableText(table, lastRow);
      }
    }
  }
  int status = kSuccess;
  if (fit && fit->status != TTransportFitStatus::Fitted) {
    const std::string line = TransportFitLines(*fit, std::nullopt, MessageLanguage());
    PrintError(line.substr(2, line.size() - 3));
    status = kSolverError;
  }
  if (fitted) ReportSweep(*fitted);
  if (fitted && fitted->endedBy) {
    PrintError(MessageText(*fitted->endedBy));
    status = kSolverError;
  }
  if (options.output) {
    if (status != kSuccess) return status;  // a failed fit replaces no file
    int reason = 0;
    const std::optional<TSafeReplacement> target = TSafeReplacement::Prepare(options.outputFile, &reason);
    const std::optional<TError> error =
        target ? target->Replace(out) : MakeFileError(TErrorCode::FileOpenFailed, options.outputFile, reason);
    return error ? FileError(*error) : kSuccess;
  }
  if (!WriteOut(out)) {
    PrintError(StandardOutputFailedMessage());
    if (status == kSuccess) status = kFileError;
  }
  return status;
}

}  // namespace pnj
