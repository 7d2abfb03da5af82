#pragma once

// Where the command line's tests find the built pnjunction-sweep and their files. Only build_paths.cpp is
// compiled with these paths, so a clone elsewhere recompiles that one file and finds the others in ccache.
namespace pnj::testing {

extern const char* const kSweepProgram;  // the built pnjunction-sweep
extern const char* const kGoldenDir;     // tests/cli/golden
extern const char* const kCliTestDir;    // tests/cli

}  // namespace pnj::testing
