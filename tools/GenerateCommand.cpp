// generate OUT_DIR: level tables for the whole catalogue, one per pack.
#include <iostream>
#include <map>
#include <unordered_set>

#include "Commands.h"
#include "Files.h"
#include "support/LevelGenTables.h"
#include "support/LevelGenWords.h"

namespace fs = std::filesystem;

namespace {
const char* const kTableNames[] = {"tokyo", "india", "brazil", "spain", "australia", "mexico",
                                   "china", "south-korea", "egypt", "united-states", "daily"};

// Table file of a pack: "NN-name.csv", so a listing shows them in pack order.
fs::path TablePath(const fs::path& dir, int pack) {
  std::string number = (pack < 10 ? "0" : "") + std::to_string(pack);
  std::string name = pack >= 0 && pack < int(std::size(kTableNames)) ? kTableNames[pack] : "pack";
  return dir / (number + "-" + name + ".csv");
}
}  // namespace

int GenerateTables(const fs::path& outDir, const fs::path& dictionaryFile, const fs::path& validFile,
                   const fs::path& blockedFile, const fs::path& uncommonFile, std::uint64_t seed) {
  std::optional<std::string> dictionaryText = ReadTextFile(dictionaryFile);
  if (!dictionaryText) {
    std::cerr << dictionaryFile.string() << ": cannot be read\n";
    return 2;
  }
  std::vector<std::string> dictionary = ParseWordList(*dictionaryText);
  // Targets must also be accepted by the game's own dictionary.
  if (!validFile.empty()) {
    std::optional<std::string> validText = ReadTextFile(validFile);
    if (!validText) {
      std::cerr << validFile.string() << ": cannot be read\n";
      return 2;
    }
    std::vector<std::string> validList = ParseWordList(*validText);
    std::unordered_set<std::string> valid(validList.begin(), validList.end());
    std::erase_if(dictionary, [&](const std::string& word) { return !valid.count(word); });
  }
  std::optional<std::set<std::string>> blocked = LoadBlocked(blockedFile);
  std::optional<std::set<std::string>> uncommon = LoadBlocked(uncommonFile);  // same one-word-a-line format
  if (!blocked || !uncommon) return 2;

  LevelGenSettings settings;
  settings.seed = seed;
  std::vector<LevelTableRow> rows = GenerateLevelTables(dictionary, *blocked, *uncommon, settings);
  std::map<int, std::vector<LevelTableRow>> byPack;
  for (LevelTableRow& row : rows) byPack[row.packIndex].push_back(std::move(row));
  bool ok = true;
  for (const auto& [pack, packRows] : byPack) ok = WriteTextFile(TablePath(outDir, pack), LevelTableText(packRows)) && ok;
  int expected = settings.levelCount + settings.dailyCount;
  std::cout << rows.size() << " level rows in " << byPack.size() << " tables in " << outDir.string() << "\n";
  if (int(rows.size()) != expected) {
    std::cerr << "only " << rows.size() << " of " << expected << " levels found words\n";
    ok = false;
  }
  return ok ? 0 : 1;
}

int RunGenerate(const Arguments& given) {
  Arguments args = given;
  std::string dictionary = kDefaultDictionary, valid = kDefaultValidList, blocked, uncommon, seedText;
  if (!TakeOption(args, "--dictionary", dictionary) || !TakeOption(args, "--valid", valid) ||
      !TakeOption(args, "--blocked", blocked) || !TakeOption(args, "--uncommon", uncommon) || !TakeOption(args, "--seed", seedText))
    return 2;
  std::uint64_t seed = LevelGenSettings{}.seed;
  if (!ParseSeed(seedText, seed)) return 2;
  if (args.size() != 1) {
    std::cerr << "usage: quillmere-levels generate OUT_DIR [--dictionary FILE] [--valid FILE] [--blocked FILE] [--uncommon FILE] [--seed N]\n";
    return 2;
  }
  return GenerateTables(args[0], dictionary, ValidListPath(valid), blocked, uncommon, seed);
}
