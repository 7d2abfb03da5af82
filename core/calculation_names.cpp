#include "core/calculation_names.h"

#include <array>
#include <cstddef>

#include "core/input_fields.h"
#include "core/model.h"

namespace pnj {
namespace {

constexpr std::size_t kModelPart = 4;

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

std::string InputPart(const TCalculationName& name, std::size_t input) {
  const TInputField& field = kInputFields[input];
  std::string part = std::string(field.label) + "=" + Trimmed(name.texts[input]);
  if (*field.unit != '\0') part += std::string(" ") + field.unit;
  return part;
}

std::string PartText(const TCalculationName& name, std::size_t part, const std::string& fixedModelName) {
  // The fixed model is named only where another model stands beside it.
  if (part == kModelPart) return name.modelLabel.empty() ? fixedModelName : name.modelLabel;
  return InputPart(name, part);
}

}  // namespace

std::string CalculationCaption(const TCalculationName& name) {
  std::string caption;
  for (std::size_t input = 0; input < kInputFields.size(); ++input) {
    if (input > 0) caption += ", ";
    caption += InputPart(name, input);
  }
  if (!name.modelLabel.empty()) caption += " (" + name.modelLabel + ")";
  return caption;
}

std::vector<std::string> DistinguishingCaptions(const std::vector<TCalculationName>& names,
                                                const std::string& fixedModelName) {
  std::array<bool, kModelPart + 1> differs{};
  bool any = false;
  for (std::size_t part = 0; part <= kModelPart; ++part) {
    for (const TCalculationName& name : names) {
      if (PartText(name, part, fixedModelName) != PartText(names.front(), part, fixedModelName))
        differs[part] = true;
    }
    any = any || differs[part];
  }
  std::vector<std::string> captions;
  captions.reserve(names.size());
  for (const TCalculationName& name : names) {
    if (!any) {
      captions.push_back(CalculationCaption(name));
      continue;
    }
    std::string caption;
    for (std::size_t part = 0; part <= kModelPart; ++part) {
      if (!differs[part]) continue;
      if (!caption.empty()) caption += ", ";
      caption += PartText(name, part, fixedModelName);
    }
    captions.push_back(caption);
  }
  return captions;
}

}  // namespace pnj
