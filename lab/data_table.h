#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lab/text_encoding.h"

// A measured table as text cells, as lab PCs write it: CSV (quoted fields too), semicolons with decimal
// commas, tabs or spaces; '#' starting a comment; UTF-8, UTF-16 or Shift-JIS; an instrument's block of text
// lines, a header row and a units row before the numbers, each optional. Nothing here knows what a column
// means; density_data.h and transport_data.h give the cells their meaning.
namespace pnj {

enum class TDataSeparator { Comma, Semicolon, Tab, Spaces };

struct TDataRow {
  int line = 0;  // 1-based line of the file, for the messages
  std::vector<std::string> cells;
};

struct TDataTable {
  TDataSeparator separator = TDataSeparator::Spaces;
  bool decimalComma = false;  // "2,00e+15" with semicolons, tabs or spaces
  TTextEncoding encoding = TTextEncoding::Utf8;
  std::vector<std::string> header;  // the names row; empty when there is none
  std::vector<std::string> units;   // the units row ("Tp/°C  UH/mV"); empty when there is none
  int headerLine = 0;               // their lines, 0 for none
  int unitsLine = 0;
  int skippedLines = 0;  // text lines before them (an instrument's block), read as nothing
  std::vector<TDataRow> rows;
  int columnCount = 0;  // the widest row (header included)
};

// Files larger than this are refused: a measurement has hundreds of rows, not millions.
inline constexpr std::size_t kMaxDataFileBytes = 4 * 1024 * 1024;

// Decodes the bytes and splits them into rows of cells. The separator is the one under which the most
// lines of the first block of numbers read as numbers (tab before semicolon before comma before spaces
// on a tie); with it the block's commas are decimal commas. Cells are trimmed and unquoted. Text lines
// before the first number line are not data: the one just above it (with as many cells) is the header,
// or the units row when each of its cells gives a unit, with the header above it; the others are skipped.
TDataTable ReadDataTable(std::string_view bytes);

// A cell as a finite double ('.' decimal point, or ',' with a decimal comma; optional exponent), or nothing.
std::optional<double> ParseDataNumber(std::string_view cell, bool decimalComma = false);

}  // namespace pnj
