#pragma once

#include <string>

#include "core/errors.h"
#include "results/result_table.h"

namespace pnj {

// The message both file commands show when a results file cannot be opened.
inline constexpr const char* kFileOpenFailedMessage = "ファイルのオープンに失敗しました";

enum class TFileOpenResult { Opened, OpenFailed };

// A results file that could be opened but not written completely, or that does not hold 400
// numbers. The message (Japanese) says what happened and how far the work got.
class EResultsFileError : public Exception {
 public:
  using Exception::Exception;
};

// Writes data rows 1..100 as a results file. OpenFailed when the target cannot be opened for
// writing (nothing is written). Every cell is converted before anything is written, in the order
// rows 1..100, columns 3..0, so a cell that is not a number throws its EConvertError and leaves the
// target exactly as it was. The file is written beside the target and renamed over it; a failed
// write throws EResultsFileError, again leaving the target untouched. A target that is not a regular
// file (a folder, a device, a pipe) cannot be opened; a symbolic link is followed and the file it
// names is replaced, keeping its permission bits.
TFileOpenResult SaveResultsFile(const TResultTable& table, const std::string& fileName);

// Reads a results file into data rows 1..100. OpenFailed when the file cannot be opened (no cell
// changes). All or nothing: the table changes only when the file yields 400 numbers; otherwise it
// throws EResultsFileError and the table is unchanged. Only a regular file can be opened (a pipe or a
// device never is), and at most its first 16 MiB are read.
TFileOpenResult LoadResultsFile(TResultTable& table, const std::string& fileName);

}  // namespace pnj
