#pragma once
// The designer commands of quillmere-levels. Each returns the process exit code and prints its
// own messages ("FILE:LINE: problem" on stderr for bad input).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

using Arguments = std::vector<std::string>;

int RunImport(const Arguments& args);
int RunGenerate(const Arguments& args);
int RunVerify(const Arguments& args);
int RunOrganize(const Arguments& args);
int RunBuild(const Arguments& args);

// Pulls "--name VALUE" out of args, leaving `value` as it was when absent. Answers false (with a
// message) when the option is given without a value.
bool TakeOption(Arguments& args, const std::string& name, std::string& value);

// Shared steps.
bool ParseSeed(const std::string& text, std::uint64_t& seed);
// The blocked words of a list file (none for an empty path); nothing, with a message, when the
// file cannot be read.
std::optional<std::set<std::string>> LoadBlocked(const std::filesystem::path& path);
// Imports one table into level files in outDir; answers false when any row had a problem.
bool ImportTable(const std::filesystem::path& tablePath, const std::filesystem::path& outDir,
                 const std::set<std::string>& blocked, std::uint64_t seed, int* written);
// The steps behind generate, organize and verify, which build runs one after another.
int GenerateTables(const std::filesystem::path& outDir, const std::filesystem::path& dictionaryFile,
                   const std::filesystem::path& validFile, const std::filesystem::path& blockedFile,
                   const std::filesystem::path& uncommonFile, std::uint64_t seed);
int OrganizeCatalogue(const std::filesystem::path& catalogue);
int VerifyCatalogue(const std::filesystem::path& catalogue, const std::filesystem::path& blockedFile);

// Word lists generate and build read unless told otherwise; "--valid none" checks against none.
inline constexpr const char* kDefaultDictionary = "/usr/share/dict/american-english-small";
inline constexpr const char* kDefaultValidList = "/usr/share/dict/american-english";
inline std::filesystem::path ValidListPath(const std::string& option) {
  return option == "none" ? std::filesystem::path() : std::filesystem::path(option);
}
