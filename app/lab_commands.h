#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/fit_names.h"
#include "app/run_report.h"
#include "lab/data_table.h"
#include "lab/density_data.h"
#include "lab/density_fit.h"
#include "lab/transport_data.h"
#include "lab/transport_fit.h"
#include "workspace/workspace.h"

// The commands on measured data: reading them, fitting them and keeping a fit as a calculation. A file
// that cannot be read names itself in the report's error (results/safe_file.h ReadWholeFile), data that
// do not read in its dataError; either way the workspace stays as it was.
namespace pnj {

// Densities or R_H against T; new data drop the old fit.
TRunReport ImportMeasuredDataCommand(TWorkspace& workspace, const std::string& fileName,
                                     const TDataColumns& columns, TMeasuredQuantity quantity,
                                     double hallFactor, const TUnitChoices& units = {});
// The same, read as the command line's --data reads a file: column 1 T, column 2 the quantity, column 3,
// where the table has one, its uncertainty.
TRunReport ImportMeasuredFileCommand(TWorkspace& workspace, const std::string& fileName,
                                     TMeasuredQuantity quantity, double hallFactor,
                                     const TUnitChoices& units = {});
// ρ(T) and R_H(T), named by the file's name without its folder.
TRunReport ImportTransportDataCommand(TWorkspace& workspace, const std::string& fileName,
                                      const TTransportColumns& columns, const TTransportReadOptions& options);

// The same from a table already read (a dialog that shows the file's table before its choices are made),
// named by source; new data drop the old fit, even when they are the same. Data that do not read are the
// report's dataError alone, the workspace as it was.
TRunReport ImportMeasuredTableCommand(TWorkspace& workspace, const TDataTable& table,
                                      const std::string& source, const TDataColumns& columns,
                                      TMeasuredQuantity quantity, double hallFactor,
                                      const TUnitChoices& units = {});
TRunReport ImportTransportTableCommand(TWorkspace& workspace, const TDataTable& table,
                                       const std::string& source, const TTransportColumns& columns,
                                       const TTransportReadOptions& options);

// Points given as numbers rather than a file (Python's arrays): columns[c][k] is point k's cell in
// column c, read as a file's cell holding its shortest text on line k + 1, so that the checks and the
// messages are a file's; values that do not read are the report's dataError alone, no file to name. The
// rows are T's; a column shorter than T's has empty cells below its end.
using TDataValues = std::vector<std::vector<double>>;
// Columns T, the quantity and, when there is a third, its uncertainty; a NaN is the number it is not.
TRunReport ImportMeasuredValuesCommand(TWorkspace& workspace, const TDataValues& columns,
                                       TMeasuredQuantity quantity, double hallFactor);
// Columns as columns lays them out (an empty one for a quantity not given); a NaN outside T's column is
// an empty cell, a value not measured.
TRunReport ImportTransportValuesCommand(TWorkspace& workspace, const TDataValues& values,
                                        const TTransportColumns& columns,
                                        const TTransportReadOptions& options);

// Fits the measured data from the texts (read as the calculate command reads them: the start and the
// fixed values) under the workspace's model; the fit, and when it converged the calculation of the
// fitted parameters, become the workspace's. Nothing without data; a text that does not convert is the
// report's error.
// The points read on excludedLines are left out.
TRunReport FitCommand(TWorkspace& workspace, const TInputTexts& start,
                      const std::array<bool, kFitParameterCount>& free,
                      const std::vector<int>& excludedLines = {});
TRunReport TransportFitCommand(TWorkspace& workspace, const TInputTexts& start,
                               const std::array<bool, kTransportParameterCount>& free,
                               const std::vector<int>& excludedLines = {});
// The same from a start already read (Python takes a number as the double it is).
TRunReport FitCommand(TWorkspace& workspace, const TDopingInput& start,
                      const std::array<bool, kFitParameterCount>& free,
                      const std::vector<int>& excludedLines = {});
TRunReport TransportFitCommand(TWorkspace& workspace, const TDopingInput& start,
                               const std::array<bool, kTransportParameterCount>& free,
                               const std::vector<int>& excludedLines = {});

// The transport fit from the given model (a material other than the workspace's), the workspace's own
// model staying as it is.
TRunReport TransportFitCommand(TWorkspace& workspace, const TDopingInput& start, const TModel& model,
                               const std::array<bool, kTransportParameterCount>& free,
                               const std::vector<int>& excludedLines = {});

// Keeps the fitted calculation, its texts the shortest that read back as the fitted values, written with
// the workspace's decimal symbol so that a workspace file holding it opens again.
// It is named by FitNameTexts, the exact texts staying its inputs.
TRunReport KeepFitCommand(TWorkspace& workspace);
TRunReport KeepTransportFitCommand(TWorkspace& workspace);

}  // namespace pnj
