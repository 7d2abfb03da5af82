#pragma once

#include <string>
#include <vector>

#include "ui/views/axis_labels.h"

namespace pnj::test {

// The labels' texts, in order.
inline std::vector<std::string> LabelTexts(const std::vector<TAxisLabel>& labels) {
  std::vector<std::string> texts;
  for (const auto& label : labels) texts.push_back(label.text);
  return texts;
}

}  // namespace pnj::test
