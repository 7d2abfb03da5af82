#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/run_report.h"
#include "core/calculation.h"
#include "core/error.h"
#include "core/message_language.h"
#include "ui/views/chart_series.h"
#include "workspace/workspace.h"

// What the page's window holds between its commands: the application layer's workspace, which the
// commands of app/ change as they change the desktop window's, and what only the page's views keep
// (the red lines drawn so far, the preview of the input being typed). The JSON forms of it are what the
// commands answer with.
namespace pnj::web {

// The page reads and writes numbers with "." as the desktop does for a Japanese or English user.
inline constexpr char kDecimalSymbol = '.';

struct TWindowState {
  // Every command's state: kept calculations, the table shown, the red line's history, the model, data.
  TWorkspace workspace;
  // The three charts' red lines, following the workspace's history (drawn: how many points of it).
  TChartSeries fermiLevel, electrons, holes;
  std::size_t drawn = 0;
  // Whether a chart draws one curve per calculation, so that the answers carry the curves.
  bool curves = false;
  // The input as typed, drawn dashed on the band and ionisation pages until the next calculation kept;
  // or why it does not convert.
  std::optional<TCalculation> preview;
  std::optional<TError> previewError;
};

TWindowState& State();
// The module's one workspace, for every binding that runs an app/ command.
TWorkspace& Workspace();

// The kept calculations' legends in the language given: what tells them apart, the fixed model named in
// that language.
std::vector<std::string> KeptLegends(TLanguage language);

// The error's code, core's Japanese message and every field the page words its English from.
void AppendError(std::string& out, const TError& error);
// "cells": the 101 rows of four texts, the header row first; "notes": where the model stops holding for
// the calculation the table shows, {"ja": [...], "en": [...]}, empty when it shows none; "shown": whether
// it shows one.
void AppendCells(std::string& out);
// "charts" (the three red lines with their value ranges) and "curves" (one per kept calculation, or
// null while no chart draws them).
void AppendCharts(std::string& out);

// The answer to a command that made calculations (calculate, a family, a workspace opened): one message
// for all their range errors and one for their unconverged temperatures, as the window tells them, the
// solver error that ended the last, the table and the charts. A calculation kept ends the preview.
std::string ShownAnswer(const TRunReport& report);

// Keeps the answer until the next command, for the page to read.
const char* Finish(std::string out);

// A command's answer, or, when the core throws past it, the error as the window's error display would
// show it; the state keeps what the command changed before.
const char* Guarded(const std::function<const char*()>& command);

}  // namespace pnj::web
