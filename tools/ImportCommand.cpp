// import TABLE OUT_DIR: one level file per table row.
#include <charconv>
#include <filesystem>
#include <iostream>
#include <set>

#include "Commands.h"
#include "Files.h"
#include "support/CSVReader.h"
#include "support/LevelGenLetters.h"
#include "support/LevelGenLevel.h"
#include "support/LevelGenRules.h"
#include "support/LevelGenVerify.h"
#include "support/LevelGenWords.h"
#include "support/LevelOrganizer.h"

using Platform::ToLower;
using Platform::ToUpper;
using Tessary::BlockedWordList;
using Tessary::IsBlockedWord;
using Tessary::kMaxWheelLetters;
using Tessary::LevelFileText;
using Tessary::LevelGenLevel;
using Tessary::LevelGenRequest;
using Tessary::ParseBlockedWords;
using Tessary::ParseWordList;
using Tessary::RegularLevelNumber;
using Tessary::SmallestLetterSet;

namespace fs = std::filesystem;

namespace {
// The file name becomes a path inside OUT_DIR, so it may only name a file there.
bool IsSafeFileName(const std::string& name) {
  // The limit counts bytes: a name of 100 passes, 101 fails. The character test below also shuts
  // out separators, dots and non-ASCII bytes, so adding ".json" in ImportTable gives a plain file
  // name.
  if (name.empty() || name.size() > 100 || name[0] == '.') return false;
  for (char c : name)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
      return false;
  return true;
}

// Spells out the ASCII ranges, so accented letters fail whatever the locale. ImportTable runs it
// on the value as typed, not on the upper-cased copy.
bool IsWord(const std::string& word) {
  if (word.empty()) return false;
  for (char c : word)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  return true;
}

// A "Quillmere_N" row sits where the organiser will put level N; other names are not numbered.
std::string PlacementProblem(const CSVReader::Row& row) {
  // A name without a regular level number has no fixed place, so its pack and category go
  // unchecked.
  std::optional<int> number = RegularLevelNumber(row.fileName);
  if (!number) return "";
  using Tessary::LevelOrganizer;
  // Both ends of the range serve only the message; PlacementOf makes the decision.
  int first = LevelOrganizer::RangeOf(0, 0).first;
  int last =
      LevelOrganizer::RangeOf(LevelOrganizer::kDestinationCount - 1, LevelOrganizer::kCategoriesPerDestination - 1)
          .second;
  auto placement = LevelOrganizer::PlacementOf(*number);
  if (!placement)
    return "level number " + std::to_string(*number) + " is outside " + std::to_string(first) + " to " +
           std::to_string(last) + "; the catalogue would leave it out";
  // The comparison is on text, so the table must write the indices just as std::to_string does:
  // for pack 1, category 2, a row with "1" and "2" passes and one with "01" and "2" fails.
  std::string expected = std::to_string(placement->pack) + "," + std::to_string(placement->category);
  if (row.packIndex + "," + row.categoryIndex != expected)
    return "pack and category \"" + row.packIndex + "," + row.categoryIndex + "\" do not match level " +
           std::to_string(*number) + ", which belongs to pack and category " + expected;
  return "";
}

// The result depends on nothing but the name and the run's seed, so adding or reordering other
// rows leaves a row's seed as it was.
std::uint64_t SeedFor(const std::string& fileName, std::uint64_t seed) {
  std::uint64_t hash = 1469598103934665603ULL ^ seed;  // FNV-1a over the name
  for (unsigned char c : fileName) hash = (hash ^ c) * 1099511628211ULL;
  return hash;
}
}  // namespace

// Shared with the build command: imports one table, printing problems; answers false on any.
bool ImportTable(const fs::path& tablePath, const fs::path& outDir, const ImportChecks& checks, std::uint64_t seed,
                 int* written) {
  std::optional<std::string> text = ReadTextFile(tablePath);
  std::string tableName = tablePath.string();
  if (!text) {
    std::cerr << tableName << ": cannot be read\n";
    return false;
  }
  CSVReader reader;
  reader.Load(*text, tableName);
  // Reader problems make the answer false but do not stop the import: the rows that were read
  // still go through the checks and can be written.
  bool ok = reader.Problems().empty();
  for (const std::string& problem : reader.Problems()) std::cerr << problem << "\n";
  if (reader.NumRows() == 0) {
    std::cerr << tableName << ": no level rows\n";
    return false;
  }
  std::set<std::string> fileNames;
  for (const CSVReader::Row& row : reader.GetRowList()) {
    std::string where = tableName + ":" + std::to_string(row.line) + ": ";
    // Captures ok by reference, so one skipped row makes the whole import answer false. It does
    // not leave the loop; the caller has to continue.
    auto fail = [&](const std::string& why) {
      std::cerr << where << why << "; row skipped\n";
      ok = false;
    };
    if (!IsSafeFileName(row.fileName)) {
      fail("file name \"" + row.fileName + "\" must be letters, digits, '_' or '-'");
      continue;
    }
    // The name is recorded before the later checks, so a repeat is refused even when the first row
    // with that name was skipped.
    if (!fileNames.insert(row.fileName).second) {
      fail("file name \"" + row.fileName + "\" appears twice in the table");
      continue;
    }
    if (std::string problem = PlacementProblem(row); !problem.empty()) {
      fail(problem);
      continue;
    }
    std::vector<std::string> words;
    // Holds upper-cased words, so "Cat" and "CAT" in one row count as a repeat.
    std::set<std::string> seen;
    std::string bad;
    for (const std::string& value : row.Words()) {
      // Empty cells are passed over; a row of nothing else fails at the words.empty() test below.
      if (value.empty()) continue;
      std::string word = ToUpper(value);
      if (!IsWord(value)) {
        bad = "\"" + value.substr(0, 40) + "\" is not a word of letters A to Z";
      } else if (word.size() > std::size_t(kMaxWheelLetters)) {
        // Checked first: nothing else should ever work on a word no wheel can spell.
        bad = "\"" + (word.size() > 40 ? value.substr(0, 40) + "..." : value) + "\" has " +
              std::to_string(word.size()) + " letters, more than the wheel's " + std::to_string(kMaxWheelLetters);
      } else if (word.size() < 3) {
        bad = "\"" + value + "\" is shorter than three letters";
      } else if (IsBlockedWord(word, checks.blocked)) {
        bad = "\"" + value + "\" is on the blocked list";
      } else if (!checks.dictionary.empty() && !checks.dictionary.count(ToLower(word))) {
        bad = "\"" + value + "\" is not in the dictionary";
      } else if (!seen.insert(word).second) {
        bad = "\"" + value + "\" appears twice";
      }
      // The first bad word ends the scan and rejects the row, so no level is built from part of
      // its words.
      if (!bad.empty()) break;
      words.push_back(word);
    }
    if (!bad.empty()) {
      fail(bad);
      continue;
    }
    if (words.empty()) {
      fail("the row has no words");
      continue;
    }
    // Each word fits the wheel by now, but together they can still need more letters than it
    // holds.
    if (std::size_t letters = SmallestLetterSet(words).size(); letters > std::size_t(kMaxWheelLetters)) {
      fail("the words need " + std::to_string(letters) + " letters; the wheel shows at most " +
           std::to_string(kMaxWheelLetters));
      continue;
    }
    // A missing or empty layout acts like "grid", since asList is set for "list" alone.
    std::string layout = row.extraValues.empty() ? "" : row.extraValues.front();
    if (layout != "" && layout != "grid" && layout != "list") {
      fail("layout \"" + layout + "\" is neither grid nor list");
      continue;
    }
    // The fields are filled by position, so the values must follow their order in LevelGenRequest.
    // The fourth is true from three words up; a row of two passes false.
    LevelGenRequest request{row.fileName, words, layout == "list", words.size() >= 3, SeedFor(row.fileName, seed)};
    LevelGenLevel level = BuildLevel(request);
    // Falling back to a list is not a failure: ok keeps its value and the file is still written.
    if (!request.asList && level.type == LevelGenLevel::Type::List)
      std::cerr << where << "note: no crossword holds these words; written as a list level\n";
    // A failed write clears ok and goes on to the next row; files already written stay.
    if (!WriteTextFile(outDir / (row.fileName + ".json"), LevelFileText(level) + "\n")) {
      ok = false;
      continue;
    }
    if (written) ++*written;
  }
  return ok;
}

// Empty text keeps the caller's default. The whole text must be used up, so "12x" is refused, as
// are "-1" and numbers beyond 64 bits.
bool ParseSeed(const std::string& text, std::uint64_t& seed) {
  if (text.empty()) return true;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
  if (error != std::errc() || end != text.data() + text.size()) {
    std::cerr << "--seed needs a whole number, not \"" << text << "\"\n";
    return false;
  }
  return true;
}

// An empty path means no list and gives an empty one; nullopt is kept for a named file that cannot
// be read, so callers can tell the two apart.
std::optional<BlockedWordList> LoadBlocked(const fs::path& path) {
  if (path.empty()) return BlockedWordList{};
  std::optional<std::string> text = ReadTextFile(path);
  if (!text) {
    std::cerr << path.string() << ": cannot be read\n";
    return std::nullopt;
  }
  return ParseBlockedWords(*text);
}

// Follows the same rule as LoadBlocked. ImportTable takes an empty dictionary as a sign to skip
// that check.
std::optional<std::vector<std::string>> LoadWordList(const fs::path& path) {
  if (path.empty()) return std::vector<std::string>{};
  std::optional<std::string> text = ReadTextFile(path);
  if (!text) {
    std::cerr << path.string() << ": cannot be read\n";
    return std::nullopt;
  }
  return ParseWordList(*text);
}

// Answers 2 for bad arguments or unreadable word lists, 1 when the import met a problem and 0
// otherwise. Options are taken out first, so exactly the two paths must remain.
int RunImport(const Arguments& given) {
  Arguments args = given;
  std::string blockedPath, dictionaryPath = kDefaultValidList, seedText;
  if (!TakeOption(args, "--blocked", blockedPath) || !TakeOption(args, "--dictionary", dictionaryPath) ||
      !TakeOption(args, "--seed", seedText))
    return 2;
  std::uint64_t seed = 1;
  if (!ParseSeed(seedText, seed)) return 2;
  if (args.size() != 2) {
    std::cerr << "usage: quillmere-levels import TABLE OUT_DIR [--blocked FILE] [--dictionary FILE] [--seed N]\n";
    return 2;
  }
  fs::path table = args[0], outDir = args[1];
  fs::path tableDir = table.parent_path().empty() ? fs::path(".") : table.parent_path();
  // Without --blocked, the folder above the table is tried before the table's own. A path given by
  // hand is not tested here; LoadBlocked reports it if it cannot be read.
  fs::path blockedFile = blockedPath.empty()
                             ? FirstExisting({tableDir / ".." / "blocked-words.txt", tableDir / "blocked-words.txt"})
                             : fs::path(blockedPath);
  if (blockedFile.empty())
    std::cerr << "warning: no blocked-words.txt beside " << table.string()
              << " or in the folder above; blocked words are not checked\n";
  ImportChecks checks;
  // Both lists are loaded before either is tested, so one run reports both failures.
  std::optional<BlockedWordList> blocked = LoadBlocked(blockedFile);
  std::optional<std::vector<std::string>> dictionary = LoadWordList(ValidListPath(dictionaryPath));
  if (!blocked || !dictionary) return 2;
  checks.blocked = std::move(*blocked);
  // ImportTable looks words up in lower case, so an entry must be in lower case to match.
  checks.dictionary.insert(dictionary->begin(), dictionary->end());
  int written = 0;
  bool ok = ImportTable(table, outDir, checks, seed, &written);
  std::cout << written << " level files written to " << outDir.string() << "\n";
  return ok ? 0 : 1;
}
