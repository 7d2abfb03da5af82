#include "lab/transport_columns.h"

namespace pnj {

std::string ParseTransportColumns(std::string_view value, TTransportColumns& columns, TLanguage l) {
  columns = {};
  int* lastUncertainty = nullptr;  // the uncertainty column of the quantity just read
  int column = 1;
  std::size_t start = 0;
  for (;; ++column) {
    const std::size_t end = value.find(',', start);
    const std::string item(value.substr(start, end == std::string_view::npos ? end : end - start));
    const auto resistive = [&](TResistiveColumn kind) {
      if (columns.resistiveKind != TResistiveColumn::None) return false;
      columns.resistiveKind = kind;
      columns.resistive = column;
      lastUncertainty = &columns.resistiveUncertainty;
      return true;
    };
    const auto hall = [&](THallColumn kind) {
      if (columns.hallKind != THallColumn::None) return false;
      columns.hallKind = kind;
      columns.hall = column;
      lastUncertainty = &columns.hallUncertainty;
      return true;
    };
    bool ok = true;
    if (item == "rho") {
      ok = resistive(TResistiveColumn::Resistivity);
    } else if (item == "sigma") {
      ok = resistive(TResistiveColumn::Conductivity);
    } else if (item == "v") {
      ok = resistive(TResistiveColumn::SampleVoltage);
    } else if (item == "rh") {
      ok = hall(THallColumn::HallCoefficient);
    } else if (item == "vh") {
      ok = hall(THallColumn::HallVoltage);
    } else if (item == "u") {
      if (!lastUncertainty)
        return InLanguage(l, "--column: 'u' はその不確かさの量の後に置いてください",
                          "--column: 'u' must follow the quantity it belongs to");
      *lastUncertainty = column;
      lastUncertainty = nullptr;
    } else if (item != "-") {
      return InLanguage(l, "不明な列 '" + item + "' です（rho、sigma、v、rh、vh、u または -）",
                        "unknown column '" + item + "' (rho, sigma, v, rh, vh, u or -)");
    } else {
      lastUncertainty = nullptr;
    }
    if (!ok)
      return InLanguage(l, "--column に抵抗の列（rho、sigma、v）かホールの列（rh、vh）が二つ以上あります",
                        "--column names more than one resistive (rho, sigma, v) or Hall (rh, vh) column");
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return {};
}

const char* ResistiveColumnKey(TResistiveColumn kind) {
  switch (kind) {
    case TResistiveColumn::None:
      return "";
    case TResistiveColumn::Resistivity:
      return "rho";
    case TResistiveColumn::Conductivity:
      return "sigma";
    case TResistiveColumn::SampleVoltage:
      return "v";
  }
  return "";
}

const char* HallColumnKey(THallColumn kind) {
  switch (kind) {
    case THallColumn::None:
      return "";
    case THallColumn::HallCoefficient:
      return "rh";
    case THallColumn::HallVoltage:
      return "vh";
  }
  return "";
}

}  // namespace pnj
