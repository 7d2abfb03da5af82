// The page's file commands: the results file, its CSV and workspace files, each on bytes the page
// hands over or downloads, through the desktop's own file code in the module's memory file system.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/json_export.h"
#include "results/csv_caption.h"
#include "results/csv_export.h"
#include "results/results_file.h"
#include "web/wasm/json_text.h"
#include "web/wasm/lab_state.h"
#include "web/wasm/window_state.h"
#include "workspace/workspace_file.h"

namespace pnj::web {
namespace {

// Where save and load meet the file layer.
constexpr const char* kResultsPath = "/results.txt";

std::optional<std::string> ReadBack(const char* path) {
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return std::nullopt;
  std::string bytes;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) bytes.append(buffer, n);
  std::fclose(file);
  return bytes;
}

}  // namespace
}  // namespace pnj::web

using namespace pnj;
using namespace pnj::web;

extern "C" {

// "CSV として保存…": the calculation the table shows, under the line naming its inputs and model; a
// table that shows none (a loaded file) as its four columns under a plain header, or the error of the
// cell that is not a number.
EMSCRIPTEN_KEEPALIVE const char* pnj_csv() {
  return Guarded([&]() -> const char* {
    const TWindowState& state = State();
    std::string text;
    std::optional<TError> error;
    // As in the window, a table with nothing in it has nothing to save.
    bool blank = !state.shown;
    for (int row = 1; blank && row < TResultTable::RowCount; ++row) {
      for (int column = 0; column < TResultTable::ColCount; ++column)
        blank = blank && state.table.GetCell(column, row).find_first_not_of(' ') == std::string::npos;
    }
    if (blank) return Finish("{}");
    if (state.shown) {
      text = CsvCaption(state.shown->first, state.shown->second.model) + CalculationCsv(state.shown->second);
    } else {
      error = ResultTableCsv(state.table, kDecimalSymbol, text);
    }
    std::string out = "{";
    if (error) {
      out += "\"error\":";
      AppendError(out, *error);
    } else {
      out += "\"bytes\":";
      AppendJsonString(out, text);
    }
    return Finish(out + "}");
  });
}

// "JSON として保存…": the kept calculations, the ones the charts draw, in their order, as the command
// line writes them with --format json for the same inputs and models; nothing while none is kept.
EMSCRIPTEN_KEEPALIVE const char* pnj_json() {
  return Guarded([&]() -> const char* {
    std::vector<TCalculation> calculations;
    std::vector<TInputTexts> texts;
    for (const TKept& k : State().kept.All()) {
      calculations.push_back(k.calculation);
      texts.push_back(k.texts);
    }
    if (calculations.empty()) return Finish("{}");
    std::string out = "{\"bytes\":";
    AppendJsonString(out, CalculationsJson(calculations, texts));
    return Finish(out + "}");
  });
}

// The kept calculations as a workspace file's text.
EMSCRIPTEN_KEEPALIVE const char* pnj_workspace_save() {
  TWorkspaceDocument document;
  document.decimalSymbol = kDecimalSymbol;
  const std::vector<TKept>& kept = State().kept.All();
  // As the desktop writes them: the colours of all, when one is not what opening would give it.
  bool coloured = false;
  for (std::size_t k = 0; k < kept.size(); ++k) coloured = coloured || kept[k].colour != static_cast<int>(k);
  for (const TKept& k : kept) {
    document.entries.push_back({k.texts, k.calculation.model});
    if (coloured) document.entries.back().colour = k.colour;
  }
  // "shown": the calculation the table shows, when it is not the last.
  if (const auto& shown = State().shown) {
    for (std::size_t k = 0; k + 1 < kept.size(); ++k) {
      if (kept[k].texts == shown->first && kept[k].calculation.model == shown->second.model) {
        document.shown = k;
        break;
      }
    }
  }
  // The measured data travel with the calculations, as the desktop's workspace holds them.
  document.measured = Lab().measured;
  document.transport = Lab().transport;
  std::string out = "{\"bytes\":";
  AppendJsonString(out, WorkspaceJson(document));
  return Finish(out + "}");
}

// Opens a workspace file from its bytes, named as the user picked it: every calculation in it is made,
// plotted and kept in place of the kept ones, and the last shown; or the error, changing nothing.
EMSCRIPTEN_KEEPALIVE const char* pnj_workspace_open(const char* fileName, const char* bytes, int size) {
  return Guarded([&]() -> const char* {
    TWorkspaceRead read;
    if (static_cast<std::size_t>(size) > kMostWorkspaceBytes) {
      read.error = MakeFileError(TErrorCode::WorkspaceTooLarge, fileName);
      read.error->number = static_cast<long long>(kMostWorkspaceBytes);
    } else {
      read = ParseWorkspaceJson(std::string_view(bytes, static_cast<std::size_t>(size)), fileName);
    }
    if (read.error) {
      std::string out = "{\"error\":";
      AppendError(out, *read.error);
      return Finish(out + "}");
    }
    std::vector<TKeptColour> colours;
    for (const TWorkspaceEntry& entry : read.document.entries) colours.push_back(entry.colour);
    // Texts written under a decimal comma come back in the page's ".", so that its boxes read them.
    std::string out =
        ShownAnswer(CalculateWorkspace(read.document, kDecimalSymbol), true, read.document.shown, colours);
    // Data in the file replace the lab's and drop their fits; a file without leaves them.
    if (read.document.measured) Lab().SetMeasured(std::move(*read.document.measured));
    if (read.document.transport) Lab().SetTransport(std::move(*read.document.transport));
    // The input boxes take the texts of the calculation the table shows.
    if (State().shown) {
      std::string texts = "\"texts\":[";
      for (const std::string& text : State().shown->first) {
        if (texts.back() != '[') texts += ',';
        AppendJsonString(texts, text);
      }
      out.insert(1, texts + "],");
    }
    return Finish(std::move(out));
  });
}

// The save command: the results file's bytes (ASCII), or the error of the cell that stopped it.
EMSCRIPTEN_KEEPALIVE const char* pnj_save() {
  return Guarded([&]() -> const char* {
    std::remove(kResultsPath);
    std::string out = "{";
    if (const auto error = SaveResultsFile(State().table, kResultsPath, kDecimalSymbol)) {
      out += "\"error\":";
      AppendError(out, *error);
      return Finish(out + "}");
    }
    const std::optional<std::string> bytes = ReadBack(kResultsPath);
    std::remove(kResultsPath);
    if (!bytes) {
      out += "\"error\":";
      AppendError(out, MakeFileError(TErrorCode::FileOpenFailed, kResultsPath));
      return Finish(out + "}");
    }
    out += "\"bytes\":";
    AppendJsonString(out, *bytes);
    return Finish(out + "}");
  });
}

// The show-result-file command on the bytes of the file the user picked: the table, or the error that
// left it as it was.
EMSCRIPTEN_KEEPALIVE const char* pnj_load(const unsigned char* bytes, int size) {
  return Guarded([&]() -> const char* {
    std::string out = "{";
    std::FILE* file = std::fopen(kResultsPath, "wb");
    const bool written = file != nullptr && std::fwrite(bytes, 1, static_cast<std::size_t>(size), file) ==
                                                static_cast<std::size_t>(size);
    if (file != nullptr) std::fclose(file);
    std::optional<TError> error;
    if (!written) {
      error = MakeFileError(TErrorCode::FileOpenFailed, kResultsPath);
    } else {
      error = LoadResultsFile(State().table, kResultsPath, kDecimalSymbol);
      if (!error) State().shown.reset();
    }
    std::remove(kResultsPath);
    if (error) {
      out += "\"error\":";
      AppendError(out, *error);
      out += ',';
    }
    AppendCells(out);
    return Finish(out + "}");
  });
}

}  // extern "C"
