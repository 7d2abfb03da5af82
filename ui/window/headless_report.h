#pragma once

#include "options/report_options.h"

namespace pnj {

// "pnjunction --report FILE ...": calculates in a window that is never shown and writes its lab report.
// Needs the QApplication (offscreen) and the translations already in place. Returns the exit status:
// 0 written, 1 not written (the reason on standard error).
int RunHeadlessReport(const TReportOptions& options);

}  // namespace pnj
