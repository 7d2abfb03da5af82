#include "tests/cli/build_paths.h"

namespace pnj::testing {

const char* const kSweepProgram = PNJ_SWEEP_PROGRAM;
const char* const kGoldenDir = PNJ_GOLDEN_DIR;
const char* const kCliTestDir = PNJ_CLI_TEST_DIR;

}  // namespace pnj::testing
