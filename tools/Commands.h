#pragma once
// The designer commands of quillmere-levels. Each returns the process exit code and prints its
// own messages ("FILE:LINE: problem" on stderr for bad input).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "support/BlockedWords.h"
#include "support/LevelGenVerify.h"

using Tessary::BlockedWordList;
using Tessary::ContentRules;
using Tessary::LevelFileReader;

using Arguments = std::vector<std::string>;

int RunImport(const Arguments& args);
int RunGenerate(const Arguments& args);
int RunVerify(const Arguments& args);
int RunOrganize(const Arguments& args);
int RunBuild(const Arguments& args);
int RunStats(const Arguments& args);
// The per-level funnels of a collector database; stats hands over files IsDatabasePath accepts.
int RunFunnels(const Arguments& args);
bool IsDatabasePath(const std::string& path);
int RunFrequencies(const Arguments& args);

// Pulls "--name VALUE" out of args, leaving `value` as it was when absent. Answers false (with a
// message) when the option is given without a value.
bool TakeOption(Arguments& args, const std::string& name, std::string& value);

// Shared steps.
bool ParseSeed(const std::string& text, std::uint64_t& seed);
// The blocked words of a list file (none for an empty path); nothing, with a message, when the
// file cannot be read.
std::optional<BlockedWordList> LoadBlocked(const std::filesystem::path& path);
// The words of a word list file in file order (none for an empty path); nothing, with a
// message, when the file cannot be read.
std::optional<std::vector<std::string>> LoadWordList(const std::filesystem::path& path);

// What the importer refuses besides malformed rows.
struct ImportChecks {
  BlockedWordList blocked;
  std::unordered_set<std::string> dictionary;  // lower case; target words must be in it unless empty
};
// Imports one table into level files in outDir; answers false when any row had a problem.
bool ImportTable(const std::filesystem::path& tablePath, const std::filesystem::path& outDir,
                 const ImportChecks& checks, std::uint64_t seed, int* written);

// The files the generator reads; an empty path stands for no list.
struct GeneratorInputs {
  std::filesystem::path dictionary, valid, blocked, uncommon, common;
};
// The steps behind generate, organize and verify, which build runs one after another.
int GenerateTables(const std::filesystem::path& outDir, const GeneratorInputs& inputs, std::uint64_t seed);
int OrganizeCatalogue(const std::filesystem::path& catalogue);
int VerifyCatalogue(const std::filesystem::path& catalogue, const std::filesystem::path& blockedFile,
                    const std::filesystem::path& commonFile);
// The common band file for a word-frequency list (JSON) and its licence text; nothing when the
// list is not one.
std::optional<std::string> CommonBandText(const std::string& frequencyJson, const std::string& licence, int minCount);
// The blocked list and the common band verify and stats check against (an empty path: none).
std::optional<ContentRules> LoadContentRules(const std::filesystem::path& blockedFile,
                                             const std::filesystem::path& commonFile);
// Reads the level files a catalogue lists from its folder; a path that leaves the folder is
// added to `problems` and read as nothing.
LevelFileReader LevelsBeside(const std::filesystem::path& catalogue, std::vector<std::string>& problems);

// Word lists generate and build read unless told otherwise; "--valid none" checks against none.
inline constexpr const char* kDefaultDictionary = "/usr/share/dict/american-english-small";
inline constexpr const char* kDefaultValidList = "/usr/share/dict/american-english";
// The common band beside a catalogue: the words levels ask for, the most used first.
inline constexpr const char* kCommonWordsFile = "common-words.txt";
inline std::filesystem::path ValidListPath(const std::string& option) {
  return option == "none" ? std::filesystem::path() : std::filesystem::path(option);
}
