// Feeds arbitrary bytes to the level-table readers and the importer: the CSV parser (whole text
// and stream, with the options the tools use), the level table built on it, and the import of
// the table into level files. Every level file the importer writes must load in the game.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "../../tools/Commands.h"
#include "ScratchFolder.h"
#include "game/LevelData.h"
#include "platform/FileText.h"
#include "platform/Log.h"
#include "support/CSVReader.h"
#include "support/CsvParser2.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Platform::Log::SetEcho(false);
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<int> lines;
  auto rows = CsvParser2::Parse(text, &lines);
  if (lines.size() != rows.size()) std::abort();
  CsvParser2 limited;
  limited.TrimTrailingEmptyLines = true;
  limited.MaxColumnsToRead = 13;
  std::istringstream stream{std::string(text)};
  for (const auto& row : limited.Parse(stream))
    if (row.size() > 13) std::abort();

  CSVReader table;
  table.Load(text);
  for (int i = 0; i < table.NumRows(); ++i) {
    const auto* row = table.GetAt(i);
    if (!row || table.Find_fileName(row->fileName) == nullptr) std::abort();
    (void)row->Words();
  }

  const std::string& folder = QuillFuzz::ScratchFolder();
  std::error_code error;
  std::filesystem::remove_all(folder + "/levels", error);
  std::filesystem::create_directories(folder + "/levels", error);
  std::string tablePath = QuillFuzz::WriteScratchFile("table.csv", text);
  // The importer reports every problem on the error stream; a fuzz run does not want them.
  std::stringstream quiet;
  auto* previous = std::cerr.rdbuf(quiet.rdbuf());
  int written = 0;
  (void)ImportTable(tablePath, folder + "/levels", ImportChecks{}, 1, &written);
  std::cerr.rdbuf(previous);
  int found = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder + "/levels")) {
    ++found;
    auto level = Platform::ReadFileText(entry.path().string());
    if (!level) std::abort();
    Tessary::LevelData parsed{Tessary::LevelFileSource(*level)};
    parsed.ParseLevelFile();
    if (!parsed.IsReadable() || !parsed.WordsFitGrid()) std::abort();
  }
  if (found != written) std::abort();
  return 0;
}
