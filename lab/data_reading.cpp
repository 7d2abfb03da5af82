#include "lab/data_reading.h"

#include "lab/measured_data.h"

namespace pnj {

TDataReading ReadingOf(const TDataTable& table) {
  TDataReading reading;
  reading.encoding = table.encoding;
  reading.separator = table.separator;
  reading.decimalComma = table.decimalComma;
  reading.skippedLines = table.skippedLines;
  reading.headerLine = table.headerLine;
  reading.unitsLine = table.unitsLine;
  return reading;
}

namespace {

// The heading of a column and the line whose cell gave its unit (the units row over the header).
THeading HeadingAt(const TDataTable& table, int column, int& line) {
  const auto at = [&](const std::vector<std::string>& row) -> THeading {
    if (column < 0 || column >= static_cast<int>(row.size())) return {};
    return ParseHeading(row[static_cast<std::size_t>(column)]);
  };
  THeading heading = at(table.header);
  line = table.headerLine;
  const THeading units = at(table.units);
  if (units.unit || !units.unknownUnit.empty()) {
    heading.unit = units.unit;
    heading.unknownUnit = units.unknownUnit;
    line = table.unitsLine;
  }
  if (heading.name.empty()) heading.name = units.name;
  return heading;
}

}  // namespace

THeading ColumnHeading(const TDataTable& table, int column) {
  int line = 0;
  return HeadingAt(table, column, line);
}

bool ResolveColumnUnit(const TDataTable& table, int column, TUnitDimension dimension, const char* quantity,
                       const TUnitChoices& choices, TColumnReading& reading, TDataError& error) {
  reading = {column, quantity, ProgramUnit(dimension), TUnitSource::Default};
  int line = 0;
  const THeading heading = HeadingAt(table, column, line);
  for (const TUnitChoice& choice : choices) {
    if (choice.column != column) continue;
    if (UnitDimension(choice.unit) != dimension) {
      error = {TDataProblem::UnitMismatch, 0, column + 1, UnitKey(choice.unit), quantity};
      return false;
    }
    reading.unit = choice.unit;
    // A choice of what the file says anyway is the file's.
    reading.source = heading.unit == choice.unit ? TUnitSource::File : TUnitSource::Chosen;
    return true;
  }
  if (!heading.unknownUnit.empty()) {
    error = {TDataProblem::UnitUnknown, line, column + 1, heading.unknownUnit, quantity};
    return false;
  }
  if (!heading.unit) return true;
  if (UnitDimension(*heading.unit) != dimension) {
    error = {TDataProblem::UnitMismatch, line, column + 1, UnitKey(*heading.unit), quantity};
    return false;
  }
  reading.unit = *heading.unit;
  reading.source = TUnitSource::File;
  return true;
}

bool ResolveUncertaintyUnit(const TDataTable& table, int column, TUnitDimension dimension,
                            const char* quantity, const TUnitChoices& choices, const TColumnReading& of,
                            TColumnReading& reading, TDataError& error) {
  TUnitChoices own = choices;
  const THeading heading = ColumnHeading(table, column);
  if (!heading.unit && heading.unknownUnit.empty()) own.push_back({column, of.unit});
  if (!ResolveColumnUnit(table, column, dimension, quantity, own, reading, error)) return false;
  if (reading.source == TUnitSource::Chosen && of.source != TUnitSource::Chosen) reading.source = of.source;
  return true;
}

namespace {

std::string Summary(const TDataReading& reading, bool japanese) {
  std::string units;
  for (const TColumnReading& c : reading.columns) {
    if (c.source != TUnitSource::File && c.source != TUnitSource::Chosen) continue;
    const char* from =
        c.source == TUnitSource::File ? (japanese ? "ファイル" : "file") : (japanese ? "指定" : "chosen");
    units += (units.empty() ? "" : ", ") + c.quantity + " " +
             (japanese ? UnitLabel(c.unit) : UnitKey(c.unit)) + " (" + from + ")";
  }
  std::string text;
  if (!units.empty()) text += (japanese ? "; 単位: " : "; units: ") + units;
  if (reading.skippedLines > 0) {
    const std::string count = std::to_string(reading.skippedLines);
    text += japanese ? "; データ前の文字の行 " + count + " 行を読み飛ばしました"
                     : "; " + count + (reading.skippedLines == 1 ? " text line" : " text lines") +
                           " before the data skipped";
  }
  if (reading.decimalComma) text += japanese ? "; 小数点はコンマ" : "; decimal commas";
  if (reading.encoding != TTextEncoding::Utf8) text += std::string("; ") + TextEncodingName(reading.encoding);
  return text;
}

}  // namespace

namespace {

std::string JapaneseSkippedCellMessage(const TSkippedCell& skipped) {
  return std::to_string(skipped.line) + " 行: " + skipped.quantity + " が空欄のため、この点を除きました";
}

std::string EnglishSkippedCellMessage(const TSkippedCell& skipped) {
  return "line " + std::to_string(skipped.line) + ": " + skipped.quantity + " empty, point skipped";
}

}  // namespace

std::string SkippedCellMessage(const TSkippedCell& skipped, TLanguage language) {
  return language == TLanguage::English ? EnglishSkippedCellMessage(skipped)
                                        : JapaneseSkippedCellMessage(skipped);
}

namespace {

std::string JapaneseReadingSummary(const TDataReading& reading) {
  return Summary(reading, true);
}

std::string EnglishReadingSummary(const TDataReading& reading) {
  return Summary(reading, false);
}

}  // namespace

std::string ReadingSummary(const TDataReading& reading, TLanguage language) {
  return language == TLanguage::English ? EnglishReadingSummary(reading) : JapaneseReadingSummary(reading);
}

}  // namespace pnj
