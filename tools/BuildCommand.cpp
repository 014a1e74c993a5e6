// build CONTENT_DIR: the whole content folder from the dictionary, in one deterministic run.
#include <algorithm>
#include <iostream>

#include "Commands.h"
#include "Files.h"
#include "support/LevelGenTables.h"

using Tessary::BlockedWordList;
using Tessary::LevelGenSettings;

namespace fs = std::filesystem;

// Runs the steps in the order they feed each other: tables, level files, catalogue, verification.
// Bad arguments or unreadable lists give 2, rows that fail to import give 1, and the other steps
// pass on their own code.
int RunBuild(const Arguments& given) {
  Arguments args = given;
  std::string dictionary = kDefaultDictionary, valid = kDefaultValidList, seedText;
  if (!TakeOption(args, "--dictionary", dictionary) || !TakeOption(args, "--valid", valid) ||
      !TakeOption(args, "--seed", seedText))
    return 2;
  // The default seed stays in force unless --seed gives another. The same seed goes to the
  // generator and the importer.
  std::uint64_t seed = LevelGenSettings{}.seed;
  if (!ParseSeed(seedText, seed)) return 2;
  if (args.size() != 1) {
    std::cerr << "usage: quillmere-levels build CONTENT_DIR [--dictionary FILE] [--valid FILE] [--seed N]\n";
    return 2;
  }
  fs::path content = args[0];
  GeneratorInputs inputs{dictionary, ValidListPath(valid), content / "blocked-words.txt",
                         FirstExisting({content / "uncommon-words.txt"}), FirstExisting({content / kCommonWordsFile})};
  if (int code = GenerateTables(content / "tables", inputs, seed)) return code;
  std::optional<BlockedWordList> blocked = LoadBlocked(inputs.blocked);
  std::optional<std::vector<std::string>> validWords = LoadWordList(inputs.valid);
  if (!blocked || !validWords) return 2;
  ImportChecks checks{std::move(*blocked), {validWords->begin(), validWords->end()}};
  std::vector<fs::path> tables;
  for (const fs::directory_entry& entry : fs::directory_iterator(content / "tables"))
    if (entry.path().extension() == ".csv") tables.push_back(entry.path());
  // A directory is listed in no set order; sorting keeps the import order the same on each
  // machine.
  std::sort(tables.begin(), tables.end());
  // Level files are rewritten, never left from an older run.
  std::error_code error;
  // With an error code, a levels folder that does not exist yet gives an empty loop and no
  // exception.
  for (const fs::directory_entry& entry : fs::directory_iterator(content / "levels", error))
    if (entry.path().extension() == ".json") fs::remove(entry.path(), error);
  int written = 0;
  bool ok = true;
  // `ImportTable` stands before `&& ok`, so the remaining tables are still imported, and their
  // problems printed, after one has failed.
  for (const fs::path& table : tables) ok = ImportTable(table, content / "levels", checks, seed, &written) && ok;
  std::cout << written << " level files written\n";
  if (!ok) return 1;
  if (int code = OrganizeCatalogue(content / "catalogue.json")) return code;
  return VerifyCatalogue(content / "catalogue.json", inputs.blocked, inputs.common);
}
