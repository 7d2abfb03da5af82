// The page's file commands: the results file, its CSV and workspace files, each the application layer's
// command on the module's workspace, on bytes the page hands over or downloads through the module's
// memory file system.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/file_commands.h"
#include "cli/json_export.h"
#include "core/error.h"
#include "web/wasm/json_text.h"
#include "web/wasm/window_state.h"

namespace pnj::web {
namespace {

// Where the app's file commands meet the bytes the page hands over or downloads.
constexpr const char* kResultsPath = "/results.txt";
constexpr const char* kCsvPath = "/table.csv";
constexpr const char* kWorkspacePath = "/workspace.json";

std::optional<std::string> ReadBack(const char* path) {
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return std::nullopt;
  std::string bytes;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) bytes.append(buffer, n);
  std::fclose(file);
  return bytes;
}

bool WriteOut(const char* path, const char* bytes, int size) {
  std::FILE* file = std::fopen(path, "wb");
  const bool written = file != nullptr && std::fwrite(bytes, 1, static_cast<std::size_t>(size), file) ==
                                              static_cast<std::size_t>(size);
  if (file != nullptr) std::fclose(file);
  return written;
}

// A save command's file as {"bytes"}, or {"error"}: the command's, or the memory file's that is not there.
std::string SavedAnswer(const TRunReport& report, const char* path) {
  std::optional<TError> error = report.error;
  std::optional<std::string> bytes;
  if (!error && !(bytes = ReadBack(path))) error = MakeFileError(TErrorCode::FileOpenFailed, path);
  std::remove(path);
  std::string out = "{";
  if (error) {
    out += "\"error\":";
    AppendError(out, *error);
  } else {
    out += "\"bytes\":";
    AppendJsonString(out, *bytes);
  }
  return out + "}";
}

// An error of the file the page wrote names the file as the user picked it.
void Rename(std::optional<TError>& error, const char* path, const char* fileName) {
  if (error && error->fileName == path) error->fileName = fileName;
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
    // As in the window, a table with nothing in it has nothing to save.
    if (!Workspace().TableHoldsData()) return Finish("{}");
    std::remove(kCsvPath);
    return Finish(SavedAnswer(SaveTableCsvCommand(Workspace(), kCsvPath), kCsvPath));
  });
}

// "JSON として保存…": the kept calculations, the ones the charts draw, in their order, as the command
// line writes them with --format json for the same inputs and models; nothing while none is kept.
EMSCRIPTEN_KEEPALIVE const char* pnj_json() {
  return Guarded([&]() -> const char* {
    std::vector<TCalculation> calculations;
    std::vector<TInputTexts> texts;
    for (const TKeptCalculation& k : Workspace().Calculations()) {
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
  return Guarded([&]() -> const char* {
    std::remove(kWorkspacePath);
    return Finish(SavedAnswer(SaveWorkspaceCommand(Workspace(), kWorkspacePath), kWorkspacePath));
  });
}

// Opens a workspace file from its bytes, named as the user picked it: every calculation in it is made,
// plotted and kept in place of the kept ones, and the one it names shown; or the error, changing nothing.
EMSCRIPTEN_KEEPALIVE const char* pnj_workspace_open(const char* fileName, const char* bytes, int size) {
  return Guarded([&]() -> const char* {
    TRunReport report;
    if (WriteOut(kWorkspacePath, bytes, size))
      report = OpenWorkspaceCommand(Workspace(), kWorkspacePath);
    else
      report.error = MakeFileError(TErrorCode::FileOpenFailed, kWorkspacePath);
    std::remove(kWorkspacePath);
    Rename(report.error, kWorkspacePath, fileName);
    if (report.error) {
      std::string out = "{\"error\":";
      AppendError(out, *report.error);
      return Finish(out + "}");
    }
    std::string out = ShownAnswer(report);
    // The input boxes take the texts of the calculation the table shows.
    if (!report.calculations.empty() && Workspace().Shown()) {
      std::string texts = "\"texts\":[";
      for (const std::string& text : Workspace().ShownTexts()) {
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
    return Finish(SavedAnswer(SaveResultsCommand(Workspace(), kResultsPath), kResultsPath));
  });
}

// The show-result-file command on the bytes of the file the user picked: the table, or the error that
// left it as it was.
EMSCRIPTEN_KEEPALIVE const char* pnj_load(const unsigned char* bytes, int size) {
  return Guarded([&]() -> const char* {
    std::optional<TError> error;
    if (WriteOut(kResultsPath, reinterpret_cast<const char*>(bytes), size))
      error = LoadResultsCommand(Workspace(), kResultsPath).error;
    else
      error = MakeFileError(TErrorCode::FileOpenFailed, kResultsPath);
    std::remove(kResultsPath);
    std::string out = "{";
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
