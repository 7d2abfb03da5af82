#pragma once

#include <string>
#include <vector>

#include "core/message_language.h"
#include "lab/column_units.h"
#include "lab/data_table.h"

// What the reader understood of a file, shown beside its data (the command line's "# data:" line, Python's
// TransportData, the import preview): how it was split, each chosen column's quantity and unit and where
// the unit came from, and the points it left out for an empty cell.
namespace pnj {

struct TDataError;

struct TColumnReading {
  int column = 0;        // 0-based
  std::string quantity;  // "T", "rho", "U_H", "n", ...
  TColumnUnit unit = TColumnUnit::None;
  TUnitSource source = TUnitSource::Default;
};

// "line 8: R_H empty, point skipped": the point is not used for that quantity.
struct TSkippedCell {
  int line = 0;
  std::string quantity;
};

struct TDataReading {
  TTextEncoding encoding = TTextEncoding::Utf8;
  TDataSeparator separator = TDataSeparator::Spaces;
  bool decimalComma = false;
  int skippedLines = 0;
  int headerLine = 0;
  int unitsLine = 0;
  std::vector<TColumnReading> columns;
  std::vector<TSkippedCell> skipped;
};

TDataReading ReadingOf(const TDataTable& table);

// The unit of a column of the dimension: the user's choice, else the file's heading (the units row first),
// else the program's. False with the error (naming the heading's line and the column) when the unit the
// file or the user gives is not of the dimension, or the heading's "name/unit" names an unknown one.
bool ResolveColumnUnit(const TDataTable& table, int column, TUnitDimension dimension, const char* quantity,
                       const TUnitChoices& choices, TColumnReading& reading, TDataError& error);

// The unit of an uncertainty column: its quantity's (of) unless its own heading names one, and then told
// as coming from where the quantity's came from.
bool ResolveUncertaintyUnit(const TDataTable& table, int column, TUnitDimension dimension,
                            const char* quantity, const TUnitChoices& choices, const TColumnReading& of,
                            TColumnReading& reading, TDataError& error);

// The file's heading for a column, units row over header: "Tp/°C" gives the unit °C.
THeading ColumnHeading(const TDataTable& table, int column);

// The skipped point as a sentence: "8 行: R_H が空欄のため、この点を除きました" and
// "line 8: R_H empty, point skipped".
std::string SkippedCellMessage(const TSkippedCell& skipped, TLanguage language = MessageLanguage());

// What was understood beyond the plain case (no text lines, '.' decimals, UTF-8, the program's units): for
// the command line's "# data:" line "; units: T degC (file), U_H mV (file); 20 text lines skipped", for the
// window "単位: T °C (ファイル), U_H mV (ファイル); 先頭の 20 行を読み飛ばしました"; empty for the plain
// case. Units set by --celsius are told by the line already.
std::string ReadingSummary(const TDataReading& reading, TLanguage language = MessageLanguage());

}  // namespace pnj
