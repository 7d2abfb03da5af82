#include "web/wasm/report_transport_section.h"

#include <cstdio>
#include <string>
#include <vector>

#include "core/messages.h"
#include "core/mobility_limits.h"
#include "core/transport.h"
#include "web/wasm/lab_fit_texts.h"
#include "web/wasm/report_words.h"

namespace pnj::web {
namespace {

// As the window's report prints a value read: six significant digits in %g's form.
std::string ReportNumber(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

// T, ρ and R_H as read, a dash where a point lacks the value.
TReportRows DataTable(const TTransportData& data) {
  TReportRows rows{{"T [K]", "ρ [Ω cm]", "R_H [cm³/C]"}};
  const std::string none = "—";
  for (const TTransportPoint& p : data.points)
    rows.push_back({ReportNumber(p.temperature), p.hasResistivity ? ReportNumber(p.resistivity) : none,
                    p.hasHall ? ReportNumber(p.hallCoefficient) : none});
  return rows;
}

}  // namespace

void AppendTransportSection(TReportBlocks& blocks, const TReportTransportFit& fit, TLanguage language) {
  const TTransportData& data = fit.data;
  blocks.NewPage();
  blocks.Heading(Say(words::kTransportHeading, language));
  int rho = 0, hall = 0;
  for (const TTransportPoint& p : data.points) rho += p.hasResistivity, hall += p.hasHall;
  // The source last, so that nothing in a file's name is taken for a place of the others.
  std::string dataLine = Say(words::kTransportData, language);
  dataLine = Arg(Arg(dataLine, std::to_string(hall), "%3"), std::to_string(rho), "%2");
  blocks.Text(Arg(dataLine, data.source), 10);
  blocks.Text(FitModelLine(fit.model, language), 10);
  // The fitted model, kept as the page's, is the fit's own: not a change.
  const TModel& current = fit.current == fit.result.fittedModel ? fit.model : fit.current;
  if (!(fit.model == current)) blocks.Text(Say(words::kFitOutOfDate, language), 10);
  std::string free;
  for (TTransportParameter p : fit.result.parameters)
    free += (free.empty() ? "" : ", ") + std::string(TransportParameterName(p));
  if (!free.empty()) blocks.Text(Arg(Say(words::kFreeParameters, language), free), 10);
  const std::string text = TransportFitText(fit.result, fit.fitted, language);
  for (std::size_t from = 0; from < text.size();) {
    const std::size_t end = std::min(text.find('\n', from), text.size());
    if (end > from) blocks.Text(text.substr(from, end - from), 10);
    from = end + 1;
  }
  if (fit.fitted)
    for (const std::string& note :
         MobilityNotes(MobilityLimits(*fit.fitted, HallSignReversal(*fit.fitted)), language))
      blocks.Text(note, 10);
  const TReportRows rows = DataTable(data);
  blocks.Table(rows, std::vector<double>(rows.front().size(), 1.0 / static_cast<double>(rows.front().size())),
               7);
}

}  // namespace pnj::web
