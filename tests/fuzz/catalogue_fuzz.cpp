// Feeds arbitrary bytes to the catalogue reader as the catalogue file, in a folder that holds
// one real level file, then parses every level it lists as start-up does. Paths that leave the
// folder must come back as missing levels, never as files read from elsewhere.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ScratchFolder.h"
#include "game/CatalogueFile.h"
#include "platform/Log.h"

namespace {

constexpr const char* kLevel =
    R"({"id":"one","type":0,"letters":"OPTS","rowCount":2,"colCount":3,"words":[)"
    R"({"word":"TOP","awardCoins":false,"vertical":false,"rowIndex":0,"colIndex":0,"coinIndices":[]},)"
    R"({"word":"TO","awardCoins":false,"vertical":true,"rowIndex":0,"colIndex":0,"coinIndices":[]}]})";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Platform::Log::SetEcho(false);
  static const bool levelWritten = !QuillFuzz::WriteScratchFile("catalogue/levels/one.json", kLevel).empty();
  (void)levelWritten;
  // A file beside the folder: no catalogue entry may reach it.
  static const bool outsideWritten = !QuillFuzz::WriteScratchFile("outside.json", kLevel).empty();
  (void)outsideWritten;
  std::string path = QuillFuzz::WriteScratchFile("catalogue/catalogue.json",
                                                 std::string_view(reinterpret_cast<const char*>(data), size));
  auto packs = Tessary::ReadCatalogue(path);
  if (!packs) return 0;
  for (auto& pack : *packs)
    for (auto& category : pack.categoryInfos)
      for (auto& file : category.levelFiles) {
        if (file.IsResource()) std::abort();  // every listed file is read in, or left missing
        Tessary::LevelData level{file};
        level.ParseLevelFile();
        if (level.IsReadable()) (void)level.Words();
      }
  return 0;
}
