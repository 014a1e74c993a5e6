/*
 * Turns the executable's folder and the two overrides into one set of paths. Candidates are tried
 * in list order and the first that holds the expected file wins, so the order of the push_back
 * calls is the search priority. The content and data folders are required, and failing to settle
 * either ends the call with an error. The dictionary and the definitions index may stay empty.
 */
#include "app/GamePaths.h"

#include <filesystem>
#include <system_error>

#include "platform/os/AppFolders.h"

namespace Quill {

namespace fs = std::filesystem;

namespace {

// With the error_code overload a missing or unreadable path gives false instead of throwing.
bool IsFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

// Folds the `..` steps of a candidate, so /opt/q/bin/../content becomes /opt/q/content (links
// aside). If that fails, the path comes back as it was given.
std::string Normal(const fs::path& p) {
  std::error_code ec;
  fs::path abs = fs::weakly_canonical(p, ec);
  return (ec ? p : abs).string();
}

}  // namespace

std::vector<std::string> ContentCandidates(const std::string& executableFolder) {
  std::vector<std::string> out;
  // An empty folder gives no candidates; joining onto it would search relative to the working
  // directory.
  if (!executableFolder.empty()) {
    fs::path exe(executableFolder);
    out.push_back((exe / "content").string());
    out.push_back((exe / ".." / "content").string());
    out.push_back((exe / ".." / ".." / "content").string());
    out.push_back((exe / ".." / "share" / "quillmere" / "content").string());
  }
  return out;
}

std::vector<std::string> DictionaryCandidates(const std::string& executableFolder) {
  std::vector<std::string> out;
  if (!executableFolder.empty()) {
    fs::path exe(executableFolder);
    out.push_back((exe / "resources" / "words.txt").string());
    out.push_back((exe / ".." / "resources" / "words.txt").string());
    out.push_back((exe / ".." / "share" / "quillmere" / "words.txt").string());
  }
  return out;
}

std::optional<GamePaths> ResolvePaths(const std::string& contentOverride, const std::string& dataDirOverride,
                                      std::string& error) {
  GamePaths paths;
  const std::string exe = Platform::Os::ExecutableFolder();

  if (!contentOverride.empty()) {
    // An override is final: a wrong one is an error and does not fall back to the candidates.
    if (!IsFile(fs::path(contentOverride) / "catalogue.json")) {
      error = "--content " + contentOverride + ": no catalogue.json in that folder";
      return std::nullopt;
    }
    paths.contentDir = Normal(contentOverride);
  } else {
    for (const auto& c : ContentCandidates(exe))
      if (IsFile(fs::path(c) / "catalogue.json")) {
        paths.contentDir = Normal(c);
        break;
      }
    if (paths.contentDir.empty()) {
      error = "cannot find the game's content folder (catalogue.json); use --content DIR";
      return std::nullopt;
    }
  }
  paths.cataloguePath = (fs::path(paths.contentDir) / "catalogue.json").string();
  paths.blockedWordsPath = (fs::path(paths.contentDir) / "blocked-words.txt").string();

  // A missing dictionary is not fatal: the game then accepts no extra words (and logs why).
  for (const auto& c : DictionaryCandidates(exe))
    if (IsFile(c)) {
      paths.dictionaryPath = Normal(c);
      break;
    }
  // Built with the dictionary and shipped beside it; without it definitions need the service.
  if (!paths.dictionaryPath.empty())
    paths.definitionsIndexPath = (fs::path(paths.dictionaryPath).parent_path() / "definitions.idx").string();

  if (!dataDirOverride.empty()) {
    paths.dataDir = dataDirOverride;
  } else {
    paths.dataDir = Platform::Os::UserDataFolder("Quillmere", "Quillmere");
    if (paths.dataDir.empty()) {
      error = "cannot find a folder for saved games; use --data-dir DIR";
      return std::nullopt;
    }
  }
  return paths;
}

}  // namespace Quill
