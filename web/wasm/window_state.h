#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/calculation.h"
#include "core/error.h"
#include "core/model.h"
#include "results/result_table.h"
#include "ui/views/chart_series.h"
#include "web/wasm/kept_calculations.h"

// What the page's window holds between its commands, kept in the module as the desktop window keeps
// it, and the JSON forms of it that the commands answer with.
namespace pnj::web {

// The page reads and writes numbers with "." as the desktop does for a Japanese or English user.
inline constexpr char kDecimalSymbol = '.';

struct TWindowState {
  TResultTable table;
  TChartSeries fermiLevel, electrons, holes;
  TKeptCalculations kept;
  // The model every calculation uses: the fixed one unless the model panel chose a preset.
  TModel model = DefaultModel();
  // Whether a chart draws one curve per calculation, so that the answers carry the curves.
  bool curves = false;
  // The calculation the table shows, with its texts as typed; none after a clear or a load.
  std::optional<std::pair<TInputTexts, TCalculation>> shown;
  // The input as typed, drawn dashed on the band and ionisation pages until the next calculation kept;
  // or why it does not convert.
  std::optional<TCalculation> preview;
  std::optional<TError> previewError;
};

TWindowState& State();

// The error's code, core's Japanese message and every field the page words its English from.
void AppendError(std::string& out, const TError& error);
// "cells": the 101 rows of four texts, the header row first; "notes": where the model stops holding for
// the calculation the table shows, {"ja": [...], "en": [...]}, empty when it shows none; "shown": whether
// it shows one.
void AppendCells(std::string& out);
// "charts" (the three red lines with their value ranges) and "curves" (one per kept calculation, or
// null while no chart draws them).
void AppendCharts(std::string& out);

// Plots every calculation's points and keeps it (a workspace replaces the kept ones), shows the last
// in the table, and answers with one message for all their range errors and one for their unconverged
// temperatures, as the window does after a calculation or a workspace opened.
// colours: those a workspace file gives its entries.
std::string ShownAnswer(std::vector<std::pair<TInputTexts, TCalculation>> made, bool replace,
                        std::optional<std::size_t> shown = std::nullopt,
                        const std::vector<TKeptColour>& colours = {});

// Keeps the answer until the next command, for the page to read.
const char* Finish(std::string out);

// A command's answer, or, when the core throws past it, the error as the window's error display would
// show it; the state keeps what the command changed before.
const char* Guarded(const std::function<const char*()>& command);

}  // namespace pnj::web
