#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/calculation.h"
#include "core/error.h"
#include "core/model.h"
#include "workspace/workspace.h"

// A set of calculations saved as a file, to open again or hand out: for each calculation its input
// texts as typed and its model, in order. The results are not stored: opening recalculates them.
//
//   {"format": "pnjunction-workspace", "version": 1, "decimal_symbol": ".",
//    "calculations": [{"inputs": {"donor_depth_meV": "39", "donor_density_cm-3": "1e16",
//                                 "acceptor_depth_meV": "45", "acceptor_density_cm-3": "1e11"},
//                      "model": {"material": "si", "name": "Si", "Eg0_eV": 1.17, ...}}, ...]}
//
// The input keys are the jsonKey of core/input_fields.h; the model's fields are listed once in
// workspace/model_json.cpp, the keys of its numbers in core/model_fields.h. A model field that a file of an
// older program lacks takes the fixed model's value.
namespace pnj {

inline constexpr const char* kWorkspaceFormat = "pnjunction-workspace";
// Raised when a file of this version could be misread by an older program; new optional model fields
// keep it.
inline constexpr int kWorkspaceVersion = 1;
// Deeper documents are refused before they are parsed: a workspace needs 5 levels.
inline constexpr int kMostWorkspaceDepth = 64;
// Larger files are refused unread: 100 calculations take about 60 kB.
inline constexpr std::size_t kMostWorkspaceBytes = 16 * 1024 * 1024;

// Colours beyond this are no palette's: a file naming one is refused.
inline constexpr int kMostWorkspaceColour = 999;

struct TWorkspaceEntry {
  TInputTexts texts;  // as typed, with the document's decimal symbol
  TModel model;
  // Optional "colour": its palette index, written for every entry when one is not what opening would
  // give it anyway (the lowest free, in order); older files have none.
  std::optional<int> colour = std::nullopt;
  // Optional "fitted": true for a kept fit, which is named by its values rounded; written only when true.
  bool fitted = false;

  friend bool operator==(const TWorkspaceEntry&, const TWorkspaceEntry&) = default;
};

struct TWorkspaceDocument {
  char decimalSymbol = '.';
  std::vector<TWorkspaceEntry> entries;
  // Optional "measured": {"file", "column": "n"|"p"|"rh", "carrier": "electrons"|"holes", "hall_factor",
  // "points": [{"line", "T_K", "density_cm-3", "uncertainty_cm-3"}, ...]}; older files have none.
  std::optional<TMeasuredData> measured = std::nullopt;
  // Optional "transport": measured ρ and R_H (workspace/lab_data_json.h); older files have none, and a
  // workspace without them writes none, so its file reads as before.
  std::optional<TTransportData> transport = std::nullopt;
  // Optional "shown": the index (from 0) of the calculation the grid shows, written only when it is not
  // the last; opening shows the last without it.
  std::optional<std::size_t> shown = std::nullopt;

  friend bool operator==(const TWorkspaceDocument&, const TWorkspaceDocument&) = default;
};

// The entries of the kept calculations, in order, with their colours when opening would not give them.
std::vector<TWorkspaceEntry> WorkspaceEntries(const std::vector<TKeptCalculation>& kept);
// The index of the kept calculation the grid shows when it is not the last: what "shown" holds.
std::optional<std::size_t> ShownEntry(const TWorkspace& workspace);

// The document as JSON text: two-space indents, UTF-8, a final "\n".
std::string WorkspaceJson(const TWorkspaceDocument& document);

// Writes the document through the safe replacement: FileOpenFailed when the target cannot be written,
// FileWriteFailed when writing failed; either way the target is as it was.
std::optional<TError> SaveWorkspaceFile(const std::string& fileName, const TWorkspaceDocument& document);

struct TWorkspaceRead {
  TWorkspaceDocument document;  // empty when there is an error
  std::optional<TError> error;  // the first thing found wrong, naming the file, calculation and field
};

// Reads a document from text; fileName only names it in an error. Every input text must convert with
// the document's decimal symbol and every model pass CheckModel, so that each entry calculates.
TWorkspaceRead ParseWorkspaceJson(std::string_view text, const std::string& fileName);

// Reads a regular file of at most kMostWorkspaceBytes: FileOpenFailed (notRegular for a folder, a
// pipe or a device), FileReadFailed,
// WorkspaceTooLarge, or any error of ParseWorkspaceJson.
TWorkspaceRead ReadWorkspaceFile(const std::string& fileName);

// Calculates each entry as the calculate command does (its texts read with the document's decimal
// symbol, Calculate with its model), in order: what TWorkspace::Replace takes. Each comes with its texts
// written with textSymbol in place of the document's, so that they read under the user's symbol.
std::vector<std::pair<TInputTexts, TCalculation>> CalculateWorkspace(const TWorkspaceDocument& document,
                                                                     char textSymbol);
// The same with the texts as the document holds them.
std::vector<std::pair<TInputTexts, TCalculation>> CalculateWorkspace(const TWorkspaceDocument& document);

}  // namespace pnj
