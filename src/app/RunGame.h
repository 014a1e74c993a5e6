#pragma once
// The game's entry point: command line, paths, audio, and then the window loop or the headless
// run. Returns the process exit code (2 for bad arguments).
#include <iosfwd>
#include <string>
#include <vector>

namespace Quill {

int RunGame(int argc, char** argv);
// The same with the arguments (without the program name) and the streams given.
int RunGame(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace Quill
