#pragma once
// Origins (etymologies) from the collaborative dictionary's dictd files: the index (headword,
// offset and length in base64) and the decompressed text. An entry's origin is the first
// bracketed passage of its opening paragraph that reads as an etymology ("[AS. cat; akin to
// ...]") rather than a usage label ("[Obs.]"); accent codes become the letters they stand for.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Definitions {

// Lower-cased headword -> the first origin found among its entries, for headwords `wanted`
// accepts.
std::unordered_map<std::string, std::string> GcideOrigins(std::string_view indexText, std::string_view dictText,
                                                          const std::function<bool(const std::string&)>& wanted);

// The origin in an entry's text, or "" when it has none.
std::string GcideEntryOrigin(std::string_view entry);

}  // namespace Definitions
