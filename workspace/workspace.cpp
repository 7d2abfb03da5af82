#include "workspace/workspace.h"

#include <algorithm>
#include <iterator>
#include <set>

namespace pnj {
namespace {

// A removal can be undone this many times back; older ones are forgotten.
constexpr std::size_t kMostUndo = 20;

bool SameEntry(const TKeptCalculation& kept, const TInputTexts& texts, const TModel& model) {
  return kept.texts == texts && kept.calculation.model == model;
}

}  // namespace

const TKeptCalculation* TWorkspace::Find(std::uint64_t id) const {
  const auto it = std::find_if(kept_.begin(), kept_.end(), [id](const auto& kept) { return kept.id == id; });
  return it == kept_.end() ? nullptr : &*it;
}

int TWorkspace::FreeColour() const {
  std::set<int> used;
  for (const TKeptCalculation& kept : kept_) used.insert(kept.colour);
  int colour = 0;
  while (used.count(colour) != 0) ++colour;
  return colour;
}

TKeptCalculation& TWorkspace::Insert(const TInputTexts& texts, TCalculation calculation, TKeptLook look) {
  Plot(calculation);
  const auto same = std::find_if(kept_.begin(), kept_.end(), [&](const TKeptCalculation& kept) {
    return SameEntry(kept, texts, calculation.model);
  });
  if (same != kept_.end()) {
    TKeptCalculation again = std::move(*same);
    kept_.erase(same);
    again.calculation = std::move(calculation);
    if (look.nameTexts) again.nameTexts = std::move(look.nameTexts);
    kept_.push_back(std::move(again));
    return kept_.back();
  }
  const bool colourFree = look.colour && *look.colour >= 0 &&
                          std::none_of(kept_.begin(), kept_.end(),
                                       [&](const TKeptCalculation& k) { return k.colour == *look.colour; });
  TKeptCalculation kept{nextId_++, texts, std::move(calculation), colourFree ? *look.colour : FreeColour(),
                        std::move(look.nameTexts)};
  kept_.push_back(std::move(kept));
  return kept_.back();
}

const TKeptCalculation& TWorkspace::Keep(const TInputTexts& texts, TCalculation calculation,
                                         std::optional<TInputTexts> nameTexts) {
  const std::uint64_t id = Insert(texts, std::move(calculation), {std::nullopt, std::move(nameTexts)}).id;
  Notify(TWorkspaceChange::Calculations);
  return *Find(id);
}

void TWorkspace::KeepAll(std::vector<std::pair<TInputTexts, TCalculation>> calculations) {
  if (calculations.empty()) return;
  for (auto& [texts, calculation] : calculations) Insert(texts, std::move(calculation));
  Notify(TWorkspaceChange::Calculations);
}

void TWorkspace::Remove(std::size_t index) {
  if (index >= kept_.size()) return;
  TUndo undo;
  undo.removed.emplace_back(index, std::move(kept_[index]));
  kept_.erase(kept_.begin() + static_cast<std::ptrdiff_t>(index));
  PushUndo(std::move(undo));
  Notify(TWorkspaceChange::Calculations);
}

void TWorkspace::RemoveAll() {
  if (kept_.empty()) return;
  TUndo undo;
  for (std::size_t i = 0; i < kept_.size(); ++i) undo.removed.emplace_back(i, std::move(kept_[i]));
  kept_.clear();
  PushUndo(std::move(undo));
  Notify(TWorkspaceChange::Calculations);
}

void TWorkspace::Replace(std::vector<std::pair<TInputTexts, TCalculation>> calculations,
                         const std::vector<TKeptLook>& looks) {
  TUndo undo;
  for (std::size_t i = 0; i < kept_.size(); ++i) undo.removed.emplace_back(i, std::move(kept_[i]));
  kept_.clear();
  for (std::size_t k = 0; k < calculations.size(); ++k) {
    auto& [texts, calculation] = calculations[k];
    undo.added.push_back(Insert(texts, std::move(calculation), k < looks.size() ? looks[k] : TKeptLook{}).id);
  }
  PushUndo(std::move(undo));
  Notify(TWorkspaceChange::Calculations);
}

void TWorkspace::PushUndo(TUndo undo) {
  undo_.push_back(std::move(undo));
  if (undo_.size() > kMostUndo) undo_.erase(undo_.begin());
}

bool TWorkspace::Undo() {
  if (undo_.empty()) return false;
  TUndo undo = std::move(undo_.back());
  undo_.pop_back();
  std::erase_if(kept_, [&](const TKeptCalculation& kept) {
    return std::find(undo.added.begin(), undo.added.end(), kept.id) != undo.added.end();
  });
  for (auto& removed : undo.removed) {
    // A plain reference, not a structured binding: clang 14 cannot capture a binding in a lambda.
    const std::size_t index = removed.first;
    TKeptCalculation& entry = removed.second;
    // Kept again since it was removed: the newer entry stays, the old one is not brought back twice.
    const bool keptAgain = std::any_of(kept_.begin(), kept_.end(), [&](const TKeptCalculation& kept) {
      return SameEntry(kept, entry.texts, entry.calculation.model);
    });
    if (keptAgain) continue;
    // A colour given away meanwhile is not shared: the entry comes back in a free one.
    const bool colourTaken = std::any_of(kept_.begin(), kept_.end(), [&](const TKeptCalculation& kept) {
      return kept.colour == entry.colour;
    });
    if (colourTaken) entry.colour = FreeColour();
    const std::size_t at = std::min(index, kept_.size());
    kept_.insert(kept_.begin() + static_cast<std::ptrdiff_t>(at), std::move(entry));
  }
  Notify(TWorkspaceChange::Calculations);
  return true;
}

void TWorkspace::SetShown(std::optional<TCalculation> calculation, const TInputTexts& texts) {
  shown_ = std::move(calculation);
  shownTexts_ = shown_ ? texts : TInputTexts{};
  if (shown_) {
    table_.ShowCalculation(*shown_, decimalSymbol_);
    tableHoldsData_ = true;
  }
  Notify(TWorkspaceChange::Shown);
}

void TWorkspace::ShowTable(const TResultTable& table) {
  table_ = table;
  shown_.reset();
  shownTexts_ = {};
  tableHoldsData_ = false;
  for (int row = 1; row < TResultTable::RowCount && !tableHoldsData_; ++row) {
    for (int column = 0; column < TResultTable::ColCount; ++column) {
      if (table_.GetCell(column, row).find_first_not_of(' ') != std::string::npos) {
        tableHoldsData_ = true;
        break;
      }
    }
  }
  Notify(TWorkspaceChange::Shown);
}

void TWorkspace::ClearTable() {
  table_.ClearDataCells();
  shown_.reset();
  shownTexts_ = {};
  tableHoldsData_ = false;
  Notify(TWorkspaceChange::Shown);
}

void TWorkspace::Plot(const TCalculation& calculation) {
  for (const TResultRow& row : calculation.rows)
    plotted_.push_back({row.x, row.fermiLevel, row.electrons, row.holes});
}

void TWorkspace::SetModel(const TModel& model) {
  model_ = model;
  Notify(TWorkspaceChange::Model);
}

void TWorkspace::SetMeasured(std::optional<TMeasuredData> data) {
  if (density_.SetData(std::move(data))) Notify(TWorkspaceChange::Measured);
}

void TWorkspace::SetFit(std::optional<TWorkspaceFit> fit) {
  density_.fit = std::move(fit);
  Notify(TWorkspaceChange::Fit);
}

void TWorkspace::SetTransport(std::optional<TTransportData> data) {
  if (transport_.SetData(std::move(data))) Notify(TWorkspaceChange::Transport);
}

void TWorkspace::SetTransportFit(std::optional<TWorkspaceTransportFit> fit) {
  transport_.fit = std::move(fit);
  Notify(TWorkspaceChange::TransportFit);
}

int TWorkspace::Subscribe(TListener listener) {
  const int token = nextToken_++;
  listeners_.emplace(token, std::move(listener));
  return token;
}

void TWorkspace::Unsubscribe(int token) {
  listeners_.erase(token);
}

void TWorkspace::Notify(TWorkspaceChange change) {
  // A listener may unsubscribe while being told: call a copy.
  const auto listeners = listeners_;
  for (const auto& [token, listener] : listeners) listener(change);
}

}  // namespace pnj
