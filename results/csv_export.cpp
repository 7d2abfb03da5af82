#include "results/csv_export.h"

#include <charconv>

namespace pnj {

namespace {

void AppendNumber(std::string& text, double value) {
  // The longest shortest form of a double ("-2.2250738585072014e-308") is 24 characters.
  char buffer[32];
  const std::to_chars_result written = std::to_chars(buffer, buffer + sizeof buffer, value);
  text.append(buffer, written.ptr);
}

}  // namespace

std::string CalculationCsv(const TCalculation& calculation) {
  std::string text = kCsvHeader;
  text += '\n';
  for (const TResultRow& row : calculation.rows) {
    const double fields[] = {row.temperature,     row.x,     row.fermiLevel,
                             row.electrons,       row.holes, row.ionisedDonors,
                             row.ionisedAcceptors};
    bool first = true;
    for (const double value : fields) {
      if (!first) text += ',';
      first = false;
      AppendNumber(text, value);
    }
    text += '\n';
  }
  return text;
}

}  // namespace pnj
