#pragma once

// Where the window's tests find the built program and the checkout. Only build_paths.cpp is compiled with
// these paths, so a clone elsewhere recompiles that one file and finds the others in ccache.
namespace pnj::test {

extern const char* const kProgramPath;  // the built pnjunction
extern const char* const kSourceDir;    // the checkout's top folder

}  // namespace pnj::test
