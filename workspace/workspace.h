#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "core/calculation.h"
#include "core/model.h"
#include "lab/density_data.h"
#include "lab/density_fit.h"
#include "lab/transport_data.h"
#include "lab/transport_fit.h"
#include "results/result_table.h"

// The one place that holds what the front ends work on: the kept calculations in order, what the grid
// shows (a calculation, a loaded results table or a cleared one), the points the three charts' red line
// has taken, the model of the calculations to come and the measured data with their fits. Views read it
// and redraw when it tells them of a change; none keeps a state of its own. The commands on it are in
// app/.
namespace pnj {

struct TKeptCalculation {
  std::uint64_t id = 0;  // never reused within one workspace, so a view can tell entries apart
  TInputTexts texts;     // as typed
  TCalculation calculation;
  int colour = 0;  // index into the window's palette: the lowest one no other kept calculation has
  // A kept fit's: its values to five significant digits, which name it where texts would be too long.
  std::optional<TInputTexts> nameTexts;

  // The texts its names show.
  const TInputTexts& NameTexts() const { return nameTexts ? *nameTexts : texts; }
};

// How a calculation kept again from a file looks: its colour (when free) and its name's texts.
struct TKeptLook {
  std::optional<int> colour;
  std::optional<TInputTexts> nameTexts;
};

// The last fit of one kind of measured data: its result, the model it started from and, when it
// converged, the calculation of the fitted parameters (input and model).
template <class TResult>
struct TWorkspaceFitOf {
  TResult result;
  TModel model;
  std::optional<TCalculation> fitted;
};
using TWorkspaceFit = TWorkspaceFitOf<TFitResult>;  // of the densities
using TWorkspaceTransportFit = TWorkspaceFitOf<TTransportFitResult>;

// One kind of measured data and its last fit.
template <class TData, class TResult>
struct TMeasuredSlot {
  std::optional<TData> data;
  std::optional<TWorkspaceFitOf<TResult>> fit;

  // New data drop the fit of the old; false when they are the data already held.
  bool SetData(std::optional<TData> newData) {
    if (newData == data) return false;
    data = std::move(newData);
    fit.reset();
    return true;
  }
};

// One calculated temperature as the three charts' red line takes it.
struct TPlottedPoint {
  double x = 0;  // 1000/T
  double fermiLevel = 0;
  double electrons = 0;
  double holes = 0;
};

// What changed, so that a view redraws only what it shows of it. Calculations: the kept ones, and the
// points they added to the red line's history; Shown: the grid's table or the calculation it shows.
enum class TWorkspaceChange { Calculations, Shown, Model, Measured, Fit, Transport, TransportFit };

class TWorkspace {
 public:
  using TListener = std::function<void(TWorkspaceChange)>;

  const std::vector<TKeptCalculation>& Calculations() const { return kept_; }
  const TKeptCalculation* Find(std::uint64_t id) const;

  // Keeps a calculation made from texts and adds its points to the red line's history. The same texts with
  // the same model kept again do not make a second entry: the existing one takes the new result and becomes
  // the last.
  const TKeptCalculation& Keep(const TInputTexts& texts, TCalculation calculation,
                               std::optional<TInputTexts> nameTexts = std::nullopt);
  // Several at once (a family), with one notification; their points in order.
  void KeepAll(std::vector<std::pair<TInputTexts, TCalculation>> calculations);
  void Remove(std::size_t index);
  void RemoveAll();
  // Replaces every kept calculation (opening a workspace file), adding their points; undone like a
  // removal, which takes no point away. looks, when given, holds one look per calculation.
  void Replace(std::vector<std::pair<TInputTexts, TCalculation>> calculations,
               const std::vector<TKeptLook>& looks = {});
  // Undoes the last removal or replacement still on record; false when there is none.
  bool CanUndo() const { return !undo_.empty(); }
  bool Undo();

  // The calculation the grid shows: none after a results file was loaded or the grid cleared. Its
  // input texts as typed name it above the grid and in its CSV; all empty when not given.
  const std::optional<TCalculation>& Shown() const { return shown_; }
  const TInputTexts& ShownTexts() const { return shownTexts_; }
  // With a calculation, its rows are written into the table (rows it lacks keep their texts); without,
  // the table stays as it is.
  void SetShown(std::optional<TCalculation> calculation, const TInputTexts& texts = {});
  // The grid's texts: those of the shown calculation, of a loaded results file, or cleared.
  const TResultTable& Table() const { return table_; }
  // A results file's table: no calculation is shown.
  void ShowTable(const TResultTable& table);
  // The clear command: every data cell blank, no calculation shown.
  void ClearTable();
  // Whether the grid holds anything to save as CSV: a calculation, or a data cell not blank.
  bool TableHoldsData() const { return shown_.has_value() || tableHoldsData_; }

  // The front end's decimal symbol: the table's cells and the texts of a kept fit are written with it.
  char DecimalSymbol() const { return decimalSymbol_; }
  void SetDecimalSymbol(char symbol) { decimalSymbol_ = symbol; }

  // The red line's history: every calculation kept adds its points, in order, even one kept before with
  // the same texts and model; nothing is ever taken out.
  const std::vector<TPlottedPoint>& Plotted() const { return plotted_; }

  // The model of the calculations to come.
  const TModel& Model() const { return model_; }
  void SetModel(const TModel& model);

  // Measured data the fits and the measurement page work on: none, or one table read from a file.
  const std::optional<TMeasuredData>& Measured() const { return density_.data; }
  // New data drop the fit of the old.
  void SetMeasured(std::optional<TMeasuredData> data);
  const std::optional<TWorkspaceFit>& Fit() const { return density_.fit; }
  void SetFit(std::optional<TWorkspaceFit> fit);

  // Measured ρ(T) and R_H(T), apart from the densities above: none, or one table. As there, new data drop
  // the fit of the old, and neither is undone.
  const std::optional<TTransportData>& Transport() const { return transport_.data; }
  void SetTransport(std::optional<TTransportData> data);
  const std::optional<TWorkspaceTransportFit>& TransportFit() const { return transport_.fit; }
  void SetTransportFit(std::optional<TWorkspaceTransportFit> fit);

  // Calls listener after every change until the returned token is passed to Unsubscribe.
  int Subscribe(TListener listener);
  void Unsubscribe(int token);

 private:
  struct TUndo {
    std::vector<std::pair<std::size_t, TKeptCalculation>> removed;  // at their places, ascending
    std::vector<std::uint64_t> added;                               // what a replacement brought
  };

  TKeptCalculation& Insert(const TInputTexts& texts, TCalculation calculation, TKeptLook look = {});
  void Plot(const TCalculation& calculation);
  int FreeColour() const;
  void PushUndo(TUndo undo);
  void Notify(TWorkspaceChange change);

  std::vector<TKeptCalculation> kept_;
  std::vector<TUndo> undo_;
  std::optional<TCalculation> shown_;
  TInputTexts shownTexts_;
  TResultTable table_;
  bool tableHoldsData_ = false;
  char decimalSymbol_ = '.';
  std::vector<TPlottedPoint> plotted_;
  TModel model_ = DefaultModel();
  TMeasuredSlot<TMeasuredData, TFitResult> density_;
  TMeasuredSlot<TTransportData, TTransportFitResult> transport_;
  std::uint64_t nextId_ = 1;
  std::map<int, TListener> listeners_;
  int nextToken_ = 1;
};

}  // namespace pnj
