// Feeds arbitrary bytes to the game's command line parser, one argument per line. A command
// line is either refused with a reason or gives options within the ranges the game relies on.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args;
  if (size > 0) args.emplace_back();
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == '\n')
      args.emplace_back();
    else
      args.back() += char(data[i]);
  }
  auto result = Quill::ParseCommandLine(args);
  if (!result.options) {
    if (result.error.empty()) std::abort();
    return 0;
  }
  const auto& o = *result.options;
  if (o.windowWidth < 64 || o.windowHeight < 64 || !(o.dt > 0)) std::abort();
  return 0;
}
