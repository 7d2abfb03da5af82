#pragma once
// Reads CSV text with libcsv in strict mode, so that the tests check the output against a reader
// other than our own.
#include <csv.h>
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/calculation.h"

namespace pnj::testing {

using TCsvRecords = std::vector<std::vector<std::string>>;

// The text after its leading "#" lines (a caption naming the inputs and the model), as a reader told
// that "#" starts a comment sees it; a "#" line further down stays and breaks the table.
inline std::string_view WithoutCaption(std::string_view text) {
  while (text.starts_with('#')) {
    const std::size_t end = text.find('\n');
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return text;
}

// The records of a text after its caption lines, each a list of fields. Throws when libcsv finds the
// text malformed.
inline TCsvRecords ReadCsv(std::string_view text) {
  text = WithoutCaption(text);
  struct TState {
    TCsvRecords records;
    std::vector<std::string> record;
  } state;
  const auto field = [](void* bytes, std::size_t size, void* data) {
    static_cast<TState*>(data)->record.emplace_back(static_cast<const char*>(bytes), size);
  };
  const auto recordEnd = [](int, void* data) {
    auto* s = static_cast<TState*>(data);
    s->records.push_back(std::move(s->record));
    s->record.clear();
  };
  csv_parser parser;
  if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0) throw std::runtime_error("csv_init failed");
  const bool parsed = csv_parse(&parser, text.data(), text.size(), field, recordEnd, &state) == text.size() &&
                      csv_fini(&parser, field, recordEnd, &state) == 0;
  const std::string error = csv_strerror(csv_error(&parser));
  csv_free(&parser);
  if (!parsed) throw std::runtime_error("libcsv: " + error);
  return state.records;
}

// A whole text as a double the way a program reading the output would take it; anything left over
// fails the test.
inline double ReadDouble(const std::string& text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  EXPECT_TRUE(error == std::errc() && end == text.data() + text.size()) << "'" << text << "'";
  return value;
}

// Same bits (so -0 is not 0); any NaN matches any NaN.
inline ::testing::AssertionResult SameDouble(double expected, double actual) {
  if (std::isnan(expected) ? std::isnan(actual)
                           : std::bit_cast<std::uint64_t>(expected) == std::bit_cast<std::uint64_t>(actual)) {
    return ::testing::AssertionSuccess();
  }
  char expectedText[32];
  char actualText[32];
  *std::to_chars(expectedText, expectedText + 31, expected).ptr = '\0';
  *std::to_chars(actualText, actualText + 31, actual).ptr = '\0';
  return ::testing::AssertionFailure() << "expected " << expectedText << ", read " << actualText;
}

inline const std::vector<std::string> kCsvHeaderFields = {
    "T_K",           "inv_T_1000_per_K", "Ef_eV", "n_cm-3", "p_cm-3",
    "Nd1_plus_cm-3", "Na1_minus_cm-3",   "Ec_eV", "Ev_eV",  "Ei_eV",
    "Eg_eV"};

// libcsv reads the header and one record per row of the calculation, every field the row's double.
inline void ExpectCsvReadsBack(const std::string& text, const TCalculation& calculation) {
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.back(), '\n');
  EXPECT_EQ(text.find('\r'), std::string::npos);
  const TCsvRecords records = ReadCsv(text);
  ASSERT_EQ(records.size(), calculation.rows.size() + 1);
  EXPECT_EQ(records[0], kCsvHeaderFields);
  for (std::size_t i = 0; i < calculation.rows.size(); ++i) {
    const TResultRow& row = calculation.rows[i];
    const double expected[] = {row.temperature,
                               row.x,
                               row.fermiLevel,
                               row.electrons,
                               row.holes,
                               row.ionisedDonors,
                               row.ionisedAcceptors,
                               row.conductionEdge,
                               row.valenceEdge,
                               row.intrinsicLevel,
                               row.conductionEdge - row.valenceEdge};
    ASSERT_EQ(records[i + 1].size(), std::size(expected)) << "row " << i + 1;
    for (std::size_t k = 0; k < std::size(expected); ++k) {
      EXPECT_TRUE(SameDouble(expected[k], ReadDouble(records[i + 1][k])))
          << "row " << i + 1 << " " << kCsvHeaderFields[k] << ": '" << records[i + 1][k] << "'";
    }
  }
}

}  // namespace pnj::testing
