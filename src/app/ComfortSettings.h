#pragma once
// The player's comfort choices from the settings popup (reduced motion, large text, the light or
// dark look), kept in
// the data folder's "settings.json" beside the online settings, whose members are left as they
// are when a choice is written.
#include <string_view>

#include "app/Theme.h"

namespace Quill {

struct ComfortSettings {
  bool reducedMotion = false;
  bool largeText = false;
  Theme::Mode theme = Theme::Mode::Light;
};

inline constexpr const char* kReducedMotionKey = "reducedMotion";
inline constexpr const char* kLargeTextKey = "largeText";
// "light" or "dark".
inline constexpr const char* kThemeKey = "theme";
// How much larger "large text" draws every label, where its room allows.
inline constexpr float kLargeTextScale = 1.3f;

// Reads the choices (a missing or damaged file, or a member of the wrong type: the default).
ComfortSettings ReadComfortSettings();
// Writes one choice into the settings file; false (logged) when it cannot be written. A damaged
// file is replaced by one holding only the choice.
bool SaveComfortSetting(std::string_view key, bool on);
bool SaveThemeSetting(Theme::Mode mode);

}  // namespace Quill
