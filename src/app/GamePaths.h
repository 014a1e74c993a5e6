#pragma once
// Where the game finds what it ships with (the content folder, the dictionary) and where it keeps
// the player's data, from the command line or from where the executable sits.
#include <optional>
#include <string>
#include <vector>

namespace Quill {

struct GamePaths {
  std::string contentDir;  // holds catalogue.json
  std::string cataloguePath;
  std::string dictionaryPath;  // one lower-case word per line
  std::string blockedWordsPath;
  std::string definitionsIndexPath;  // offline definitions, beside the dictionary (may be missing)
  std::string dataDir;               // saves and preferences
};

// The places searched for the shipped content, in order: beside the executable, one and two
// levels up (a build folder inside the source tree), then the installed layout (bin/ beside
// share/quillmere/). Nothing is compiled in: an installed or moved game finds its own files.
std::vector<std::string> ContentCandidates(const std::string& executableFolder);
std::vector<std::string> DictionaryCandidates(const std::string& executableFolder);

// Resolves every path; `error` explains the first one that cannot be found (nullopt then).
std::optional<GamePaths> ResolvePaths(const std::string& contentOverride, const std::string& dataDirOverride,
                                      std::string& error);

}  // namespace Quill
