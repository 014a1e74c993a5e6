// Feeds arbitrary bytes to the automation language, line by line as a script file arrives. A
// line is a command, a blank or comment, or an error with a reason; a wait never runs
// backwards or for ever.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/AutomationScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    auto line = Quill::ParseScriptLine(text.substr(start, end - start));
    if (line.command && !line.error.empty()) std::abort();
    if (line.command) {
      using Kind = Quill::ScriptCommand::Kind;
      const auto& c = *line.command;
      if ((c.kind == Kind::Wait || c.kind == Kind::Sleep) && !(std::isfinite(c.x) && c.x >= 0)) std::abort();
      if ((c.kind == Kind::Press || c.kind == Kind::Drag || c.kind == Kind::Release) &&
          !(std::isfinite(c.x) && std::isfinite(c.y)))
        std::abort();
    }
    start = end + 1;
  }
  return 0;
}
