#pragma once
// Reading the catalogue file: packs, categories and the level files they list.
#include <optional>
#include <string>
#include <vector>

#include "game/PackInfo.h"
#include "platform/Math.h"

namespace Tessary {

// "#RRGGBB" or "#RRGGBBAA"; nothing for any other text.
[[nodiscard]] std::optional<Platform::Color> ParseHexColor(const std::string& text);

// The packs of a catalogue file with their level file texts. Level paths are relative to the
// catalogue's folder and may not leave it; such a path, or a file that cannot be read, becomes a
// missing level file (logged). Nothing when the catalogue itself cannot be read.
std::optional<std::vector<PackInfo>> ReadCatalogue(const std::string& path);

}  // namespace Tessary
