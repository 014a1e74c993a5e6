#pragma once
// Checks of shipped content: each level against the rules of the level format and of a good
// board, and a whole catalogue with its level files.
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "support/LevelGenLevel.h"

// Every rule the level breaks, as a readable line; empty when the level is good.
std::vector<std::string> LevelProblems(const LevelGenLevel& level, const std::set<std::string>& blocked);

// Reads a level file by its path as written in the catalogue; nothing when it cannot be read.
using LevelFileReader = std::function<std::optional<std::string>(const std::string& path)>;

// "FILE: problem" lines for the catalogue text and every level it lists: readable level files,
// ids unique over the whole catalogue, each level's own rules, names, colours and backgrounds.
std::vector<std::string> CatalogueProblems(std::string_view catalogueText, std::string_view catalogueName,
                                           const LevelFileReader& readLevel, const std::set<std::string>& blocked);

// The background styles the app can draw.
const std::vector<std::string>& BackgroundStyles();

// "#RRGGBB" or "#RRGGBBAA".
bool IsColourText(std::string_view text);
