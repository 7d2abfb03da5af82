/*
 * Turns a density fit and its measured data into a page of report blocks, with the numbers already
 * formatted as text. AppendFitSection drives the work: it opens the page, writes the text lines,
 * then the correlation table if there is one, the chart's place and the data table. ParameterLines
 * and DataTable build strings from the fit and the data without touching the blocks. Blocks are
 * appended in call order, so the order of the calls in AppendFitSection is the reading order.
 */
#include "web/wasm/report_fit_section.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/messages.h"
#include "web/wasm/report_words.h"

namespace pnj::web {
namespace {

// As the window's report prints a number of the fit: six significant digits in %g's form.
std::string ReportNumber(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

// The separator goes in only once out holds text, so a single part gets none and an empty list
// gives an empty string.
std::string Joined(const std::vector<std::string>& parts, const char* separator) {
  std::string out;
  for (const std::string& part : parts) out += (out.empty() ? "" : separator) + part;
  return out;
}

// "自由なパラメータ: ΔEd1, Nd1, Na1"; "固定したパラメータ: ΔEa1 = 45 meV" (r_H only for R_H data).
std::vector<std::string> ParameterLines(const TFitResult& fit, const TMeasuredData& data,
                                        TLanguage language) {
  std::vector<std::string> free, fixed;
  // Walks the enumeration, not fit.parameters, so both lines keep the enumeration's order whatever
  // order the fit lists its parameters in. The cast needs enumerators that run from 0 without
  // gaps.
  for (int k = 0; k < kFitParameterCount; ++k) {
    const auto parameter = static_cast<TFitParameter>(k);
    if (std::find(fit.parameters.begin(), fit.parameters.end(), parameter) != fit.parameters.end())
      free.push_back(FitParameterName(parameter));
    else if (parameter != TFitParameter::HallFactor || data.quantity == TMeasuredQuantity::HallCoefficient)
      fixed.push_back(std::string(FitParameterName(parameter)) + " = " + ReportNumber(FittedValue(parameter, fit)) +
                      FitParameterUnitText(parameter));
  }
  std::vector<std::string> lines;
  // A group without members gives no line, so a fit with every parameter free has no "fixed" line.
  if (!free.empty()) lines.push_back(Arg(Say(words::kFreeParameters, language), Joined(free, ", ")));
  if (!fixed.empty()) lines.push_back(Arg(Say(words::kFixedParameters, language), Joined(fixed, ", ")));
  return lines;
}

// T, the measured quantity and its uncertainty (for R_H also the density it gives), and each point's
// residual, or "–" for a point the fit did not use.
TReportRows DataTable(const TFitResult& fit, const TMeasuredData& data, TLanguage language) {
  const bool hall = data.quantity == TMeasuredQuantity::HallCoefficient;
  const std::string carrier = data.carrier == TMeasuredCarrier::Electrons ? "n" : "p";
  TReportRows rows{{"T [K]"}};
  // Five columns for R_H data, four for densities. The rows below must add their cells in this
  // same order and number, since the caller takes the column widths from the header row.
  if (hall)
    rows.back().insert(rows.back().end(), {"R_H [cm^3/C]", "σ(R_H) [cm^3/C]", carrier + " [cm^-3]"});
  else
    rows.back().insert(rows.back().end(), {carrier + " [cm^-3]", "σ [cm^-3]"});
  rows.back().push_back(Arg(Say(words::kResidual, language), carrier));
  // Maps a point's index to its place in fit.residuals, -1 for a point left out. With usedPoints
  // {0, 2} and three points it becomes {0, -1, 1}, so point 2 shows residuals[1]. Entries of
  // usedPoints must be valid indices into data.points.
  std::vector<int> used(data.points.size(), -1);
  for (std::size_t i = 0; i < fit.usedPoints.size(); ++i)
    used[static_cast<std::size_t>(fit.usedPoints[i])] = static_cast<int>(i);
  const std::string none = "–";
  for (std::size_t i = 0; i < data.points.size(); ++i) {
    const TMeasuredPoint& point = data.points[i];
    std::vector<std::string> row{ReportNumber(point.temperature)};
    if (hall) {
      // R_H = r_H / (q n), negative for electrons: the value the file gave.
      const double sign = data.carrier == TMeasuredCarrier::Electrons ? -1 : 1;
      // With r_H = 1 and 1e16 electrons per cm^3 this gives about -624 cm^3/C.
      const double rh = sign * data.hallFactor / (kElementaryCharge * point.density);
      // R_H goes as 1/n, so to first order it has the density's relative uncertainty: 5 % of 624
      // is about 31. An uncertainty of zero or less counts as not given and shows the dash.
      row.insert(
          row.end(),
          {ReportNumber(rh),
           point.uncertainty > 0 ? ReportNumber(std::fabs(rh) * point.uncertainty / point.density) : none,
           ReportNumber(point.density)});
    } else {
      row.insert(row.end(), {ReportNumber(point.density),
                             point.uncertainty > 0 ? ReportNumber(point.uncertainty) : none});
    }
    // Also false when the fit holds fewer residuals than used points; the dash is then shown and
    // the unfilled buffer is not read.
    const bool hasResidual = used[i] >= 0 && static_cast<std::size_t>(used[i]) < fit.residuals.size();
    char residual[32];
    if (hasResidual) std::snprintf(residual, sizeof residual, "%+.3f", fit.residuals[used[i]]);
    row.push_back(hasResidual ? residual : none);
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace

void AppendFitSection(TReportBlocks& blocks, const TReportFit& fit, TLanguage language) {
  const TMeasuredData& data = fit.data;
  const TFitResult& result = fit.result;
  blocks.NewPage();
  blocks.Heading(Say(words::kFitHeading, language));
  const bool hall = data.quantity == TMeasuredQuantity::HallCoefficient;
  const std::string quantity = hall ? "R_H" : (data.carrier == TMeasuredCarrier::Electrons ? "n" : "p");
  // The source last, so that nothing in a file's name is taken for a place of the others.
  std::string dataLine = Say(words::kFitData, language);
  // For 12 electron densities from run.csv the English line becomes "Data: run.csv (n, 12
  // points)".
  dataLine = Arg(Arg(dataLine, std::to_string(data.points.size()), "%3"), quantity, "%2");
  dataLine = Arg(dataLine, data.source);
  if (hall) dataLine += ", r_H = " + ReportNumber(data.hallFactor);
  blocks.Text(dataLine, 10);
  blocks.Text(Arg(Say(words::kModel, language), MaterialName(fit.model.material, language)) + ", " +
                  StatisticsName(fit.model.statistics, language),
              10);
  // Only adds a note: the fit's results still follow, under the model they were made with.
  if (!(fit.model == fit.current)) blocks.Text(Say(words::kFitOutOfDate, language), 10);
  for (const std::string& line : ParameterLines(result, data, language)) blocks.Text(line, 10);
  for (const std::string& line : fit.lines) blocks.Text(line, 10);
  const std::size_t count = result.parameters.size();
  // One parameter would give only its correlation with itself, so the matrix needs at least two.
  // Each row must hold count values, as the inner loop reads that many.
  if (result.status == TFitStatus::Fitted && count > 1 && result.correlations.size() == count) {
    TReportRows table{{""}};
    for (TFitParameter p : result.parameters) table.front().push_back(FitParameterName(p));
    for (std::size_t i = 0; i < count; ++i) {
      table.push_back({FitParameterName(result.parameters[i])});
      for (std::size_t j = 0; j < count; ++j) {
        char cell[16];
        std::snprintf(cell, sizeof cell, "%+.2f", result.correlations[i][j]);
        table.back().push_back(cell);
      }
    }
    // Two parameters make three columns of 0.2 each, 0.6 in all; from five parameters on, 1 /
    // (count + 1) is the smaller value and the columns fill the whole width.
    blocks.Space(3);
    blocks.Text(Say(words::kCorrelationMatrix, language), 10, true);
    // As narrow as its content needs: a name and numbers of a few digits per column.
    blocks.Table(table, std::vector<double>(count + 1, std::min(0.2, 1.0 / static_cast<double>(count + 1))),
                 9);
  }
  blocks.Charts({"fit"});
  // DataTable returns its header row even without points, so front() exists and the division is
  // never by zero.
  const TReportRows rows = DataTable(result, data, language);
  blocks.Table(rows, std::vector<double>(rows.front().size(), 1.0 / static_cast<double>(rows.front().size())),
               7);
}

}  // namespace pnj::web
