// The imports of a table already read, apart from the fits so that a front end without them (the page's
// build without its fit libraries) imports through them too.
#include <utility>

#include "app/lab_commands.h"

namespace pnj {
namespace {

// Keeps what the reader made of the table under source's name; data that do not read change nothing.
template <typename TResult, typename TKeep>
TRunReport ImportTable(TResult result, const std::string& source, TKeep keep) {
  TRunReport report;
  report.reading = std::move(result.reading);
  if (!result.data) {
    report.dataError = result.error;
    return report;
  }
  result.data->source = source;
  keep(std::move(*result.data));
  return report;
}

}  // namespace

TRunReport ImportMeasuredTableCommand(TWorkspace& workspace, const TDataTable& table,
                                      const std::string& source, const TDataColumns& columns,
                                      TMeasuredQuantity quantity, double hallFactor,
                                      const TUnitChoices& units) {
  return ImportTable(ConvertMeasuredData(table, columns, quantity, hallFactor, units), source,
                     [&](TMeasuredData data) {
                       workspace.SetFit(std::nullopt);
                       workspace.SetMeasured(std::move(data));
                     });
}

TRunReport ImportTransportTableCommand(TWorkspace& workspace, const TDataTable& table,
                                       const std::string& source, const TTransportColumns& columns,
                                       const TTransportReadOptions& options) {
  return ImportTable(ConvertTransportData(table, columns, options), source, [&](TTransportData data) {
    workspace.SetTransportFit(std::nullopt);
    workspace.SetTransport(std::move(data));
  });
}

}  // namespace pnj
