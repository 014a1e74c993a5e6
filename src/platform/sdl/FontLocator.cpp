/*
 * Finds the font files on disk by trying sources in a fixed order and returning the first that
 * works: the override in g_override, the QUILL_FONT variable, the requested family, then the
 * kFamilies table from top to bottom. A source that was given but cannot be used logs one warning
 * and lets the search go on, so only a machine with none of the known files ends in nullopt.
 * Nothing is cached: each call looks at the disk again.
 */
#include "platform/sdl/FontLocator.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "platform/Log.h"

namespace Platform {
namespace {

struct KnownFamily {
  const char* name;
  const char* regular;
  const char* bold;
};

// Default order: the first one installed is the game's face.
constexpr KnownFamily kFamilies[] = {
    {"lato", "/usr/share/fonts/truetype/lato/Lato-Regular.ttf", "/usr/share/fonts/truetype/lato/Lato-Bold.ttf"},
    {"comfortaa", "/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf",
     "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"},
    {"dejavu sans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
     "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
};

FontFiles g_override;

// The error_code overload makes an unreadable or missing path come back as false instead of
// throwing.
bool IsFile(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

std::string Lower(std::string s) {
  // The unsigned char parameter matters: tolower is undefined for negative values, which bytes
  // above 127 would give where char is signed.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

std::optional<FontFiles> FromFamily(const KnownFamily& f) {
  if (IsFile(f.regular)) return FontFiles{f.regular, IsFile(f.bold) ? f.bold : ""};
  // A family with only its bold face installed still serves, bold for everything.
  if (IsFile(f.bold)) return FontFiles{f.bold, f.bold};
  return std::nullopt;
}

void WarnOnce(const std::string& text) {
  static std::set<std::string> said;
  if (said.insert(text).second) Log::Warning(text);
}

}  // namespace

void SetFontOverride(const std::string& regularPath, const std::string& boldPath) {
  g_override = {regularPath, boldPath};
}

std::optional<FontFiles> LocateFont(const std::string& family) {
  if (!g_override.regular.empty()) {
    if (IsFile(g_override.regular))
      return FontFiles{g_override.regular, IsFile(g_override.bold) ? g_override.bold : ""};
    WarnOnce("[Fonts] Font override \"" + g_override.regular + "\" is not a file; using the installed fonts");
  }
  if (const char* env = std::getenv("QUILL_FONT"); env && *env) {
    if (IsFile(env)) {
      // A path naming the regular face usually has its bold face beside it.
      std::string bold = env;
      // The last match is replaced, so "/Regular/Lato-Regular.ttf" becomes
      // "/Regular/Lato-Bold.ttf". Without a match, bold still equals env and the bold path stays
      // empty.
      if (auto at = bold.rfind("Regular"); at != std::string::npos) bold.replace(at, 7, "Bold");
      return FontFiles{env, bold != env && IsFile(bold) ? bold : ""};
    }
    WarnOnce(std::string("[Fonts] QUILL_FONT \"") + env + "\" is not a file; using the installed fonts");
  }
  if (!family.empty()) {
    std::string wanted = Lower(family);
    for (const auto& f : kFamilies)
      if (wanted == f.name)
        if (auto files = FromFamily(f)) return files;
    WarnOnce("[Fonts] Font family \"" + family + "\" is not installed; using the default");
  }
  for (const auto& f : kFamilies)
    if (auto files = FromFamily(f)) return files;
  return std::nullopt;
}

}  // namespace Platform
