#pragma once
// Checks of shipped content: each level against the rules of the level format and of a good
// board, and a whole catalogue with its level files.
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "support/BlockedWords.h"
#include "support/LevelGenLevel.h"

namespace Tessary {

// The word lists a level's words are checked against.
struct ContentRules {
  BlockedWordList blocked;
  // The common band (lower case) target words come from; empty: not checked.
  std::set<std::string> common;
};

// Every rule the level breaks, as a readable line; empty when the level is good.
std::vector<std::string> LevelProblems(const LevelGenLevel& level, const ContentRules& rules);

// Reads a level file by its path as written in the catalogue; nothing when it cannot be read.
using LevelFileReader = std::function<std::optional<std::string>(const std::string& path)>;

// "FILE: problem" lines for the catalogue text and every level it lists: readable level files,
// ids and letter sets unique over the whole catalogue, each level's own rules, the level ranges
// of the ten destinations' categories, names, colours and backgrounds.
std::vector<std::string> CatalogueProblems(std::string_view catalogueText, std::string_view catalogueName,
                                           const LevelFileReader& readLevel, const ContentRules& rules);

// The number of a "Quillmere_N" level file, whatever its folder and extension.
std::optional<int> RegularLevelNumber(std::string_view path);

// The level files a catalogue lists, in play order; none when it is no catalogue.
std::vector<std::string> ListedLevelPaths(std::string_view catalogueText);

// The background styles the app can draw.
const std::vector<std::string>& BackgroundStyles();

// "#RRGGBB" or "#RRGGBBAA".
bool IsColourText(std::string_view text);

}  // namespace Tessary
