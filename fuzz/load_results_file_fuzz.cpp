// Arbitrary bytes as a results file. A load either sets all 400 data cells or leaves the table
// exactly as it was; no other outcome and no other error is allowed.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "results/results_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const int fd = memfd_create("results", 0);
  if (fd < 0 || ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size))
    std::abort();
  const std::string fileName = "/proc/self/fd/" + std::to_string(fd);

  pnj::TResultTable table;
  for (int row = 1; row < pnj::TResultTable::RowCount; ++row) {
    for (int column = 0; column < pnj::TResultTable::ColCount; ++column) table.SetCell(column, row, "before");
  }
  if (const auto error = pnj::LoadResultsFile(table, fileName, '.')) {
    if (error->code == pnj::TErrorCode::FileOpenFailed) std::abort();
    for (int row = 1; row < pnj::TResultTable::RowCount; ++row) {
      for (int column = 0; column < pnj::TResultTable::ColCount; ++column) {
        if (table.GetCell(column, row) != "before") std::abort();
      }
    }
    return 0;
  }
  for (int row = 1; row < pnj::TResultTable::RowCount; ++row) {
    for (int column = 0; column < pnj::TResultTable::ColCount; ++column) {
      if (table.GetCell(column, row) == "before") std::abort();
    }
  }
  if (table.GetCell(0, 0) != "T[k]") std::abort();
  return 0;
}
