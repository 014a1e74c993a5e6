/*
 * Reads and writes the comfort choices as members of one JSON file. Reading starts from the
 * struct's defaults and replaces a field when its member has a usable value. Both save functions
 * go through SaveSetting, which reloads the file, sets one member and writes the whole text back.
 */
#include "app/ComfortSettings.h"

#include "platform/AppStorage.h"
#include "platform/Json.h"
#include "platform/Log.h"

namespace Quill {

namespace {

constexpr const char* kFile = "settings.json";

Platform::JsonValue ReadFile() {
  if (auto text = Platform::AppStorage::ReadText(kFile))
    if (auto json = Platform::JsonValue::Parse(*text); json && json->IsObject()) return *json;
  return Platform::JsonValue::Object();
}

}  // namespace

ComfortSettings ReadComfortSettings() {
  Platform::JsonValue file = ReadFile();
  ComfortSettings s;
  if (file[kReducedMotionKey].IsBool()) s.reducedMotion = file[kReducedMotionKey].AsBool();
  if (file[kLargeTextKey].IsBool()) s.largeText = file[kLargeTextKey].AsBool();
  // A missing theme stays light silently; a present one that is neither "dark" nor "light", such
  // as "Dark" or 3, also logs a warning.
  if (file.Has(kThemeKey)) {
    const Platform::JsonValue& theme = file[kThemeKey];
    if (theme.IsString() && theme.AsString() == "dark")
      s.theme = Theme::Mode::Dark;
    else if (!theme.IsString() || theme.AsString() != "light")
      Platform::Log::Warning("[Quillmere] Unknown theme in the settings; the light one is used");
  }
  return s;
}

namespace {
template <class T>
bool SaveSetting(std::string_view key, T value) {
  // Read again here so members written since the last read survive.
  Platform::JsonValue file = ReadFile();
  file.Set(key, value);
  if (Platform::AppStorage::WriteText(kFile, file.Dump(2) + "\n")) return true;
  Platform::Log::Error("[Quillmere] The setting " + std::string(key) + " could not be saved");
  return false;
}
}  // namespace

bool SaveComfortSetting(std::string_view key, bool on) { return SaveSetting(key, on); }

bool SaveThemeSetting(Theme::Mode mode) {
  return SaveSetting(kThemeKey, std::string(mode == Theme::Mode::Dark ? "dark" : "light"));
}

}  // namespace Quill
