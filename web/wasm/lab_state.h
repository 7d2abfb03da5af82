#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>

#include "core/calculation.h"
#include "core/carrier_model.h"
#include "core/model.h"
#include "lab/data_table.h"
#include "lab/density_data.h"
#include "lab/density_fit.h"
#include "lab/transport_data.h"
#include "lab/transport_fit.h"
#include "web/wasm/window_state.h"

// What the page's lab holds between its commands beside the workspace's measured densities and transport
// data: the table of the file being imported and the answers of the data's last fits.
namespace pnj::web {

struct TLabState {
  // The file the import dialog shows, until its data are read or another is opened.
  std::string fileName;
  std::optional<TDataTable> table;
  // The last fit of each kind of the workspace's data, as the page was answered (null while there is
  // none); new data drop them.
  nlohmann::ordered_json fit;
  nlohmann::ordered_json transportFit;
  // What a fit that converged gives the slopes: the fitted input, and for transport its model.
  std::optional<TDopingInput> fitted;
  // The density fit's calculation, which "計算として保持" keeps.
  std::optional<TCalculation> densityCalculation;
  // The density fit itself and the model it was made in, for the report's part of it.
  std::optional<TFitResult> densityResult;
  TModel densityModel;
  std::optional<std::pair<TDopingInput, TModel>> transportFitted;
  // The transport fit itself and the model it was made in, for the report's part of it.
  std::optional<TTransportFitResult> transportResult;
  TModel transportModel;
  // The transport fit's calculation, which "輸送特性" draws in red and names the reversal of.
  std::optional<TCalculation> transportCalculation;

  // New data drop the fit of the old, as on the desktop, whichever command brought them (an import or a
  // workspace opened: Lab() follows the workspace's notifications).
  void DropFit() {
    fit = nullptr;
    fitted.reset();
    densityCalculation.reset();
    densityResult.reset();
  }
  void DropTransportFit() {
    transportFit = nullptr;
    transportFitted.reset();
    transportCalculation.reset();
    transportResult.reset();
  }
};

TLabState& Lab();

// The data as the lab pages draw them: {"measured": ..., "transport": ..., "fit": ..., "transportFit": ...}.
nlohmann::ordered_json LabDataJson();

}  // namespace pnj::web
