// The lab report of the calculation the table shows, as the window's report lays it out: the blocks
// top to bottom (texts, headings, tables, page breaks and where the charts go), in one language. The
// page draws them into its PDF; the numbers and texts are those of results/report_content.h.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/report_subject.h"
#include "core/error_messages.h"
#include "core/messages.h"
#include "core/model_limits.h"
#include "core/regimes.h"
#include "results/report_content.h"
#include "web/wasm/report_blocks.h"
#if PNJ_WEB_FITS
#include "web/wasm/lab_fit_texts.h"
#include "web/wasm/lab_state.h"
#include "web/wasm/report_fit_section.h"
#include "web/wasm/report_transport_section.h"
#endif
#include "web/wasm/report_words.h"
#include "web/wasm/window_state.h"

#ifndef PNJ_VERSION
#define PNJ_VERSION ""
#endif

using namespace pnj;
using namespace pnj::web;

namespace {

std::string Temperature(double t) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.0f", t);
  return buffer;
}

// "10–300 K", "10–50, 900–1000 K".
std::string RangeList(const std::vector<TDegenerateRange>& ranges) {
  std::string out;
  for (const TDegenerateRange& range : ranges) {
    if (!out.empty()) out += ", ";
    out += Temperature(range.first);
    if (range.last > range.first) out += "–" + Temperature(range.last);
  }
  return out + " K";
}

// Temperatures of 10 K steps joined into ranges.
std::string TemperatureList(const std::vector<double>& temperatures) {
  std::string out;
  for (std::size_t i = 0; i < temperatures.size();) {
    std::size_t end = i;
    while (end + 1 < temperatures.size() && temperatures[end + 1] == temperatures[end] + 10) ++end;
    if (!out.empty()) out += ", ";
    out += Temperature(temperatures[i]);
    if (end > i) out += "–" + Temperature(temperatures[end]);
    i = end + 1;
  }
  return out + " K";
}

std::string Density(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.3g", value);
  return buffer;
}

// The window's report notes: the regime caption with the degenerate range, range errors, unconverged
// temperatures, the error that ended the sweep, then where the model stops holding.
std::vector<std::string> Notes(const TCalculation& calculation, TLanguage language) {
  std::vector<std::string> notes, limits;
  std::string degenerate;
  const std::vector<TDegenerateRange> ranges = DegenerateRanges(calculation);
  if (!ranges.empty()) {
    degenerate = Arg(Say(words::kDegenerate, language), RangeList(ranges));
    if (calculation.model.statistics == TStatistics::Boltzmann)
      limits.push_back(Arg(Say(words::kBoltzmannDegenerate, language), RangeList(ranges)));
  }
  const TMottCheck mott = CheckMottDensity(calculation.input, calculation.model);
  if (mott.donorsAbove) limits.push_back(Arg(Say(words::kDonorsMott, language), Density(mott.limit.donors)));
  if (mott.acceptorsAbove)
    limits.push_back(Arg(Say(words::kAcceptorsMott, language), Density(mott.limit.acceptors)));
  if (!calculation.report.earlyStopTemperatures.empty())
    limits.push_back(
        Arg(Say(words::kEarlyStop, language), TemperatureList(calculation.report.earlyStopTemperatures)));
  if (!calculation.rows.empty()) {
    std::string caption = RegimeCaption(FindRegimes(calculation), language);
    if (!degenerate.empty()) caption = Arg(Arg(Say(words::kJoined, language), caption), degenerate, "%2");
    notes.push_back(caption);
  }
  if (calculation.report.rangeErrors > 0)
    notes.push_back(RangeErrorMessage(calculation.report.rangeErrors, language));
  if (!calculation.report.unconvergedTemperatures.empty())
    notes.push_back(UnconvergedMessage(calculation.report.unconvergedTemperatures, language));
  if (calculation.endedBy) notes.push_back(MessageText(*calculation.endedBy, language));
  notes.insert(notes.end(), limits.begin(), limits.end());
  return notes;
}

const TWords& QuantityName(TModelQuantity quantity) {
  switch (quantity) {
    case TModelQuantity::BandGapAtZero:
      return words::kBandGapAtZero;
    case TModelQuantity::VarshniAlpha:
      return words::kVarshniAlpha;
    case TModelQuantity::VarshniBeta:
      return words::kVarshniBeta;
    case TModelQuantity::ElectronMass:
      return words::kElectronMass;
    case TModelQuantity::HoleMass:
      return words::kHoleMass;
    case TModelQuantity::Statistics:
      return words::kStatistics;
    case TModelQuantity::DonorDegeneracy:
      return words::kDonorDegeneracy;
    case TModelQuantity::AcceptorDegeneracy:
      return words::kAcceptorDegeneracy;
    case TModelQuantity::MassTemperature:
      return words::kMassTemperature;
    case TModelQuantity::DonorDepthLowering:
      return words::kDonorLowering;
    case TModelQuantity::AcceptorDepthLowering:
      return words::kAcceptorLowering;
    case TModelQuantity::Boltzmann:
      return words::kBoltzmann;
    case TModelQuantity::DensityOfStatesPrefactor:
      break;
  }
  return words::kPrefactor;
}

std::string SourceName(const TModelValue& value, TLanguage language) {
  switch (value.origin) {
    case TValueOrigin::FixedModel:
      return Say(words::kFixedModel, language);
    case TValueOrigin::Typed:
      return Say(words::kTyped, language);
    case TValueOrigin::Preset:
      break;
  }
  return value.source;
}

void TitleBlock(TReportBlocks& blocks, const TInputTexts& texts, const TCalculation& calculation,
                TLanguage language, const std::string& date) {
  blocks.Text(Say(words::kTitle, language), 16, true);
  blocks.Text(std::string("pnjunction ") + PNJ_VERSION + "    " + Arg(Say(words::kDate, language), date), 10);
  blocks.Heading(Say(words::kInputs, language));
  for (const std::string& line : ReportInputLines(texts)) blocks.Text(line, 10);

  const TModel& model = calculation.model;
  blocks.Heading(Arg(Say(words::kModel, language), MaterialName(model.material, language)));
  TReportRows rows{{Say(words::kQuantity, language), Say(words::kSymbol, language),
                    Say(words::kValue, language), Say(words::kUnit, language),
                    Say(words::kSource, language)}};
  for (const TModelValue& value : ReportModelValues(model, kDecimalSymbol)) {
    std::string number = value.value;
    if (value.quantity == TModelQuantity::Statistics) number = StatisticsName(model.statistics, language);
    if (value.quantity == TModelQuantity::MassTemperature)
      number = Say(model.material.massTemperature == TMassTemperature::Silicon ? words::kSiliconMasses
                                                                               : words::kConstant,
                   language);
    rows.push_back({Say(QuantityName(value.quantity), language), value.symbol, number, value.unit,
                    SourceName(value, language)});
  }
  blocks.Table(rows, {0.27, 0.13, 0.15, 0.11, 0.34}, 8.5);
  blocks.Text(Say(words::kFormulas, language), 8.5);

  blocks.Heading(Say(words::kNotes, language));
  for (const std::string& note : Notes(calculation, language)) blocks.Text(note, 10);
}

bool SameCalculation(const TCalculation& a, const TCalculation& b) {
  return a.model == b.model && a.input.donorDepthMeV == b.input.donorDepthMeV &&
         a.input.donorDensity == b.input.donorDensity &&
         a.input.acceptorDepthMeV == b.input.acceptorDepthMeV &&
         a.input.acceptorDensity == b.input.acceptorDensity;
}

// A fit just kept is what the report describes, with the texts it was kept with, as the window's
// (app/report_subject.cpp): the page holds its fits beside the workspace, so the rule is applied here.
void KeptFit([[maybe_unused]] TReportSubject& subject) {
#if PNJ_WEB_FITS
  const std::vector<TKeptCalculation>& kept = Workspace().Calculations();
  if (kept.empty()) return;
  const TKeptCalculation& last = kept.back();
  const TLabState& lab = Lab();
  for (const std::optional<TCalculation>* fitted : {&lab.densityCalculation, &lab.transportCalculation}) {
    if (*fitted && SameCalculation(**fitted, last.calculation)) {
      subject.calculation = last.calculation;
      subject.texts = last.texts;
      return;
    }
  }
#endif
}

}  // namespace

extern "C" {

// The report of the calculation the table shows, in the language given ("en", else Japanese), dated
// as given (YYYY-MM-DD); an error while the table shows none (cleared or a loaded file).
EMSCRIPTEN_KEEPALIVE const char* pnj_report(const char* languageKey, const char* date) {
  return Guarded([&]() -> const char* {
    // What the window's report is of (app/report_subject.h).
    const std::optional<TReportSubject> subject = ReportSubject(Workspace());
    if (!subject) return Finish("{\"blocks\":[]}");
    const TLanguage language =
        std::string_view(languageKey) == "en" ? TLanguage::English : TLanguage::Japanese;
    TReportSubject kept = *subject;
    KeptFit(kept);
    const TInputTexts& texts = kept.texts;
    const TCalculation& calculation = kept.calculation;
    TReportBlocks blocks;
    TitleBlock(blocks, texts, calculation, language, date);
    blocks.NewPage();
    blocks.Heading(Say(words::kCharts, language));
    // The window's five charts, in its order.
    blocks.Charts({"fermi", "electrons", "holes", "band", "ionisation"});
    blocks.NewPage();
    blocks.Heading(Say(words::kResults, language));
    TReportRows rows;
    const TReportRow header = ReportTableHeader();
    rows.emplace_back(header.begin(), header.end());
    for (const TReportRow& row : ReportTableRows(calculation, kDecimalSymbol))
      rows.emplace_back(row.begin(), row.end());
    // Condensed, so the widest value, 15 digits and a three-digit exponent, fits its column on one line.
    blocks.Table(rows, {0.07, 0.13, 0.16, 0.16, 0.16, 0.16, 0.16}, 6.5, true);
#if PNJ_WEB_FITS
    // The fit of measured data, once there is one, as the window's report has it after the table.
    const TLabState& lab = Lab();
    if (Workspace().Measured() && lab.densityResult) {
      std::vector<std::string> lines;
      const std::string text = DensityFitText(*lab.densityResult, *Workspace().Measured(), language);
      // The page's lines up to its correlation rows, which the report gives as a table.
      for (std::size_t from = 0; from <= text.size();) {
        const std::size_t end = std::min(text.find('\n', from), text.size());
        const std::string line = text.substr(from, end - from);
        if (line == "相関:" || line == "Correlations:") break;
        lines.push_back(line);
        from = end + 1;
      }
      AppendFitSection(
          blocks, {*Workspace().Measured(), *lab.densityResult, lab.densityModel, Workspace().Model(), lines},
          language);
    }
    // The transport fit after it, as the window's report has it.
    if (Workspace().Transport() && lab.transportResult)
      AppendTransportSection(blocks,
                             {*Workspace().Transport(), *lab.transportResult, lab.transportModel,
                              Workspace().Model(), lab.transportCalculation},
                             language);
#endif
    return Finish(blocks.Finished());
  });
}

}  // extern "C"
