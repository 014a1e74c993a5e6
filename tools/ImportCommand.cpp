// import TABLE OUT_DIR: one level file per table row.
#include <charconv>
#include <filesystem>
#include <iostream>
#include <set>

#include "Commands.h"
#include "Files.h"
#include "support/CSVReader.h"
#include "support/LevelGenLevel.h"
#include "support/LevelGenWords.h"

namespace fs = std::filesystem;

namespace {
// The file name becomes a path inside OUT_DIR, so it may only name a file there.
bool IsSafeFileName(const std::string& name) {
  if (name.empty() || name.size() > 100 || name[0] == '.') return false;
  for (char c : name)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-')) return false;
  return true;
}

bool IsWord(const std::string& word) {
  if (word.empty()) return false;
  for (char c : word)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  return true;
}

std::uint64_t SeedFor(const std::string& fileName, std::uint64_t seed) {
  std::uint64_t hash = 1469598103934665603ULL ^ seed;  // FNV-1a over the name
  for (unsigned char c : fileName) hash = (hash ^ c) * 1099511628211ULL;
  return hash;
}
}  // namespace

// Shared with the build command: imports one table, printing problems; answers false on any.
bool ImportTable(const fs::path& tablePath, const fs::path& outDir, const std::set<std::string>& blocked, std::uint64_t seed,
                 int* written) {
  std::optional<std::string> text = ReadTextFile(tablePath);
  std::string tableName = tablePath.string();
  if (!text) {
    std::cerr << tableName << ": cannot be read\n";
    return false;
  }
  CSVReader reader;
  reader.Load(*text, tableName);
  bool ok = reader.Problems().empty();
  for (const std::string& problem : reader.Problems()) std::cerr << problem << "\n";
  if (reader.NumRows() == 0) {
    std::cerr << tableName << ": no level rows\n";
    return false;
  }
  std::set<std::string> fileNames;
  for (const CSVReader::Row& row : reader.GetRowList()) {
    std::string where = tableName + ":" + std::to_string(row.line) + ": ";
    auto fail = [&](const std::string& why) {
      std::cerr << where << why << "; row skipped\n";
      ok = false;
    };
    if (!IsSafeFileName(row.fileName)) {
      fail("file name \"" + row.fileName + "\" must be letters, digits, '_' or '-'");
      continue;
    }
    if (!fileNames.insert(row.fileName).second) {
      fail("file name \"" + row.fileName + "\" appears twice in the table");
      continue;
    }
    std::vector<std::string> words;
    std::set<std::string> seen;
    std::string bad;
    for (const std::string& value : row.Words()) {
      if (value.empty()) continue;
      std::string word = ToUpper(value);
      if (!IsWord(value)) {
        bad = "\"" + value + "\" is not a word of letters A to Z";
      } else if (word.size() < 3) {
        bad = "\"" + value + "\" is shorter than three letters";
      } else if (IsBlockedWord(word, blocked)) {
        bad = "\"" + value + "\" is on the blocked list";
      } else if (!seen.insert(word).second) {
        bad = "\"" + value + "\" appears twice";
      }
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
    std::string layout = row.extraValues.empty() ? "" : row.extraValues.front();
    if (layout != "" && layout != "grid" && layout != "list") {
      fail("layout \"" + layout + "\" is neither grid nor list");
      continue;
    }
    LevelGenRequest request{row.fileName, words, layout == "list", words.size() >= 3, SeedFor(row.fileName, seed)};
    LevelGenLevel level = BuildLevel(request);
    if (!request.asList && level.type == LevelGenLevel::Type::List)
      std::cerr << where << "note: no crossword holds these words; written as a list level\n";
    if (!WriteTextFile(outDir / (row.fileName + ".json"), LevelFileText(level) + "\n")) {
      ok = false;
      continue;
    }
    if (written) ++*written;
  }
  return ok;
}

bool ParseSeed(const std::string& text, std::uint64_t& seed) {
  if (text.empty()) return true;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
  if (error != std::errc() || end != text.data() + text.size()) {
    std::cerr << "--seed needs a whole number, not \"" << text << "\"\n";
    return false;
  }
  return true;
}

std::optional<std::set<std::string>> LoadBlocked(const fs::path& path) {
  if (path.empty()) return std::set<std::string>{};
  std::optional<std::string> text = ReadTextFile(path);
  if (!text) {
    std::cerr << path.string() << ": cannot be read\n";
    return std::nullopt;
  }
  return ParseBlockedWords(*text);
}

int RunImport(const Arguments& given) {
  Arguments args = given;
  std::string blockedPath, seedText;
  if (!TakeOption(args, "--blocked", blockedPath) || !TakeOption(args, "--seed", seedText)) return 2;
  std::uint64_t seed = 1;
  if (!ParseSeed(seedText, seed)) return 2;
  if (args.size() != 2) {
    std::cerr << "usage: quillmere-levels import TABLE OUT_DIR [--blocked FILE] [--seed N]\n";
    return 2;
  }
  fs::path table = args[0], outDir = args[1];
  fs::path tableDir = table.parent_path().empty() ? fs::path(".") : table.parent_path();
  fs::path blockedFile = blockedPath.empty() ? FirstExisting({tableDir / ".." / "blocked-words.txt", tableDir / "blocked-words.txt"})
                                             : fs::path(blockedPath);
  std::optional<std::set<std::string>> blocked = LoadBlocked(blockedFile);
  if (!blocked) return 2;
  int written = 0;
  bool ok = ImportTable(table, outDir, *blocked, seed, &written);
  std::cout << written << " level files written to " << outDir.string() << "\n";
  return ok ? 0 : 1;
}
