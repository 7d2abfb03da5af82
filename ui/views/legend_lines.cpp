#include "ui/views/legend_lines.h"

namespace pnj {

std::vector<std::string> LegendLines(const std::string& name, double width,
                                     const std::function<double(const std::string&)>& measure) {
  static constexpr std::string_view kSeparator = ", ";
  std::vector<std::string> parts;
  for (std::size_t start = 0;;) {
    const std::size_t end = name.find(kSeparator, start);
    if (end == std::string::npos) {
      parts.push_back(name.substr(start));
      break;
    }
    parts.push_back(name.substr(start, end - start + 1));  // with its comma
    start = end + kSeparator.size();
  }
  std::vector<std::string> lines;
  for (const std::string& part : parts) {
    if (!lines.empty()) {
      std::string joined = lines.back() + " " + part;
      // The trailing comma does not count: the next line will carry on from it.
      const std::string measured = joined.ends_with(',') ? joined.substr(0, joined.size() - 1) : joined;
      if (measure(measured) <= width) {
        lines.back() = std::move(joined);
        continue;
      }
    }
    lines.push_back(part);
  }
  return lines;
}

}  // namespace pnj
