// Arbitrary bytes as the characters of a results file, read number by number until a read fails.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/number_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pnj::TFileNumberReader reader(std::string_view(reinterpret_cast<const char*>(data), size));
  double value = 0;
  std::size_t before = 0;
  while (ReadFileNumber(reader, value)) {
    if (std::isnan(value)) std::abort();
    if (reader.Position() <= before || reader.Position() > size) std::abort();
    before = reader.Position();
  }
  // Failure is final and changes nothing more.
  const double kept = value;
  const std::size_t stoppedAt = reader.Position();
  if (reader.Good() || ReadFileNumber(reader, value)) std::abort();
  if (value != kept || reader.Position() != stoppedAt) std::abort();
  return 0;
}
