#include "tests/ui/build_paths.h"

namespace pnj::test {

const char* const kProgramPath = PNJ_PROGRAM;
const char* const kSourceDir = PNJ_SOURCE_DIR;

}  // namespace pnj::test
