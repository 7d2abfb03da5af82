#include "app/lab_commands.h"

#include <cmath>
#include <filesystem>
#include <string_view>
#include <utility>

#include "app/calculation_commands.h"
#include "core/number_text.h"
#include "lab/data_table.h"
#include "results/safe_file.h"

namespace pnj {
namespace {

TInputTexts FittedTexts(const TDopingInput& in, char decimalSymbol) {
  return {ShortestText(in.donorDepthMeV, decimalSymbol), ShortestText(in.donorDensity, decimalSymbol),
          ShortestText(in.acceptorDepthMeV, decimalSymbol), ShortestText(in.acceptorDensity, decimalSymbol)};
}

// Reads the file and its measured table (read), keeps it as the workspace's measured data.
template <typename TRead>
TRunReport ImportMeasured(TWorkspace& workspace, const std::string& fileName, const TRead& read) {
  TRunReport report;
  std::string bytes;
  if ((report.error = ReadWholeFile(fileName, kMaxDataFileBytes, bytes))) return report;
  TMeasuredDataResult result = read(bytes);
  report.reading = std::move(result.reading);
  if (!result.data) {
    report.error = MakeFileError(TErrorCode::FileReadFailed, fileName);
    report.dataError = result.error;
    return report;
  }
  result.data->source = fileName;
  workspace.SetFit(std::nullopt);
  workspace.SetMeasured(std::move(result.data));
  return report;
}

}  // namespace

TRunReport ImportMeasuredDataCommand(TWorkspace& workspace, const std::string& fileName,
                                     const TDataColumns& columns, TMeasuredQuantity quantity,
                                     double hallFactor, const TUnitChoices& units) {
  return ImportMeasured(workspace, fileName, [&](std::string_view bytes) {
    return ReadMeasuredData(bytes, columns, quantity, hallFactor, units);
  });
}

TRunReport ImportMeasuredFileCommand(TWorkspace& workspace, const std::string& fileName,
                                     TMeasuredQuantity quantity, double hallFactor,
                                     const TUnitChoices& units) {
  return ImportMeasured(workspace, fileName, [&](std::string_view bytes) {
    return ReadMeasuredFile(bytes, quantity, hallFactor, units);
  });
}

TRunReport ImportTransportDataCommand(TWorkspace& workspace, const std::string& fileName,
                                      const TTransportColumns& columns,
                                      const TTransportReadOptions& options) {
  TRunReport report;
  std::string bytes;
  if ((report.error = ReadWholeFile(fileName, kMaxDataFileBytes, bytes))) return report;
  TTransportDataResult read = ReadTransportData(bytes, columns, options);
  report.reading = std::move(read.reading);
  if (!read.data) {
    report.error = MakeFileError(TErrorCode::FileReadFailed, fileName);
    report.dataError = read.error;
    return report;
  }
  read.data->source = std::filesystem::path(fileName).filename().string();
  workspace.SetTransport(std::move(*read.data));
  return report;
}

namespace {

// The values as a table without a header; nanIsEmpty: a NaN after T's column is an empty cell.
TDataTable ValuesTable(const TDataValues& columns, bool nanIsEmpty) {
  TDataTable table;
  table.columnCount = static_cast<int>(columns.size());
  const std::size_t count = columns.empty() ? 0 : columns[0].size();
  for (std::size_t k = 0; k < count; ++k) {
    TDataRow row;
    row.line = static_cast<int>(k) + 1;
    for (std::size_t c = 0; c < columns.size(); ++c) {
      const bool empty = k >= columns[c].size() || (c > 0 && nanIsEmpty && std::isnan(columns[c][k]));
      row.cells.push_back(empty ? std::string() : ShortestText(columns[c][k]));
    }
    table.rows.push_back(std::move(row));
  }
  return table;
}

// Keeps what the reader made of values, as the import of a file keeps it (the source empty).
template <typename TResult, typename TKeep>
TRunReport ImportValues(TResult result, TKeep keep) {
  TRunReport report;
  report.reading = std::move(result.reading);
  if (!result.data) {
    report.dataError = result.error;
    return report;
  }
  result.data->source.clear();
  keep(std::move(*result.data));
  return report;
}

}  // namespace

TRunReport ImportMeasuredValuesCommand(TWorkspace& workspace, const TDataValues& columns,
                                       TMeasuredQuantity quantity, double hallFactor) {
  const TDataTable table = ValuesTable(columns, false);
  return ImportValues(
      ConvertMeasuredData(table, {0, 1, table.columnCount >= 3 ? 2 : -1}, quantity, hallFactor),
      [&](TMeasuredData data) {
        workspace.SetFit(std::nullopt);
        workspace.SetMeasured(std::move(data));
      });
}

TRunReport ImportTransportValuesCommand(TWorkspace& workspace, const TDataValues& values,
                                        const TTransportColumns& columns,
                                        const TTransportReadOptions& options) {
  return ImportValues(ConvertTransportData(ValuesTable(values, true), columns, options),
                      [&](TTransportData data) { workspace.SetTransport(std::move(data)); });
}

TRunReport FitCommand(TWorkspace& workspace, const TInputTexts& start,
                      const std::array<bool, kFitParameterCount>& free,
                      const std::vector<int>& excludedLines) {
  TRunReport report;
  const std::optional<TMeasuredData>& data = workspace.Measured();
  if (!data) return report;
  const TParsedInput parsed = ParseDopingInput(start, workspace.DecimalSymbol());
  if (parsed.error) {
    report.error = parsed.error;
    return report;
  }
  return FitCommand(workspace, parsed.input, free, excludedLines);
}

TRunReport FitCommand(TWorkspace& workspace, const TDopingInput& start,
                      const std::array<bool, kFitParameterCount>& free,
                      const std::vector<int>& excludedLines) {
  TRunReport report;
  const std::optional<TMeasuredData>& data = workspace.Measured();
  if (!data) return report;
  const TFitRequest request{start, workspace.Model(), free, excludedLines};
  TWorkspaceFit fit{FitMeasuredData(*data, request), workspace.Model(), std::nullopt};
  if (fit.result.status == TFitStatus::Fitted) {
    fit.fitted = Calculate(fit.result.fitted, fit.model);
    AddToReport(report, *fit.fitted);
  }
  workspace.SetFit(std::move(fit));
  return report;
}

TRunReport TransportFitCommand(TWorkspace& workspace, const TInputTexts& start,
                               const std::array<bool, kTransportParameterCount>& free,
                               const std::vector<int>& excludedLines) {
  TRunReport report;
  const std::optional<TTransportData>& data = workspace.Transport();
  if (!data) return report;
  const TParsedInput parsed = ParseDopingInput(start, workspace.DecimalSymbol());
  if (parsed.error) {
    report.error = parsed.error;
    return report;
  }
  return TransportFitCommand(workspace, parsed.input, free, excludedLines);
}

TRunReport TransportFitCommand(TWorkspace& workspace, const TDopingInput& start,
                               const std::array<bool, kTransportParameterCount>& free,
                               const std::vector<int>& excludedLines) {
  return TransportFitCommand(workspace, start, workspace.Model(), free, excludedLines);
}

TRunReport TransportFitCommand(TWorkspace& workspace, const TDopingInput& start, const TModel& model,
                               const std::array<bool, kTransportParameterCount>& free,
                               const std::vector<int>& excludedLines) {
  TRunReport report;
  const std::optional<TTransportData>& data = workspace.Transport();
  if (!data) return report;
  TTransportFitRequest request{start, model, free};
  request.excludedLines = excludedLines;
  TWorkspaceTransportFit fit{FitTransportData(*data, request), model, std::nullopt};
  const TTransportFitResult& result = fit.result;
  if (result.status == TTransportFitStatus::Fitted) {
    fit.fitted = Calculate(result.fitted, result.fittedModel);
    AddToReport(report, *fit.fitted);
  }
  workspace.SetTransportFit(std::move(fit));
  return report;
}

TRunReport KeepFitCommand(TWorkspace& workspace) {
  const std::optional<TWorkspaceFit>& fit = workspace.Fit();
  if (!fit || !fit->fitted) return {};
  const TCalculation fitted = *fit->fitted;
  return KeepCalculationCommand(workspace, fitted, FittedTexts(fit->result.fitted, workspace.DecimalSymbol()),
                                FitNameTexts(fit->result.fitted, workspace.DecimalSymbol()));
}

TRunReport KeepTransportFitCommand(TWorkspace& workspace) {
  const std::optional<TWorkspaceTransportFit>& fit = workspace.TransportFit();
  if (!fit || !fit->fitted) return {};
  const TCalculation fitted = *fit->fitted;
  return KeepCalculationCommand(workspace, fitted, FittedTexts(fit->result.fitted, workspace.DecimalSymbol()),
                                FitNameTexts(fit->result.fitted, workspace.DecimalSymbol()));
}

}  // namespace pnj
