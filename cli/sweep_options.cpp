#include "cli/sweep_options.h"

#include <string_view>

namespace pnj {

TOptionsParse ParseSweepOptions(const std::vector<std::string>& arguments) {
  TOptionsParse parse;
  TSweepOptions& options = parse.options;
  const auto fail = [&parse](std::string message) {
    parse.error = std::move(message);
    return parse;
  };
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view arg = arguments[i];
    if (arg == "-h" || arg == "--help") {
      options.help = true;
      continue;
    }
    std::string_view name = arg;
    std::string value;
    bool hasValue = false;
    if (arg.starts_with("--")) {
      const std::size_t equals = arg.find('=');
      if (equals != std::string_view::npos) {
        name = arg.substr(0, equals);
        value = arg.substr(equals + 1);
        hasValue = true;
      }
    }
    static constexpr std::string_view kInputNames[] = {"--ed", "--nd", "--ea", "--na"};
    int inputIndex = -1;
    for (int k = 0; k < 4; ++k) {
      if (name == kInputNames[k]) inputIndex = k;
    }
    if (inputIndex < 0 && name != "--output" && name != "--show" && name != "--format") {
      return fail("unknown option '" + std::string(arg) + "'");
    }
    if (!hasValue) {
      if (i + 1 >= arguments.size()) return fail("option '" + std::string(name) + "' needs a value");
      value = arguments[++i];
    }
    if (inputIndex >= 0) {
      options.inputs[static_cast<std::size_t>(inputIndex)] = value;
      options.calculationOptionGiven = true;
    } else if (name == "--format") {
      if (value == "table") {
        options.format = TOutputFormat::Table;
      } else if (value == "csv") {
        options.format = TOutputFormat::Csv;
      } else if (value == "json") {
        options.format = TOutputFormat::Json;
      } else {
        return fail("unknown format '" + value + "' (table, csv or json)");
      }
    } else if (name == "--output") {
      options.outputFile = value;
      options.output = true;
    } else {
      options.showFile = value;
      options.show = true;
    }
  }
  if (options.show && (options.output || options.calculationOptionGiven)) {
    return fail("--show takes no other option");
  }
  // A results file holds only what the table shows.
  if (options.show && options.format != TOutputFormat::Table)
    return fail("--show prints only --format table");
  return parse;
}

}  // namespace pnj
