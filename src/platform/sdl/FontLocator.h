#pragma once
// Where the font files are, found at run time: an explicit override (SetFontOverride, then the
// QUILL_FONT environment variable, a path to a .ttf), otherwise the first installed of the known
// families. A family name asks for that family first and falls back to the default order.
#include <optional>
#include <string>

namespace Platform {

struct FontFiles {
  std::string regular;
  std::string bold;  // empty when the family has no bold face installed
};

// Uses these files for every family; empty paths restore discovery.
void SetFontOverride(const std::string& regularPath, const std::string& boldPath = "");
// The files for `family` ("" for the default); nullopt when no font at all can be found.
std::optional<FontFiles> LocateFont(const std::string& family);

}  // namespace Platform
