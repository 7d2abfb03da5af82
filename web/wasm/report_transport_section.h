#pragma once

#include <optional>

#include "core/calculation.h"
#include "core/message_language.h"
#include "core/model.h"
#include "lab/transport_data.h"
#include "lab/transport_fit.h"
#include "web/wasm/report_blocks.h"

// The window's report part "輸送データとフィット" (ui/report/transport_fit_section.cpp), for the page: the
// data's source and counts, the fit's model, its free parameters, the fit's lines as its window words them,
// where the mobility model stops holding, and the data table.
namespace pnj::web {

struct TReportTransportFit {
  const TTransportData& data;
  const TTransportFitResult& result;
  const TModel& model;                        // the fit's
  const TModel& current;                      // the page's now
  const std::optional<TCalculation>& fitted;  // the fitted calculation, when the fit converged
};

void AppendTransportSection(TReportBlocks& blocks, const TReportTransportFit& fit, TLanguage language);

}  // namespace pnj::web
