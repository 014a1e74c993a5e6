// Feeds arbitrary bytes to the save file's readers: the fast reader of the progress section and
// the full JSON parse it falls back to. Neither may crash, and what the fast reader accepts must
// be valid JSON the full parse reads too.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/SaveSectionText.h"
#include "platform/Json.h"
#include "platform/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Platform::Log::SetEcho(false);
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto section = Tessary::ReadSectionText(text);
  auto tree = Platform::JsonValue::Parse(text);
  if (section && !tree) std::abort();
  return 0;
}
