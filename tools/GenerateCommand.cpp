// generate OUT_DIR: level tables for the whole catalogue, one per pack.
#include <iostream>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "Commands.h"
#include "Files.h"
#include "support/LevelGenTables.h"
#include "support/LevelGenWords.h"

using Tessary::BlockedWordList;
using Tessary::GenerateLevelTables;
using Tessary::LevelGenSettings;
using Tessary::LevelTableRow;
using Tessary::LevelTableText;

namespace fs = std::filesystem;

namespace {
// Indexed by pack number, so the order must follow the packs of the catalogue, with the daily
// puzzles last at index 10.
const char* const kTableNames[] = {"tokyo", "india",       "brazil", "spain",         "australia", "mexico",
                                   "china", "south-korea", "egypt",  "united-states", "daily"};

// Table file of a pack: "NN-name.csv", so a listing shows them in pack order.
fs::path TablePath(const fs::path& dir, int pack) {
  // The leading zero makes an alphabetical listing follow pack order: pack 3 gives "03-spain.csv"
  // and pack 10 "10-daily.csv". A number beyond the names falls back to "pack".
  std::string number = (pack < 10 ? "0" : "") + std::to_string(pack);
  std::string name = pack >= 0 && pack < int(std::size(kTableNames)) ? kTableNames[pack] : "pack";
  return dir / (number + "-" + name + ".csv");
}

// The dictionary words a level may ask for: those the game's own dictionary accepts too and, with
// a common band, only the band's words in its order (the most used first).
std::vector<std::string> TargetWords(std::vector<std::string> dictionary, const std::vector<std::string>& valid,
                                     const std::vector<std::string>& common) {
  // An empty valid list means no check, not that nothing is valid.
  if (!valid.empty()) {
    std::unordered_set<std::string> accepted(valid.begin(), valid.end());
    std::erase_if(dictionary, [&](const std::string& word) { return !accepted.count(word); });
  }
  if (common.empty()) return dictionary;
  std::unordered_map<std::string, std::size_t> rank;
  // `emplace` keeps the first entry, so a word listed twice has the rank of its earlier, more used
  // place.
  for (std::size_t i = 0; i < common.size(); ++i) rank.emplace(common[i], i);
  std::erase_if(dictionary, [&](const std::string& word) { return !rank.count(word); });
  // The words without a rank are already gone, so `rank[...]` only looks up and never inserts
  // while sorting.
  std::stable_sort(dictionary.begin(), dictionary.end(),
                   [&](const std::string& a, const std::string& b) { return rank[a] < rank[b]; });
  return dictionary;
}
}  // namespace

// Loads the lists, narrows the dictionary to target words, generates all rows in one call and
// splits them by pack into CSV files. Returns 2 when a list cannot be used, and 1 when a table
// cannot be written or too few levels were made.
int GenerateTables(const fs::path& outDir, const GeneratorInputs& inputs, std::uint64_t seed) {
  if (inputs.dictionary.empty()) {
    std::cerr << "no dictionary to choose words from\n";
    return 2;
  }
  std::optional<std::vector<std::string>> dictionary = LoadWordList(inputs.dictionary);
  std::optional<std::vector<std::string>> valid = LoadWordList(inputs.valid);
  std::optional<std::vector<std::string>> common = LoadWordList(inputs.common);
  std::optional<BlockedWordList> blocked = LoadBlocked(inputs.blocked);
  std::optional<std::vector<std::string>> uncommonList = LoadWordList(inputs.uncommon);
  // Tested only after all five loads, so one run names each file that cannot be read. An empty
  // path loads as an empty list and passes.
  if (!dictionary || !valid || !common || !blocked || !uncommonList) return 2;
  if (inputs.common.empty()) std::cerr << "warning: no common word list; levels may ask for any dictionary word\n";
  std::set<std::string> uncommon(uncommonList->begin(), uncommonList->end());

  LevelGenSettings settings;
  settings.seed = seed;
  std::vector<LevelTableRow> rows =
      GenerateLevelTables(TargetWords(std::move(*dictionary), *valid, *common), *blocked, uncommon, settings);
  std::map<int, std::vector<LevelTableRow>> byPack;
  // The rows are moved out, so from here on only the size of `rows` is of use.
  for (LevelTableRow& row : rows) byPack[row.packIndex].push_back(std::move(row));
  bool ok = true;
  // The write comes before `&& ok`, so one failed table does not stop the rest from being written.
  for (const auto& [pack, packRows] : byPack)
    ok = WriteTextFile(TablePath(outDir, pack), LevelTableText(packRows)) && ok;
  int expected = settings.levelCount + settings.dailyCount;
  std::cout << rows.size() << " level rows in " << byPack.size() << " tables in " << outDir.string() << "\n";
  // Levels that found no words are missing from the rows. The tables made so far stay on disk, but
  // the exit code tells build to stop.
  if (int(rows.size()) != expected) {
    std::cerr << "only " << rows.size() << " of " << expected << " levels found words\n";
    ok = false;
  }
  return ok ? 0 : 1;
}

int RunGenerate(const Arguments& given) {
  Arguments args = given;
  // The blocked, uncommon and common lists default to empty paths, meaning no list, whereas build
  // takes them from the content folder.
  std::string dictionary = kDefaultDictionary, valid = kDefaultValidList, blocked, uncommon, common, seedText;
  if (!TakeOption(args, "--dictionary", dictionary) || !TakeOption(args, "--valid", valid) ||
      !TakeOption(args, "--blocked", blocked) || !TakeOption(args, "--uncommon", uncommon) ||
      !TakeOption(args, "--common", common) || !TakeOption(args, "--seed", seedText))
    return 2;
  std::uint64_t seed = LevelGenSettings{}.seed;
  if (!ParseSeed(seedText, seed)) return 2;
  if (args.size() != 1) {
    std::cerr << "usage: quillmere-levels generate OUT_DIR [--dictionary FILE] [--valid FILE] [--blocked FILE] "
                 "[--uncommon FILE] "
                 "[--common FILE] [--seed N]\n";
    return 2;
  }
  return GenerateTables(args[0], {dictionary, ValidListPath(valid), blocked, uncommon, common}, seed);
}
