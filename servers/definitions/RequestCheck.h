#pragma once
// What the service accepts: exactly one `define`, a word of letters, hyphens and apostrophes of
// at most 64 bytes, and exactly one `lang`, which must be "en". Other parameters are ignored.
#include <map>
#include <optional>
#include <string>

namespace DefinitionService {

// The word to look up, or nothing when the request must be refused with 400.
std::optional<std::string> CheckedWord(const std::multimap<std::string, std::string>& params);

}  // namespace DefinitionService
