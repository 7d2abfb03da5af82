#pragma once
// Reads CSV text with libcsv in strict mode, so that the tests check the output against a reader
// other than our own.
#include <csv.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pnj::testing {

using TCsvRecords = std::vector<std::vector<std::string>>;

// The records of a text, each a list of fields. Throws when libcsv finds the text malformed.
inline TCsvRecords ReadCsv(std::string_view text) {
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

}  // namespace pnj::testing
