#include "web/wasm/window_state.h"

#include <cmath>
#include <exception>

#include "core/calculation_names.h"
#include "core/error_messages.h"
#include "core/errors.h"
#include "core/messages.h"
#include "core/model_limits.h"
#include "ui/views/drawn_line.h"
#include "web/wasm/json_text.h"

namespace pnj::web {
namespace {

std::string& Answer() {
  static std::string answer;
  return answer;
}

// The chart's drawn line and the range of its finite values; on a logarithmic axis a value of 0 or
// below is drawn at the lower end, log10 of the least value with 0 or below raised to 0.1.
double AppendChart(std::string& out, const TChartSeries& series, TAxisScale scale) {
  double least = INFINITY, most = -INFINITY;
  for (const TChartPoint& p : series.Points()) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    least = std::min(least, p.y);
    most = std::max(most, p.y);
  }
  const bool any = least <= most;
  double bottom = 0;
  if (any && scale == TAxisScale::Logarithmic) {
    least = least <= 0 ? 0.1 : least;
    most = std::max(most, least);
    bottom = std::log10(least);
  }
  out += "{\"count\":" + std::to_string(series.Count()) + ",\"min\":";
  if (any)
    AppendJsonNumber(out, least);
  else
    out += "null";
  out += ",\"max\":";
  if (any)
    AppendJsonNumber(out, most);
  else
    out += "null";
  out += ",\"line\":[";
  bool first = true;
  for (const TDrawnPoint& p : DrawnLine(series.Points(), scale, bottom)) {
    if (!first) out += ',';
    first = false;
    out += '[';
    AppendJsonNumber(out, p.x);
    out += ',';
    AppendJsonNumber(out, p.y);
    out += ']';
  }
  out += "]}";
  return bottom;
}

// The temperature list of the unconverged message, as core joins it ("80〜1000").
std::string UnconvergedList(const std::vector<double>& temperatures) {
  const std::string message = UnconvergedMessage(temperatures, TLanguage::Japanese);
  const std::size_t from = message.rfind(": ") + 2;
  return message.substr(from, message.size() - from - 2);
}

// Where the model stops holding for the calculation shown, in one language, in the command line's
// order: the fixed model's early stops, the Mott density, the degenerate ranges.
void AppendLimitNotes(std::string& out, const TCalculation& calculation, TLanguage language) {
  const std::string notes[] = {
      calculation.report.earlyStopTemperatures.empty()
          ? std::string()
          : EarlyStopMessage(calculation.report.earlyStopTemperatures, language),
      MottText(CheckMottDensity(calculation.input, calculation.model), calculation.input, calculation.model,
               language),
      DegenerateCaption(DegenerateRanges(calculation), calculation.model.statistics, language)};
  out += '[';
  bool first = true;
  for (const std::string& note : notes) {
    if (note.empty()) continue;
    if (!first) out += ',';
    first = false;
    AppendJsonString(out, note);
  }
  out += ']';
}

// {"id", "colour", "legend", "legendEnglish", "charts": [[[x, y], ...] x 3]} per kept calculation, each
// line drawn as the red line is (bottoms: the lower ends of the log axes).
void AppendCurves(std::string& out, const double (&bottoms)[3]) {
  const std::vector<TKeptCalculation>& kept = Workspace().Calculations();
  const std::vector<std::string> legend = KeptLegends(TLanguage::Japanese);
  const std::vector<std::string> english = KeptLegends(TLanguage::English);
  static constexpr double TResultRow::*kQuantities[] = {&TResultRow::fermiLevel, &TResultRow::electrons,
                                                        &TResultRow::holes};
  out += '[';
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (i > 0) out += ',';
    out += "{\"id\":" + std::to_string(kept[i].id) + ",\"colour\":" + std::to_string(kept[i].colour) +
           ",\"legend\":";
    AppendJsonString(out, legend[i]);
    out += ",\"legendEnglish\":";
    AppendJsonString(out, english[i]);
    out += ",\"charts\":[";
    for (int c = 0; c < 3; ++c) {
      // The rows run in rising T, so in falling 1000/T: the line takes them the other way round.
      std::vector<TChartPoint> points;
      const auto& rows = kept[i].calculation.rows;
      for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        points.push_back({row->x, (*row).*kQuantities[c]});
      if (c > 0) out += ',';
      out += '[';
      bool first = true;
      for (const TDrawnPoint& p :
           DrawnLine(points, c == 0 ? TAxisScale::Linear : TAxisScale::Logarithmic, bottoms[c])) {
        if (!first) out += ',';
        first = false;
        out += '[';
        AppendJsonNumber(out, p.x);
        out += ',';
        AppendJsonNumber(out, p.y);
        out += ']';
      }
      out += ']';
    }
    out += "]}";
  }
  out += ']';
}

}  // namespace

TWindowState& State() {
  static TWindowState state;
  return state;
}

TWorkspace& Workspace() {
  return State().workspace;
}

std::vector<std::string> KeptLegends(TLanguage language) {
  std::vector<TCalculationName> names;
  for (const TKeptCalculation& k : Workspace().Calculations())
    names.push_back({k.NameTexts(), ModelLabel(k.calculation.model, language)});
  return DistinguishingCaptions(names, MaterialName(DefaultModel().material, language));
}

void AppendError(std::string& out, const TError& error) {
  out += "{\"code\":";
  AppendJsonString(out, ErrorCodeName(error.code));
  out += ",\"message\":";
  AppendJsonString(out, MessageText(error, TLanguage::Japanese));
  out += ",\"english\":";
  AppendJsonString(out, MessageText(error, TLanguage::English));
  out += ",\"text\":";
  AppendJsonString(out, error.text);
  out += ",\"fileName\":";
  AppendJsonString(out, error.fileName);
  out += ",\"field\":";
  AppendJsonString(out, error.field);
  out += ",\"numbersRead\":" + std::to_string(error.numbersRead) +
         ",\"input\":" + std::to_string(error.input) + ",\"offset\":" + std::to_string(error.offset) +
         ",\"entry\":" + std::to_string(error.entry) + ",\"number\":" + std::to_string(error.number) + "}";
}

void AppendCells(std::string& out) {
  const TResultTable& table = Workspace().Table();
  out += "\"cells\":[";
  for (int row = 0; row < TResultTable::RowCount; ++row) {
    if (row > 0) out += ',';
    out += '[';
    for (int column = 0; column < TResultTable::ColCount; ++column) {
      if (column > 0) out += ',';
      AppendJsonString(out, table.GetCell(column, row));
    }
    out += ']';
  }
  out += "],\"notes\":{\"ja\":";
  const auto& shown = Workspace().Shown();
  if (shown) AppendLimitNotes(out, *shown, TLanguage::Japanese);
  out += shown ? ",\"en\":" : "[],\"en\":";
  if (shown) AppendLimitNotes(out, *shown, TLanguage::English);
  out += shown ? "}" : "[]}";
  // Whether the table shows a calculation, which a report is made of.
  out += shown ? ",\"shown\":true" : ",\"shown\":false";
}

void AppendCharts(std::string& out) {
  TWindowState& state = State();
  // The red lines take the points the workspace's history gained since they were last drawn.
  const std::vector<TPlottedPoint>& plotted = state.workspace.Plotted();
  for (; state.drawn < plotted.size(); ++state.drawn) {
    const TPlottedPoint& point = plotted[state.drawn];
    state.fermiLevel.AddPlotPoint(point.x, point.fermiLevel);
    state.electrons.AddPlotPoint(point.x, point.electrons);
    state.holes.AddPlotPoint(point.x, point.holes);
  }
  double bottoms[3];
  out += "\"charts\":[";
  bottoms[0] = AppendChart(out, state.fermiLevel, TAxisScale::Linear);
  out += ',';
  bottoms[1] = AppendChart(out, state.electrons, TAxisScale::Logarithmic);
  out += ',';
  bottoms[2] = AppendChart(out, state.holes, TAxisScale::Logarithmic);
  out += "],\"curves\":";
  if (state.curves) {
    AppendCurves(out, bottoms);
  } else {
    out += "null";
  }
}

std::string ShownAnswer(const TRunReport& report) {
  TWindowState& state = State();
  // A calculation kept ends the preview, and a hint that the input did not convert is out of date.
  state.preview.reset();
  state.previewError.reset();
  // The table shows the last calculation made, or the one a workspace file names.
  const TCalculation* last =
      report.calculations.empty() || !state.workspace.Shown() ? nullptr : &*state.workspace.Shown();
  const std::vector<double>& temperatures = report.sweep.unconvergedTemperatures;
  std::string out = "{\"rows\":" + std::to_string(last ? last->rows.size() : 0) +
                    ",\"rangeErrors\":" + std::to_string(report.sweep.rangeErrors) +
                    ",\"rangeErrorMessage\":";
  AppendJsonString(out, RangeErrorMessage(report.sweep.rangeErrors, TLanguage::Japanese));
  out += ",\"rangeErrorEnglish\":";
  AppendJsonString(out, RangeErrorMessage(report.sweep.rangeErrors, TLanguage::English));
  out += ",\"unconverged\":";
  if (temperatures.empty()) {
    out += "null";
  } else {
    out += "{\"message\":";
    AppendJsonString(out, UnconvergedMessage(temperatures, TLanguage::Japanese));
    out += ",\"english\":";
    AppendJsonString(out, UnconvergedMessage(temperatures, TLanguage::English));
    out += ",\"list\":";
    AppendJsonString(out, UnconvergedList(temperatures));
    out += '}';
  }
  out += ",\"endedBy\":";
  if (last && last->endedBy) {
    AppendError(out, *last->endedBy);
  } else {
    out += "null";
  }
  out += ',';
  AppendCells(out);
  out += ',';
  AppendCharts(out);
  return out + "}";
}

const char* Finish(std::string out) {
  Answer() = std::move(out);
  return Answer().c_str();
}

const char* Guarded(const std::function<const char*()>& command) {
  std::string out = "{\"error\":";
  try {
    return command();
  } catch (const Exception& e) {
    AppendError(out, e.Error());
  } catch (const std::exception& e) {
    out += "{\"code\":\"Exception\",\"message\":";
    AppendJsonString(out, e.what());
    out += ",\"text\":\"\",\"numbersRead\":0}";
  }
  return Finish(out + "}");
}

}  // namespace pnj::web
