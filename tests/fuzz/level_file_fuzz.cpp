// Feeds arbitrary bytes to the level-file reader and then asks the parsed level everything the
// board asks of it: no input may crash it or make it read outside its grid.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/LevelData.h"
#include "platform/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Platform::Log::SetEcho(false);
  Tessary::LevelData level{Tessary::LevelFileSource(std::string(reinterpret_cast<const char*>(data), size))};
  level.ParseLevelFile();
  if (!level.IsReadable()) return 0;
  (void)level.Id();
  (void)level.Letters();
  for (const auto& word : level.Words()) (void)level.GetLevelWordData(word.Word);
  if (!level.WordsFitGrid()) return 0;
  // Bounded: a file may claim a huge grid.
  for (int row = 0; row < level.BoardRows() && row < 64; ++row)
    for (int col = 0; col < level.BoardCols() && col < 64; ++col) {
      int letter = 0;
      (void)level.GetLevelWordData(row, col, letter);
      (void)level.GetLevelWordData(true, row, col);
      (void)level.GetLevelWordData(false, row, col);
    }
  return 0;
}
