#include "cli/fit_checks_export.h"

#include <charconv>

#include "cli/output_numbers.h"

namespace pnj {

std::string FitCheckLines(const std::vector<TOutlier>& outliers, const std::vector<int>& excludedLines,
                          TLanguage l) {
  std::string text;
  for (const TOutlier& o : outliers) {
    const std::string line = std::to_string(o.line);
    text += InLanguage(l, "# 外れ値: " + OutlierText(o, l) + "（--exclude " + line + " で除けます）",
                       "# outlier: " + OutlierText(o, l) + " (leave it out with --exclude " + line + ")") +
            "\n";
  }
  if (!excludedLines.empty()) {
    text += InLanguage(
        l, "# 除外した行: ", excludedLines.size() == 1 ? "# excluded: line " : "# excluded: lines ");
    for (std::size_t i = 0; i < excludedLines.size(); ++i)
      text += (i > 0 ? ", " : "") + std::to_string(excludedLines[i]);
    text += "\n";
  }
  return text;
}

std::string FitProblemLine(const TOutcomeText& outcome, TLanguage l) {
  return InLanguage(l, "# フィット: ", "# fit: ") + OutcomeText(outcome, l) + "\n";
}

std::string FitUndeterminedLine(const std::string& parameters, const std::string& hint, TLanguage l) {
  return InLanguage(l, "# フィット: 決まらないパラメーター:" + parameters + "（" + hint + "）",
                    "# fit: undetermined:" + parameters + " (" + hint + ")") +
         "\n";
}

void AddFitChecksJson(nlohmann::ordered_json& fit, const std::vector<TOpenNote>& notes,
                      const std::vector<std::string>& keys, const std::vector<TOutlier>& outliers,
                      const std::vector<int>& excludedLines, TLanguage l) {
  using TJson = nlohmann::ordered_json;
  TJson open = TJson::array();
  for (const TOpenNote& note : notes) {
    if (note.reason == TOpenReason::AtBound) {
      open.push_back({{"name", keys[note.parameter]},
                      {"reason", "at its bound"},
                      {"bound", JsonNumber(note.bound)},
                      {"range", {JsonNumber(note.range.low), JsonNumber(note.range.high)}}});
    } else if (note.reason == TOpenReason::Correlated) {
      open.push_back({{"name", keys[note.parameter]},
                      {"reason", "correlated"},
                      {"with", keys[note.partner]},
                      {"correlation", JsonNumber(note.correlation)}});
    }
  }
  if (!open.empty()) fit["open"] = open;
  TJson far = TJson::array();
  for (const TOutlier& o : outliers)
    far.push_back({{"line", o.line},
                   {"quantity", o.quantity},
                   {"decades_off", JsonNumber(o.decades)},
                   {"sigmas_off", JsonNumber(o.sigmas)},
                   {"text", OutlierText(o, l)}});
  if (!far.empty()) fit["outliers"] = far;
  if (!excludedLines.empty()) fit["excluded_lines"] = excludedLines;
}

}  // namespace pnj
