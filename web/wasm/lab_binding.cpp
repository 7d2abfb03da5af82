// The page's lab commands on measured files: the table of a file for the column dialog with the reader's
// guess, the dialog's preview of a choice, and the import that makes the data the workspace's; each
// answer a JSON text, every message in both languages.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/lab_commands.h"
#include "lab/column_guess.h"
#include "lab/column_units.h"
#include "web/wasm/lab_state.h"
#include "web/wasm/window_state.h"

using namespace pnj;
using namespace pnj::web;
using TJsonOut = nlohmann::ordered_json;

namespace pnj::web {

TLabState& Lab() {
  static TLabState& lab = []() -> TLabState& {
    static TLabState state;
    // Data that a workspace file brings replace the old ones and drop their fits.
    Workspace().Subscribe([](TWorkspaceChange change) {
      if (change == TWorkspaceChange::Measured) state.DropFit();
      if (change == TWorkspaceChange::Transport) state.DropTransportFit();
    });
    return state;
  }();
  return lab;
}

namespace {

// The preview shows enough rows to recognise the table, not the whole file (as the desktop's dialog).
constexpr int kPreviewRows = 8;

TJsonOut BothLanguages(const std::string& japanese, const std::string& english) {
  return {{"ja", japanese}, {"en", english}};
}

// How the dialog names a column: "2: Hallspannung (UH/mV)", or its number alone.
std::string ColumnName(const TDataTable& table, int column) {
  const auto cell = [column](const std::vector<std::string>& row) {
    return column < static_cast<int>(row.size()) ? row[static_cast<std::size_t>(column)] : std::string();
  };
  std::string name = cell(table.header);
  if (table.unitsLine != table.headerLine && !cell(table.units).empty())
    name = name.empty() ? cell(table.units) : name + " (" + cell(table.units) + ")";
  const std::string number = std::to_string(column + 1);
  return name.empty() ? number : number + ": " + name;
}

// What the column dialog chose: one density (T, the quantity, its uncertainty) or transport.
struct TImportChoice {
  bool valid = true;  // false while r_H or a sample field is not a number
  bool transport = false;
  TDataColumns columns;
  TMeasuredQuantity quantity = TMeasuredQuantity::Electrons;
  double hallFactor = 1;
  TUnitChoices units;
  TTransportColumns transportColumns;
  TTransportReadOptions transportRead;
};

int Int(const nlohmann::json& json, const char* key, int fallback) {
  const auto found = json.find(key);
  return found != json.end() && found->is_number_integer() ? found->get<int>() : fallback;
}

TColumnUnit Unit(const nlohmann::json& json, const char* key) {
  return static_cast<TColumnUnit>(Int(json, key, 0));
}

// The page's choice, as the desktop's dialog builds it from its boxes.
TImportChoice ReadChoice(const nlohmann::json& json) {
  TImportChoice choice;
  choice.transport = json.value("transport", false);
  const int temperature = Int(json, "temperature", 0);
  if (choice.transport) {
    TTransportColumns& columns = choice.transportColumns;
    columns.temperature = temperature;
    columns.resistive = Int(json, "resistive", -1);
    if (columns.resistive >= 0) {
      columns.resistiveKind = static_cast<TResistiveColumn>(Int(json, "resistiveKind", 0) + 1);
      columns.resistiveUncertainty = Int(json, "resistiveUncertainty", -1);
    }
    columns.hall = Int(json, "hall", -1);
    if (columns.hall >= 0) {
      columns.hallKind = static_cast<THallColumn>(Int(json, "hallKind", 0) + 1);
      columns.hallUncertainty = Int(json, "hallUncertainty", -1);
    }
    TTransportReadOptions& read = choice.transportRead;
    read.unit = Int(json, "transportCelsius", 0) == 1 ? TTemperatureUnit::Celsius : TTemperatureUnit::Kelvin;
    read.units.push_back(
        {temperature, read.unit == TTemperatureUnit::Celsius ? TColumnUnit::Celsius : TColumnUnit::Kelvin});
    if (columns.resistive >= 0) read.units.push_back({columns.resistive, Unit(json, "resistiveUnit")});
    if (columns.hall >= 0) read.units.push_back({columns.hall, Unit(json, "hallUnit")});
    double* fields[5] = {&read.geometry.thickness, &read.geometry.width, &read.geometry.length,
                         &read.geometry.current, &read.geometry.field};
    const nlohmann::json geometry = json.value("geometry", nlohmann::json::array());
    for (std::size_t k = 0; k < 5 && k < geometry.size(); ++k) {
      std::string text = geometry[k].is_string() ? geometry[k].get<std::string>() : std::string();
      text.erase(0, text.find_first_not_of(" \t"));
      text.erase(text.find_last_not_of(" \t") + 1);
      if (text.empty()) continue;
      const std::optional<double> value = ParseDataNumber(text);
      if (!value)
        choice.valid = false;
      else
        *fields[k] = *value;
    }
    return choice;
  }
  choice.columns = {temperature, Int(json, "quantity", 1), Int(json, "uncertainty", -1)};
  choice.quantity = static_cast<TMeasuredQuantity>(Int(json, "kind", 0));
  choice.units = {{temperature, Int(json, "celsius", 0) == 1 ? TColumnUnit::Celsius : TColumnUnit::Kelvin},
                  {choice.columns.quantity, Unit(json, "quantityUnit")}};
  if (choice.quantity == TMeasuredQuantity::HallCoefficient) {
    const std::optional<double> factor = ParseDataNumber(json.value("hallFactor", std::string()));
    if (!factor || !(*factor > 0))
      choice.valid = false;
    else
      choice.hallFactor = *factor;
  }
  return choice;
}

struct TChoiceRead {
  TDataError error;
  TDataReading reading;
  std::optional<TMeasuredData> measured;
  std::optional<TTransportData> transport;
};

TChoiceRead Read(const TDataTable& table, const TImportChoice& choice) {
  TChoiceRead read;
  if (choice.transport) {
    TTransportDataResult result = ConvertTransportData(table, choice.transportColumns, choice.transportRead);
    read.error = result.error;
    read.reading = std::move(result.reading);
    read.transport = std::move(result.data);
  } else {
    TMeasuredDataResult result =
        ConvertMeasuredData(table, choice.columns, choice.quantity, choice.hallFactor, choice.units);
    read.error = result.error;
    read.reading = std::move(result.reading);
    read.measured = std::move(result.data);
  }
  return read;
}

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

// How the preview's row is read: "T = 299.45 K, R_H = 7276 cm³/C", the point an empty cell leaves out, or
// the reader's message, as the desktop's dialog words it.
std::string RowReading(const TDataTable& table, const TDataRow& row, const TImportChoice& choice,
                       TLanguage language) {
  // The row alone, three times over so that it makes a table the reader takes; the headings stay.
  TDataTable one = table;
  one.rows = {row, row, row};
  const TChoiceRead read = Read(one, choice);
  if (read.error.problem != TDataProblem::None && read.error.problem != TDataProblem::TooFewPoints)
    return DataErrorMessage(read.error, language);
  std::vector<std::string> parts;
  if (!read.reading.skipped.empty())
    parts.push_back(SkippedCellMessage(read.reading.skipped.front(), language));
  if (read.transport && !read.transport->points.empty()) {
    const TTransportPoint& p = read.transport->points.front();
    parts.push_back("T = " + Number(p.temperature) + " K");
    if (p.hasResistivity) parts.push_back("ρ = " + Number(p.resistivity) + " Ω cm");
    if (p.hasHall) parts.push_back("R_H = " + Number(p.hallCoefficient) + " cm³/C");
  }
  if (read.measured && !read.measured->points.empty()) {
    const TMeasuredPoint& p = read.measured->points.front();
    parts.push_back("T = " + Number(p.temperature) + " K");
    parts.push_back(std::string(choice.quantity == TMeasuredQuantity::Holes ? "p" : "n") + " = " +
                    Number(p.density) + " cm⁻³");
  }
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
  return text;
}

// What "OK" says when the choice cannot be read: the boxes that are not numbers, or the reader's message.
TJsonOut Refusal(const TImportChoice& choice, const TChoiceRead* read) {
  if (!choice.valid) {
    return choice.transport ? BothLanguages("試料の寸法・電流・磁場は数値にしてください",
                                            "The sample's dimensions, current and field must be numbers")
                            : BothLanguages("ホール因子は正の数にしてください",
                                            "The Hall factor must be a positive number");
  }
  if (read->error.problem == TDataProblem::None) return nullptr;
  return BothLanguages(DataErrorMessage(read->error, TLanguage::Japanese),
                       DataErrorMessage(read->error, TLanguage::English));
}

const char* Answer(const TJsonOut& json) {
  return Finish(json.dump());
}

}  // namespace

nlohmann::ordered_json LabDataJson() {
  const TLabState& lab = Lab();
  TJsonOut out = {{"measured", nullptr}, {"transport", nullptr}};
  if (Workspace().Measured()) {
    const TMeasuredData& data = *Workspace().Measured();
    TJsonOut points = TJsonOut::array();
    for (const TMeasuredPoint& p : data.points)
      points.push_back({p.line, p.temperature, p.density, p.uncertainty});
    out["measured"] = {{"file", data.source},
                       {"quantity", MeasuredQuantityKey(data.quantity)},
                       {"holes", data.carrier == TMeasuredCarrier::Holes},
                       {"hallFactor", data.hallFactor},
                       {"points", points}};
  }
  if (Workspace().Transport()) {
    const TTransportData& data = *Workspace().Transport();
    TJsonOut points = TJsonOut::array();
    for (const TTransportPoint& p : data.points) {
      TJsonOut point = {{"line", p.line}, {"T", p.temperature}};
      if (p.hasResistivity) point["rho"] = {p.resistivity, p.resistivityUncertainty};
      if (p.hasHall) point["rh"] = {p.hallCoefficient, p.hallUncertainty};
      points.push_back(point);
    }
    int rho = 0, hall = 0;
    for (const TTransportPoint& p : data.points) rho += p.hasResistivity, hall += p.hasHall;
    out["transport"] = {{"file", data.source},
                        {"points", points},
                        {"caption", BothLanguages(data.source + ": ρ " + std::to_string(rho) + " 点、R_H " +
                                                      std::to_string(hall) + " 点",
                                                  data.source + ": " + std::to_string(rho) + " ρ and " +
                                                      std::to_string(hall) + " R_H values")}};
  }
  out["fit"] = lab.fit;
  out["transportFit"] = lab.transportFit;
  return out;
}

}  // namespace pnj::web

extern "C" {

// "測定データを開く…": the file's bytes split into the table the column dialog shows, with the reader's
// guess of what its columns are, each column's unit as its heading gives it, and the units of each
// dimension the dialog offers; or the message of a file too large to read.
EMSCRIPTEN_KEEPALIVE const char* pnj_lab_table(const char* fileName, const char* bytes, int size) {
  return Guarded([&]() -> const char* {
    TLabState& lab = Lab();
    if (static_cast<std::size_t>(size) > kMaxDataFileBytes) {
      TDataError error;
      error.problem = TDataProblem::FileTooLarge;
      return Answer({{"error", BothLanguages(DataErrorMessage(error, TLanguage::Japanese),
                                             DataErrorMessage(error, TLanguage::English))}});
    }
    lab.fileName = fileName;
    lab.table = ReadDataTable(std::string_view(bytes, static_cast<std::size_t>(size)));
    const TDataTable& table = *lab.table;
    const TColumnGuess guess = GuessColumns(table);
    TJsonOut names = TJsonOut::array(), rows = TJsonOut::array(), units = TJsonOut::array();
    for (int c = 0; c < table.columnCount; ++c) names.push_back(ColumnName(table, c));
    for (std::size_t r = 0; r < table.rows.size() && r < kPreviewRows; ++r)
      rows.push_back({{"line", table.rows[r].line}, {"cells", table.rows[r].cells}});
    for (const TColumnUnit unit : guess.units) units.push_back(static_cast<int>(unit));
    // Each dimension's units in the order the dialog lists them, labelled as it shows them.
    TJsonOut dimensions = TJsonOut::object();
    for (int k = static_cast<int>(TColumnUnit::Kelvin); k <= static_cast<int>(TColumnUnit::PerCubicMetre);
         ++k) {
      const auto unit = static_cast<TColumnUnit>(k);
      const std::string dimension = std::to_string(static_cast<int>(UnitDimension(unit)));
      dimensions[dimension].push_back(
          {{"unit", k}, {"label", UnitLabel(unit)}, {"program", unit == ProgramUnit(UnitDimension(unit))}});
    }
    const TTransportColumns& t = guess.transportColumns;
    return Answer({{"file", lab.fileName},
                   {"columns", names},
                   {"rows", rows},
                   {"header", table.header},
                   {"guess",
                    {{"temperature", guess.columns.temperature},
                     {"quantity", guess.columns.quantity},
                     {"uncertainty", guess.columns.uncertainty},
                     {"kind", static_cast<int>(guess.quantity)},
                     {"transport", guess.transport},
                     {"resistive", t.resistive},
                     {"resistiveKind",
                      t.resistiveKind == TResistiveColumn::None ? 0 : static_cast<int>(t.resistiveKind) - 1},
                     {"resistiveUncertainty", t.resistiveUncertainty},
                     {"hall", t.hall},
                     {"hallKind", t.hallKind == THallColumn::None ? 0 : static_cast<int>(t.hallKind) - 1},
                     {"hallUncertainty", t.hallUncertainty},
                     {"units", units}}},
                   {"units", dimensions}});
  });
}

// The dialog's preview of a choice: how each shown row is read, what the whole table gives ("57 点を読み
// ます" and what the reader understood), or why it is refused.
EMSCRIPTEN_KEEPALIVE const char* pnj_lab_preview(const char* choiceText) {
  return Guarded([&]() -> const char* {
    const TLabState& lab = Lab();
    if (!lab.table) return Answer(TJsonOut::object());
    const TDataTable& table = *lab.table;
    const TImportChoice choice = ReadChoice(nlohmann::json::parse(choiceText));
    TJsonOut rows = TJsonOut::array();
    TJsonOut reading = nullptr, refusal = nullptr;
    if (choice.valid) {
      for (std::size_t r = 0; r < table.rows.size() && r < kPreviewRows; ++r)
        rows.push_back(BothLanguages(RowReading(table, table.rows[r], choice, TLanguage::Japanese),
                                     RowReading(table, table.rows[r], choice, TLanguage::English)));
      const TChoiceRead read = Read(table, choice);
      refusal = Refusal(choice, &read);
      if (refusal.is_null()) {
        const std::size_t points =
            read.measured ? read.measured->points.size() : read.transport->points.size();
        reading = BothLanguages(
            std::to_string(points) + " 点を読みます" + ReadingSummary(read.reading, TLanguage::Japanese),
            std::to_string(points) + " points are read" + ReadingSummary(read.reading, TLanguage::English));
      } else {
        reading = refusal;
      }
    } else {
      refusal = Refusal(choice, nullptr);
    }
    return Answer({{"rows", rows}, {"reading", reading}, {"refusal", refusal}});
  });
}

// The dialog's "OK": the table read with the choice becomes the workspace's densities or transport data
// (new data drop the old fit), and the answer is what the lab pages draw; or the refusal, changing nothing.
EMSCRIPTEN_KEEPALIVE const char* pnj_lab_import(const char* choiceText) {
  return Guarded([&]() -> const char* {
    TLabState& lab = Lab();
    if (!lab.table) return Answer(TJsonOut::object());
    const TImportChoice choice = ReadChoice(nlohmann::json::parse(choiceText));
    if (!choice.valid) return Answer({{"refusal", Refusal(choice, nullptr)}});
    // The app layer's import: new data drop the old fit (Lab() follows the workspace's notifications).
    const TRunReport report =
        choice.transport ? ImportTransportTableCommand(Workspace(), *lab.table, lab.fileName,
                                                       choice.transportColumns, choice.transportRead)
                         : ImportMeasuredTableCommand(Workspace(), *lab.table, lab.fileName, choice.columns,
                                                      choice.quantity, choice.hallFactor, choice.units);
    if (report.dataError && report.dataError->problem != TDataProblem::None) {
      TChoiceRead read;
      read.error = *report.dataError;
      return Answer({{"refusal", Refusal(choice, &read)}});
    }
    if (choice.transport)
      lab.DropTransportFit();
    else
      lab.DropFit();
    lab.table.reset();
    return Answer({{"lab", LabDataJson()}});
  });
}

// The lab pages' data and fits as they are, for a page that starts afresh or a workspace opened.
EMSCRIPTEN_KEEPALIVE const char* pnj_lab_data() {
  return Guarded([&]() -> const char* { return Answer({{"lab", LabDataJson()}}); });
}

}  // extern "C"
