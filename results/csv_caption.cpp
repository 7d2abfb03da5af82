#include "results/csv_caption.h"

#include "core/input_fields.h"
#include "core/model_fields.h"
#include "core/number_text.h"

namespace pnj {
namespace {

std::string OneLine(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  std::string line = text.substr(first, text.find_last_not_of(" \t") - first + 1);
  for (char& c : line)
    if (c == '\n' || c == '\r') c = ' ';
  return line;
}

// The window shows densities without a unit; a file read on its own says it.
std::string UnitOf(const TInputField& field) {
  return *field.unit != '\0' ? field.unit : "cm^-3";
}

std::string InputPart(const TInputTexts& texts, std::size_t input) {
  const TInputField& field = kInputFields[input];
  return std::string(field.label) + "=" + OneLine(texts[input]) + " " + UnitOf(field);
}

std::string Caption(const std::string& inputs, const TModel& model) {
  return "# " + inputs + "; model: " + ModelDescription(model) + "\n";
}

}  // namespace

std::string ModelDescription(const TModel& model) {
  const TMaterial& m = model.material;
  // The command line's numbers, with "." whatever the locale, each named by its option.
  const auto numbers = [&model](bool material) {
    std::string text;
    for (const TModelField& field : kModelFields) {
      if (field.material != material) continue;
      text += ", " + std::string(field.option + 2) + " " + FormatCellNumber(field.Value(model), '.');
      if (*field.unit != '\0') text += std::string(" ") + field.unit;
    }
    return text;
  };
  const auto number = [](double value) { return FormatCellNumber(value, '.'); };
  return "material " + m.key + numbers(true) +
         (m.massTemperature == TMassTemperature::Silicon ? " (at 300 K, silicon's fit in T)" : "") +
         ", statistics " + StatisticsKey(model.statistics) + numbers(false) +
         (model.dopingDependentDepths ? ", depths lowered by " + number(m.donorDepthLowering) + " / " +
                                            number(m.acceptorDepthLowering) + " eV cm N^(1/3)"
                                      : "");
}

std::string InputsDescription(const TInputTexts& texts) {
  std::string text;
  for (std::size_t input = 0; input < kInputFields.size(); ++input) {
    if (input > 0) text += ", ";
    text += InputPart(texts, input);
  }
  return text;
}

std::string CsvCaption(const TInputTexts& texts, const TModel& model) {
  return Caption(InputsDescription(texts), model);
}

std::string FamilyCsvCaption(const TInputTexts& texts, std::size_t variedInput, const TModel& model) {
  std::string inputs;
  for (std::size_t input = 0; input < kInputFields.size(); ++input) {
    if (input > 0) inputs += ", ";
    const TInputField& field = kInputFields[input];
    inputs += input == variedInput ? std::string(field.label) + " in column " + field.csvColumn
                                   : InputPart(texts, input);
  }
  return Caption(inputs, model);
}

std::string WorkspaceCsvCaption(const std::vector<TInputTexts>& texts, const std::vector<TModel>& models) {
  std::string text;
  for (std::size_t k = 0; k < texts.size() && k < models.size(); ++k)
    text += Caption("calculation " + std::to_string(k + 1) + ": " + InputsDescription(texts[k]), models[k]);
  return text;
}

}  // namespace pnj
