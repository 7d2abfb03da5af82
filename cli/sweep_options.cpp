#include "cli/sweep_options.h"

#include <string_view>

#include "core/errors.h"
#include "core/number_text.h"

namespace pnj {

namespace {

// The model's number options and the value each sets.
struct TModelNumberOption {
  std::string_view name;
  double TModel::*modelField;
  double TMaterial::*materialField;
};
constexpr TModelNumberOption kModelNumberOptions[] = {
    {"--gd", &TModel::donorDegeneracy, nullptr},   {"--ga", &TModel::acceptorDegeneracy, nullptr},
    {"--eg0", nullptr, &TMaterial::bandGapAtZero}, {"--alpha", nullptr, &TMaterial::varshniAlpha},
    {"--beta", nullptr, &TMaterial::varshniBeta},  {"--me", nullptr, &TMaterial::electronMassRatio},
    {"--mh", nullptr, &TMaterial::holeMassRatio},
};

const TModelNumberOption* FindModelNumberOption(std::string_view name) {
  for (const TModelNumberOption& option : kModelNumberOptions) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

bool IsModelOption(std::string_view name) {
  return name == "--material" || name == "--statistics" || FindModelNumberOption(name);
}

// Applies one model option; the error text, or empty.
std::string ApplyModelOption(TModel& model, std::string_view name, const std::string& value) {
  if (name == "--material") {
    const auto preset = FindModelPreset(value);
    if (!preset) return "unknown material '" + value + "' (default, si, ge or gaas)";
    model.material = preset->material;
    model.donorDegeneracy = preset->donorDegeneracy;
    model.acceptorDegeneracy = preset->acceptorDegeneracy;
    return {};
  }
  if (name == "--statistics") {
    if (value == "boltzmann") {
      model.statistics = TStatistics::Boltzmann;
    } else if (value == "fermi-dirac") {
      model.statistics = TStatistics::FermiDirac;
    } else {
      return "unknown statistics '" + value + "' (boltzmann or fermi-dirac)";
    }
    return {};
  }
  const TModelNumberOption& option = *FindModelNumberOption(name);
  double number = 0;
  try {
    number = ParseNumberText(value, '.');
  } catch (const Exception&) {
    return "option '" + std::string(name) + "' needs a number, not '" + value + "'";
  }
  if (option.modelField) {
    model.*option.modelField = number;
  } else {
    model.material.*option.materialField = number;
    model.material.key = "custom";
  }
  return {};
}

}  // namespace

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
    if (inputIndex < 0 && name != "--output" && name != "--show" && name != "--format" &&
        !IsModelOption(name)) {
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
    } else if (IsModelOption(name)) {
      if (std::string error = ApplyModelOption(options.model, name, value); !error.empty()) {
        return fail(std::move(error));
      }
      options.calculationOptionGiven = true;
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
