#include "tests/ui/window_model/plain_model.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <set>

#include "ui/texts/display_text.h"

namespace pnj::window_model {

std::string Shortened(const std::string& text) {
  if (text.size() <= 28) return "'" + text + "'";
  return "'" + text.substr(0, 12) + "…' (" + std::to_string(text.size()) + " chars)";
}

std::string ErrorEntry(const std::string& message) {
  return "error: " + ErrorDisplayText(message);
}
std::string InformationEntry(const std::string& text) {
  return "information: " + text;
}
std::string AskedEntry(const char* dialog, const std::string& currentName) {
  return std::string(dialog) + " dialog opened with '" + currentName + "'";
}

void TModel::FreshWindow() {
  inputs = kDefaultInputs;
  for (auto& column : cells) column.fill("");
  for (auto& series : points) series.clear();
  heldRanges = {};
  showsCalculation = false;
  current = DefaultModel();
  shown.reset();
  eachCalculation = {};
  kept.clear();
  undo.clear();
  workspaceName.clear();
  saveName.clear();
  openName.clear();
  windowSymbol = localeSymbol;
}

void TModel::AddPoint(int chart, double x, double y) {
  auto& series = points[chart];
  // Ascending x; a point of an x already present goes after the older ones.
  auto at =
      std::upper_bound(series.begin(), series.end(), x, [](double v, const TPoint& p) { return v < p.x; });
  series.insert(at, TPoint{x, y});
}

std::optional<std::array<double, 4>> TModel::Read(const std::array<std::string, 4>& texts) {
  std::array<double, 4> values{};
  for (int i = 0; i < 4; ++i) {
    try {
      values[i] = ParseInput(texts[i], windowSymbol);
    } catch (const std::exception& e) {
      dialogs.push_back(ErrorEntry(e.what()));
      return std::nullopt;
    }
  }
  return values;
}

TMade TModel::Make(const std::array<double, 4>& values, const TCoreModel& model) {
  TMade made;
  if (IsDefaultModel(model)) {
    for (double t = 10; t <= 1000; t += 10) {
      TSolved solved;
      try {
        solved = Solve(t, values);
      } catch (const std::exception& e) {
        made.failure = e.what();
        break;
      }
      made.rangeErrors += solved.rangeErrors;
      if (!solved.converged) made.unconverged.push_back(t);
      made.rows.push_back({t, solved.fermiLevel, solved.electrons, solved.holes});
    }
  } else {
    const TCalculation calculation = CalculateUnder(values, model);
    for (const TResultRow& row : calculation.rows)
      made.rows.push_back({row.temperature, row.fermiLevel, row.electrons, row.holes});
    made.rangeErrors = calculation.report.rangeErrors;
    made.unconverged = calculation.report.unconvergedTemperatures;
    if (calculation.endedBy) made.failure = DisplayText(*calculation.endedBy).toStdString();
  }
  for (const auto& row : made.rows) {
    const double x = InverseTemperature(row[0]);
    for (int chart = 0; chart < 3; ++chart) AddPoint(chart, x, row[1 + chart]);
  }
  return made;
}

void TModel::Keep(const std::array<std::string, 4>& texts, const TMade& made, const TCoreModel& model) {
  std::vector<double> levels;
  for (const auto& row : made.rows) levels.push_back(row[1]);
  const auto same = std::find_if(kept.begin(), kept.end(),
                                 [&](const TKept& k) { return k.texts == texts && k.model == model; });
  int serial = nextSerial;
  if (same != kept.end()) {
    serial = same->serial;
    kept.erase(same);
  } else {
    ++nextSerial;
  }
  kept.push_back({texts, model, levels, serial});
}

void TModel::PushUndo(TUndo entry) {
  undo.push_back(std::move(entry));
  if (undo.size() > kMostUndo) undo.erase(undo.begin());
}

void TModel::Show(const TMade& made, long rangeErrors, const std::vector<double>& unconverged) {
  showsCalculation = true;
  int row = 0;
  for (const auto& values : made.rows) {
    ++row;
    for (int column = 0; column < kColumns; ++column)
      cells[column][row] = CellText(values[column], windowSymbol);
  }
  if (rangeErrors > 0) dialogs.push_back("error: " + RangeErrorMessage(rangeErrors));
  if (!unconverged.empty()) dialogs.push_back(InformationEntry(UnconvergedMessage(unconverged)));
  if (made.failure) dialogs.push_back(ErrorEntry(*made.failure));
}

void TModel::Calculate() {
  const auto values = Read(inputs);
  if (!values) return;
  const TMade made = Make(*values);
  Keep(inputs, made);
  shown = TEntry{inputs, current};
  Show(made, made.rangeErrors, made.unconverged);
}

void TModel::Family(int input, const std::vector<std::string>& values) {
  std::vector<std::array<std::string, 4>> members;
  for (const std::string& value : values) {
    auto texts = inputs;
    texts[input] = value;
    members.push_back(texts);
  }
  if (!Read(members.front())) return;
  long rangeErrors = 0;
  std::set<double> unconverged;
  std::optional<TMade> last;
  std::size_t lastMember = 0;
  for (std::size_t member = 0; member < members.size(); ++member) {
    const auto read = Read(members[member]);
    if (!read) break;
    TMade made = Make(*read);
    Keep(members[member], made);
    rangeErrors += made.rangeErrors;
    unconverged.insert(made.unconverged.begin(), made.unconverged.end());
    last = std::move(made);
    lastMember = member;
    if (last->failure) break;
  }
  if (!last) return;
  inputs[input] = members[lastMember][input];
  shown = TEntry{members[lastMember], current};
  eachCalculation.fill(true);
  Show(*last, rangeErrors, {unconverged.begin(), unconverged.end()});
}

void TModel::SaveWorkspace(const std::string& path) {
  TWorkspaceFile& file = workspaces[path];
  file.symbol = windowSymbol;
  file.entries.clear();
  for (const TKept& k : kept) file.entries.emplace_back(k.texts, k.model);
  file.shown = file.entries.empty() ? 0 : file.entries.size() - 1;
  if (shown) {
    const auto at = std::find(file.entries.begin(), file.entries.end(), *shown);
    if (at != file.entries.end()) file.shown = static_cast<std::size_t>(at - file.entries.begin());
  }
}

void TModel::OpenWorkspace(const std::string& path) {
  const auto file = workspaces.find(path);
  if (file == workspaces.end()) {
    dialogs.push_back(ErrorEntry(kOpenFailed));
    return;
  }
  const char symbol = file->second.symbol;
  const std::vector<TEntry>& entries = file->second.entries;
  std::vector<std::array<double, 4>> values;
  for (std::size_t e = 0; e < entries.size(); ++e) {
    std::array<double, 4> read{};
    for (int i = 0; i < 4; ++i) {
      try {
        read[i] = ParseInput(entries[e].first[i], symbol);
      } catch (const std::exception&) {
        dialogs.push_back(
            ErrorEntry(WorkspaceInputError(path, static_cast<int>(e) + 1, i + 1, entries[e].first[i])));
        return;
      }
    }
    values.push_back(read);
  }
  TUndo replaced;
  for (std::size_t i = 0; i < kept.size(); ++i) replaced.removed.emplace_back(i, kept[i]);
  kept.clear();
  long rangeErrors = 0;
  std::set<double> unconverged;
  std::optional<TMade> last;
  // The texts come back with the window's decimal symbol, so that the boxes read them.
  const auto windowTexts = [&](std::array<std::string, 4> texts) {
    for (std::string& text : texts) std::replace(text.begin(), text.end(), symbol, windowSymbol);
    return texts;
  };
  for (std::size_t e = 0; e < entries.size(); ++e) {
    TMade made = Make(values[e], entries[e].second);
    Keep(windowTexts(entries[e].first), made, entries[e].second);
    replaced.added.push_back(kept.back().serial);
    rangeErrors += made.rangeErrors;
    unconverged.insert(made.unconverged.begin(), made.unconverged.end());
    if (e == file->second.shown) last = std::move(made);
  }
  PushUndo(std::move(replaced));
  if (!last) return;
  shown = TEntry{windowTexts(entries[file->second.shown].first), entries[file->second.shown].second};
  inputs = shown->first;
  current = shown->second;
  eachCalculation.fill(true);
  Show(*last, rangeErrors, {unconverged.begin(), unconverged.end()});
}

void TModel::Remove(std::size_t index) {
  if (index >= kept.size()) return;
  PushUndo({{{index, kept[index]}}, {}});
  kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(index));
}

void TModel::RemoveAll() {
  if (kept.empty()) return;
  TUndo removal;
  for (std::size_t i = 0; i < kept.size(); ++i) removal.removed.emplace_back(i, kept[i]);
  kept.clear();
  PushUndo(std::move(removal));
}

void TModel::Undo() {
  if (undo.empty()) return;
  TUndo last = std::move(undo.back());
  undo.pop_back();
  std::erase_if(kept, [&](const TKept& k) {
    return std::find(last.added.begin(), last.added.end(), k.serial) != last.added.end();
  });
  for (auto& [index, entry] : last.removed) {
    const bool again = std::any_of(kept.begin(), kept.end(), [&](const TKept& k) {
      return k.texts == entry.texts && k.model == entry.model;
    });
    if (!again) kept.insert(kept.begin() + static_cast<std::ptrdiff_t>(std::min(index, kept.size())), entry);
  }
}

void TModel::Clear() {
  showsCalculation = false;
  shown.reset();
  for (auto& column : cells) std::fill(column.begin() + 1, column.end(), " ");
}

std::optional<std::string> TModel::SavedBytes() {
  std::array<std::array<double, kColumns>, kDataRows> values{};
  for (int row = 1; row <= kDataRows; ++row) {
    for (int column = kColumns - 1; column >= 0; --column) {
      try {
        values[row - 1][column] = ParseInput(cells[column][row], windowSymbol);
      } catch (const std::exception& e) {
        dialogs.push_back(ErrorEntry(e.what()));
        return std::nullopt;
      }
    }
  }
  std::string bytes;
  for (const auto& row : values) {
    for (int column = 0; column < kColumns; ++column)
      bytes += (column ? " " : "") + FileNumberText(row[column]);
    bytes += "\r\n";
  }
  return bytes;
}

void TModel::Load(const std::string& bytes) {
  std::vector<std::string> tokens;
  std::string token;
  for (char c : bytes + " ") {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r') {
      if (!token.empty()) tokens.push_back(token);
      token.clear();
    } else {
      token += c;
    }
  }
  std::vector<double> values;
  for (const std::string& t : tokens) {
    if (values.size() == kDataRows * kColumns) break;
    const auto value = ReadFileToken(t);
    if (!value) {
      LoadFailed(values.size(), "数値でないテキスト '" + t + "' がありました");
      return;
    }
    values.push_back(*value);
  }
  if (values.size() < kDataRows * kColumns) {
    LoadFailed(values.size(), "データが終わりました");
    return;
  }
  for (std::size_t i = 0; i < values.size(); ++i)
    cells[i % kColumns][1 + i / kColumns] = CellText(values[i], windowSymbol);
  showsCalculation = false;
  shown.reset();
}

void TModel::LoadFailed(std::size_t count, const std::string& what) {
  dialogs.push_back(ErrorEntry("結果ファイルを読み込めませんでした: 数値を " + std::to_string(count) +
                               " 個読んだところで" + what + "（400 個が必要です）"));
}

}  // namespace pnj::window_model
