// Feeds arbitrary bytes to the flags store as its prefs file. Whatever it reads it must write
// back so that the next start reads the same flags, and a file it refuses is kept aside, never
// overwritten.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "ScratchFolder.h"
#include "platform/AppStorage.h"
#include "platform/Json.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Platform::Log::SetEcho(false);
  const std::string& folder = QuillFuzz::ScratchFolder();
  static const bool ready = Platform::AppStorage::SetDataDirectory(folder + "/data");
  if (!ready) std::abort();
  std::error_code error;
  std::filesystem::remove_all(folder + "/data", error);
  std::filesystem::create_directories(folder + "/data", error);
  std::string_view text(reinterpret_cast<const char*>(data), size);
  QuillFuzz::WriteScratchFile(std::string("data/") + Platform::KeyValueStore::kFileName, text);

  auto parsed = Platform::JsonValue::Parse(text);
  bool readable = parsed && parsed->IsObject();
  {
    Platform::KeyValueStore first;
    first.SetInt("fuzz-written", 7);
    if (!first.Flush()) std::abort();
  }
  if (!readable) {
    // Refused: the original bytes must still be somewhere in the data directory.
    bool kept = false;
    for (const auto& entry : std::filesystem::directory_iterator(folder + "/data"))
      if (entry.path().filename().string().starts_with(std::string(Platform::KeyValueStore::kFileName) + ".corrupt-"))
        kept = true;
    if (!kept) std::abort();
    return 0;
  }
  Platform::KeyValueStore second;
  if (second.GetInt("fuzz-written") != 7) std::abort();
  // A repeated key reads as its last value.
  std::map<std::string, int> expected;
  for (const auto& [key, value] : parsed->Members())
    if (value.IsNumber() && key != "fuzz-written") expected[key] = value.AsInt();
  for (const auto& [key, value] : expected)
    if (!second.HasKey(key) || second.GetInt(key) != value) std::abort();
  return 0;
}
