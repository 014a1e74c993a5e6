// Feeds arbitrary bytes to the reader of the definitions service's answer, then builds the
// popup's text from what it kept, as the definition popup does.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/Log.h"
#include "services/DefinitionData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Platform::Log::SetEcho(false);
  std::string_view body(reinterpret_cast<const char*>(data), size);
  std::vector<DefinitionData> entries;
  if (!ParseDefinitionAnswer(body, "word", entries)) return 0;
  for (const auto& entry : entries)
    if (entry.meanings.empty()) std::abort();  // an entry without meanings is never kept
  (void)BuildDefinitionTexts(entries);
  return 0;
}
