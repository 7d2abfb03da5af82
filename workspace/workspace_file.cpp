#include "workspace/workspace_file.h"

#include <cmath>

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "core/input_fields.h"
#include "results/safe_file.h"
#include "workspace/json_fields.h"
#include "workspace/lab_data_json.h"
#include "workspace/model_json.h"

namespace pnj {
namespace {

// Builds the document as nlohmann's own parser does, and keeps where the text stopped being JSON: the
// count of characters read when the parser gave up, a number too large for a double included.
class TDocumentBuilder : public nlohmann::detail::json_sax_dom_parser<TJson> {
 public:
  explicit TDocumentBuilder(TJson& document) : json_sax_dom_parser(document, false) {}

  template <class TException>
  bool parse_error(std::size_t charactersRead, const std::string&, const TException&) {
    failed = true;
    position = charactersRead;
    return false;
  }

  bool failed = false;
  std::size_t position = 0;
};

// Where the text opens its (most + 1)th nested array or object, outside strings; npos when it never does.
// Looked for before parsing, so that nothing recursive (copying or freeing a document) ever meets a deep
// one. A text that is no JSON may be miscounted here; the parse of what comes before says so.
std::size_t TooDeepAt(std::string_view text, int most) {
  int depth = 0;
  bool inString = false;
  for (std::size_t k = 0; k < text.size(); ++k) {
    const char c = text[k];
    if (inString) {
      if (c == '\\') {
        ++k;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > most) return k;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::string_view::npos;
}

TJson EntryJson(const TWorkspaceEntry& entry) {
  TJson inputs = TJson::object();
  for (std::size_t k = 0; k < kInputFields.size(); ++k) inputs[kInputFields[k].jsonKey] = entry.texts[k];
  TJson json = {{"inputs", std::move(inputs)}, {"model", ModelJson(entry.model)}};
  if (entry.colour) json["colour"] = *entry.colour;
  if (entry.fitted) json["fitted"] = true;
  return json;
}

// A decimal symbol the number texts can use: one printable ASCII character that is not a digit.
bool IsDecimalSymbol(const std::string& text) {
  return text.size() == 1 && text[0] > ' ' && text[0] < 0x7F && !(text[0] >= '0' && text[0] <= '9');
}

// One calculation of the document (entry counts from 1); false with the error set when it is wrong.
bool ReadEntry(const TJson& value, int entry, char decimalSymbol, TWorkspaceEntry& read, TError& error) {
  if (!value.is_object()) {
    error.code = TErrorCode::WorkspaceFieldType;
    error.entry = entry;
    error.text = "object";
    return false;
  }
  TFieldReader fields(value, {}, entry, error);
  const TJson* inputs = fields.Object("inputs");
  if (inputs == nullptr) return false;
  TFieldReader inputFields(*inputs, "inputs.", entry, error);
  for (std::size_t k = 0; k < kInputFields.size(); ++k)
    inputFields.Text(kInputFields[k].jsonKey, read.texts[k]);
  if (inputFields.Failed()) return false;
  const TJson* model = fields.Object("model");
  if (model == nullptr) return false;
  if (!ReadModelJson(*model, entry, read.model, error)) return false;
  if (const auto colour = value.find("colour"); colour != value.end()) {
    if (!colour->is_number_integer()) {
      fields.Fail(TErrorCode::WorkspaceFieldType, "colour", "integer");
      return false;
    }
    if (colour->is_number_unsigned() ? colour->get<std::uint64_t>() > kMostWorkspaceColour
                                     : colour->get<std::int64_t>() < 0) {
      fields.Fail(TErrorCode::WorkspaceFieldValue, "colour", colour->dump());
      return false;
    }
    read.colour = colour->get<int>();
  }
  if (const auto fitted = value.find("fitted"); fitted != value.end()) {
    if (!fitted->is_boolean()) {
      fields.Fail(TErrorCode::WorkspaceFieldType, "fitted", "boolean");
      return false;
    }
    read.fitted = fitted->get<bool>();
  }

  const TParsedInput parsed = ParseDopingInput(read.texts, decimalSymbol);
  if (parsed.error) {
    error.code = TErrorCode::WorkspaceInvalidInput;
    error.entry = entry;
    error.input = parsed.error->input;
    error.text = Quoted(read.texts[static_cast<std::size_t>(parsed.error->input - 1)]);
    return false;
  }
  if (const TModelProblem problem = CheckModel(read.model); problem != TModelProblem::None) {
    error.code = TErrorCode::WorkspaceInvalidModel;
    error.entry = entry;
    error.number = static_cast<long long>(problem);
    return false;
  }
  return true;
}

// The document's own fields; false with the error set when it is no workspace this program reads.
bool ReadHeader(const TJson& document, char& decimalSymbol, TError& error) {
  const auto format = document.is_object() ? document.find("format") : document.end();
  if (!document.is_object() || format == document.end() || !format->is_string() ||
      format->get_ref<const std::string&>() != kWorkspaceFormat) {
    error.code = TErrorCode::WorkspaceNotAWorkspace;
    if (document.is_object() && format != document.end()) {
      error.text =
          Quoted(format->is_string() ? format->get<std::string>()
                                     : format->dump(-1, ' ', false, TJson::error_handler_t::replace));
    }
    return false;
  }
  TFieldReader fields(document, {}, 0, error);
  const auto version = document.find("version");
  if (version == document.end()) {
    fields.Fail(TErrorCode::WorkspaceFieldMissing, "version");
    return false;
  }
  if (!version->is_number_integer()) {
    fields.Fail(TErrorCode::WorkspaceFieldType, "version", "integer");
    return false;
  }
  // Non-negative integers are held unsigned: 2^64 - 1 is a newer version too, not a negative one.
  if (version->is_number_unsigned()
          ? version->get<std::uint64_t>() > static_cast<std::uint64_t>(kWorkspaceVersion)
          : version->get<std::int64_t>() > kWorkspaceVersion) {
    error.code = TErrorCode::WorkspaceNewerVersion;
    error.text = version->dump();
    error.number = kWorkspaceVersion;
    return false;
  }
  if (version->get<std::int64_t>() < 1) {
    fields.Fail(TErrorCode::WorkspaceFieldValue, "version", version->dump());
    return false;
  }
  std::string symbol;
  fields.Text("decimal_symbol", symbol);
  if (fields.Failed()) return false;
  if (!IsDecimalSymbol(symbol)) {
    fields.Fail(TErrorCode::WorkspaceFieldValue, "decimal_symbol", Quoted(symbol));
    return false;
  }
  decimalSymbol = symbol[0];
  return true;
}

}  // namespace

std::vector<TWorkspaceEntry> WorkspaceEntries(const std::vector<TKeptCalculation>& kept) {
  std::vector<TWorkspaceEntry> entries;
  entries.reserve(kept.size());
  // Opening gives the kept calculations the colours 0, 1, 2, … in order; other colours are written.
  bool coloured = false;
  for (std::size_t k = 0; k < kept.size(); ++k) coloured = coloured || kept[k].colour != static_cast<int>(k);
  for (const TKeptCalculation& calculation : kept) {
    TWorkspaceEntry entry{calculation.texts, calculation.calculation.model};
    if (coloured) entry.colour = calculation.colour;
    entry.fitted = calculation.nameTexts.has_value();
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::optional<std::size_t> ShownEntry(const TWorkspace& workspace) {
  const std::vector<TKeptCalculation>& kept = workspace.Calculations();
  if (!workspace.Shown()) return std::nullopt;
  for (std::size_t k = 0; k + 1 < kept.size(); ++k) {
    if (kept[k].texts == workspace.ShownTexts() && kept[k].calculation.model == workspace.Shown()->model)
      return k;
  }
  return std::nullopt;
}

std::string WorkspaceJson(const TWorkspaceDocument& document) {
  TJson calculations = TJson::array();
  for (const TWorkspaceEntry& entry : document.entries) calculations.push_back(EntryJson(entry));
  TJson json = {{"format", kWorkspaceFormat},
                {"version", kWorkspaceVersion},
                {"decimal_symbol", std::string(1, document.decimalSymbol)},
                {"calculations", std::move(calculations)}};
  if (document.measured) json["measured"] = MeasuredJson(*document.measured);
  if (document.transport) json["transport"] = TransportDataJson(*document.transport);
  if (document.shown) json["shown"] = *document.shown;
  // Texts typed in the window are UTF-8; replacing keeps the dump from throwing on any other.
  return json.dump(2, ' ', false, TJson::error_handler_t::replace) + "\n";
}

std::optional<TError> SaveWorkspaceFile(const std::string& fileName, const TWorkspaceDocument& document) {
  int reason = 0;
  const std::optional<TSafeReplacement> target = TSafeReplacement::Prepare(fileName, &reason);
  if (!target) return MakeFileError(TErrorCode::FileOpenFailed, fileName, reason);
  return target->Replace(WorkspaceJson(document));
}

TWorkspaceRead ParseWorkspaceJson(std::string_view text, const std::string& fileName) {
  TWorkspaceRead read;
  TError error = MakeFileError(TErrorCode::WorkspaceSyntaxError, fileName);
  const auto fail = [&read, &error] {
    read.error = std::move(error);
    return std::move(read);
  };

  // A text nested too deep is refused unparsed, unless what comes before the deep bracket is already
  // not JSON: that is the first thing wrong with it.
  const std::size_t deep = TooDeepAt(text, kMostWorkspaceDepth);
  if (deep != std::string_view::npos) {
    TJson before;
    TDocumentBuilder prefix(before);
    const bool parsed =
        TJson::sax_parse(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(deep), &prefix) &&
        !prefix.failed;
    if (parsed || prefix.position > deep) {
      error.code = TErrorCode::WorkspaceTooDeep;
      error.offset = deep;
      error.number = kMostWorkspaceDepth;
      return fail();
    }
  }

  TJson document;
  TDocumentBuilder builder(document);
  if (!TJson::sax_parse(text.begin(), text.end(), &builder) || builder.failed) {
    // The last character read counts from 1; one past the end means the text ended too soon.
    if (builder.position > text.size()) {
      error.code = TErrorCode::WorkspaceTruncated;
      error.offset = text.size();
    } else {
      error.offset = builder.position == 0 ? 0 : builder.position - 1;
    }
    return fail();
  }

  char decimalSymbol = '.';
  if (!ReadHeader(document, decimalSymbol, error)) return fail();
  const auto calculations = document.find("calculations");
  if (calculations == document.end()) {
    error.code = TErrorCode::WorkspaceFieldMissing;
    error.field = "calculations";
    return fail();
  }
  if (!calculations->is_array()) {
    error.code = TErrorCode::WorkspaceFieldType;
    error.field = "calculations";
    error.text = "array";
    return fail();
  }
  read.document.decimalSymbol = decimalSymbol;
  read.document.entries.resize(calculations->size());
  for (std::size_t k = 0; k < calculations->size(); ++k) {
    if (!ReadEntry((*calculations)[k], static_cast<int>(k) + 1, decimalSymbol, read.document.entries[k],
                   error)) {
      read.document = {};
      return fail();
    }
  }
  // Each kind of measured data under its key, when the file has it.
  const auto readData = [&](const char* key, auto& slot, auto reader) {
    const auto it = document.find(key);
    if (it == document.end()) return true;
    typename std::decay_t<decltype(slot)>::value_type data;
    if (!reader(*it, data, error)) return false;
    slot = std::move(data);
    return true;
  };
  if (!readData("measured", read.document.measured, ReadMeasuredJson) ||
      !readData("transport", read.document.transport, ReadTransportDataJson)) {
    read.document = {};
    return fail();
  }
  if (const auto shown = document.find("shown"); shown != document.end()) {
    TFieldReader fields(document, {}, 0, error);
    if (!shown->is_number_integer()) {
      fields.Fail(TErrorCode::WorkspaceFieldType, "shown", "integer");
    } else if (!shown->is_number_unsigned() || shown->get<std::uint64_t>() >= read.document.entries.size()) {
      fields.Fail(TErrorCode::WorkspaceFieldValue, "shown", shown->dump());
    }
    if (fields.Failed()) {
      read.document = {};
      return fail();
    }
    read.document.shown = shown->get<std::size_t>();
  }
  return read;
}

TWorkspaceRead ReadWorkspaceFile(const std::string& fileName) {
  TBoundedRead bytes;
  if (auto error = ReadRegularFile(fileName, kMostWorkspaceBytes, bytes)) return {{}, std::move(error)};
  if (bytes.goesOn) {
    TError error = MakeFileError(TErrorCode::WorkspaceTooLarge, fileName);
    error.number = static_cast<long long>(kMostWorkspaceBytes);
    return {{}, std::move(error)};
  }
  return ParseWorkspaceJson(bytes.bytes, fileName);
}

namespace {

// A checked entry's texts hold no other decimal symbol than the document's.
TInputTexts TextsWithDecimalSymbol(TInputTexts texts, char fromSymbol, char toSymbol) {
  for (std::string& text : texts)
    for (char& c : text)
      if (c == fromSymbol) c = toSymbol;
  return texts;
}

}  // namespace

std::vector<std::pair<TInputTexts, TCalculation>> CalculateWorkspace(const TWorkspaceDocument& document) {
  return CalculateWorkspace(document, document.decimalSymbol);
}

std::vector<std::pair<TInputTexts, TCalculation>> CalculateWorkspace(const TWorkspaceDocument& document,
                                                                     char textSymbol) {
  std::vector<std::pair<TInputTexts, TCalculation>> calculations;
  calculations.reserve(document.entries.size());
  for (std::size_t k = 0; k < document.entries.size(); ++k) {
    const TWorkspaceEntry& entry = document.entries[k];
    const TParsedInput parsed = ParseDopingInput(entry.texts, document.decimalSymbol);
    const TModelProblem problem = CheckModel(entry.model);
    TCalculation calculation;
    if (!parsed.error && problem == TModelProblem::None) {
      calculation = Calculate(parsed.input, entry.model);
    } else {
      // A document the reader did not check: the entry ends before its first row, saying why.
      calculation.input = parsed.input;
      calculation.model = entry.model;
      TError error =
          MakeError(parsed.error ? TErrorCode::WorkspaceInvalidInput : TErrorCode::WorkspaceInvalidModel);
      error.entry = static_cast<int>(k) + 1;
      if (parsed.error) {
        error.input = parsed.error->input;
        error.text = entry.texts[static_cast<std::size_t>(parsed.error->input - 1)];
      } else {
        error.number = static_cast<long long>(problem);
      }
      calculation.endedBy = std::move(error);
    }
    calculations.emplace_back(TextsWithDecimalSymbol(entry.texts, document.decimalSymbol, textSymbol),
                              std::move(calculation));
  }
  return calculations;
}

}  // namespace pnj
