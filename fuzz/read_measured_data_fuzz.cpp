// Arbitrary bytes as a measured-data file; the first byte picks the columns and the quantity. A file
// is either refused with a message, or gives at least three points of positive, finite T and density.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "lab/density_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t pick = data[0];
  const pnj::TDataColumns columns{pick & 1, 1 + ((pick >> 1) & 1), (pick & 4) ? 2 : -1};
  const auto quantity = static_cast<pnj::TMeasuredQuantity>((pick >> 3) % 3);
  const double hallFactor = (pick & 0x20) ? 1.18 : 1;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const pnj::TMeasuredDataResult result = pnj::ReadMeasuredData(text, columns, quantity, hallFactor);
  if (!result.data) {
    if (result.error.problem == pnj::TDataProblem::None || pnj::DataErrorMessage(result.error).empty())
      std::abort();
    return 0;
  }
  if (result.data->points.size() < 3) std::abort();
  for (const pnj::TMeasuredPoint& point : result.data->points) {
    if (!(point.temperature > 0) || !std::isfinite(point.temperature)) std::abort();
    if (!(point.density > 0) || !std::isfinite(point.density)) std::abort();
    if (!(point.uncertainty >= 0) || !std::isfinite(point.uncertainty)) std::abort();
  }
  return 0;
}
