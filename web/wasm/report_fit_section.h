#pragma once

#include <string>
#include <vector>

#include "core/message_language.h"
#include "core/model.h"
#include "lab/density_fit.h"
#include "lab/density_data.h"
#include "web/wasm/report_blocks.h"

// The window's report part "測定データとフィット" (ui/report/fit_section.cpp), for the page: the data's
// source, the fit's model, the free and fixed parameters, the fit's lines as its page words them, the
// correlation matrix, the fit's chart ("fit") and the data table.
namespace pnj::web {

struct TReportFit {
  const TMeasuredData& data;
  const TFitResult& result;
  const TModel& model;    // the fit's
  const TModel& current;  // the page's now: a fit of another is out of date
  // The fit's lines as the measurement page shows them, without its correlation rows.
  std::vector<std::string> lines;
};

void AppendFitSection(TReportBlocks& blocks, const TReportFit& fit, TLanguage language);

}  // namespace pnj::web
