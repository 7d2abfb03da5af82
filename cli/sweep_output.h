#pragma once

#include <string>
#include <vector>

#include "core/calculation.h"
#include "core/error.h"
#include "core/model.h"
#include "results/result_table.h"

// What pnjunction-sweep writes and how it ends, shared by its commands (defined in pnjunction_sweep.cpp).
namespace pnj {

enum ExitStatus { kSuccess = 0, kFileError = 1, kUsageError = 2, kSolverError = 3 };

void PrintError(const std::string& message);
int UsageError(const std::string& message);
// Standard output, flushed; false when it fails.
bool WriteOut(const std::string& text);
// The header row and data rows 1..lastRow, as the grid shows them.
std::string TableText(const TResultTable& table, int lastRow);
// The line above the table that names a model other than the fixed one.
std::string ModelLine(const TModel& model);
int PrintTable(const TResultTable& table, int lastRow, int status, const std::string& header = {});
std::vector<std::string> LimitLines(const TCalculation& calculation);
// The sweep's range errors, unconverged temperatures, early stops and limits on standard error.
void ReportSweep(const TCalculation& calculation);
// A file error on standard error; an open failure names the file.
int FileError(const TError& error);

}  // namespace pnj
