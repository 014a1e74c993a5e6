/*
 * Brings the save and flags up to date on disk, copies both, and only then clears the flags and
 * restores a save rebuilt from the kept sections. A file-wide flag carries the restart request:
 * ResetProgress and RequestRestart set it, and TakeRestartRequest reads and clears it.
 */
#include "app/ProgressReset.h"

#include <array>

#include "platform/AppStorage.h"
#include "platform/Json.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "shell/SaveManager.h"

namespace Quill {

namespace {

using Platform::AppStorage;

bool g_restartRequested = false;

// Choices of the player's that a fresh start keeps: flags, then save sections.
constexpr std::array kKeptFlags = {"AdsDisabled", "adConsentAsked"};
constexpr std::array kKeptSections = {"sound_manager"};

// A file that exists but cannot be read returns false, which stops the reset before anything is
// deleted.
bool CopyAside(const std::string& name, const std::string& copy) {
  auto text = AppStorage::ReadText(name);
  if (!text) return !AppStorage::Exists(name);  // nothing to keep is not a failure
  return AppStorage::WriteText(copy, *text);
}

// Text that does not parse, or is not an object, gives an empty object, so a damaged save still
// resets.
std::string FreshSave(const std::string& current) {
  Platform::JsonValue fresh = Platform::JsonValue::Object();
  if (auto parsed = Platform::JsonValue::Parse(current); parsed && parsed->IsObject())
    for (const char* id : kKeptSections)
      if (parsed->Has(id)) fresh.Set(id, (*parsed)[id]);
  return fresh.Dump();
}

}  // namespace

std::string ResetProgress(Fernwick::SaveManager& saves, long long unixTime) {
  // The save on disk is brought up to date first, so the copy holds this very moment.
  saves.Save();
  auto& flags = Platform::KeyValueStore::Instance();
  flags.Flush();
  const std::string stamp = std::to_string(unixTime);
  std::string saveCopy = "save-before-reset-" + stamp + ".json";
  if (!CopyAside(Fernwick::SaveManager::kFileName, saveCopy) ||
      !CopyAside(Platform::KeyValueStore::kFileName, "prefs-before-reset-" + stamp + ".json")) {
    Platform::Log::Error("[Quillmere] The old progress could not be kept aside; nothing was reset");
    return "";
  }
  // DeleteAll would take these values too, so they wait here. Absent keys are skipped rather than
  // written back as 0: with only adConsentAsked present, n is 1 and one SetInt follows.
  std::array<std::pair<const char*, int>, kKeptFlags.size()> kept{};
  std::size_t n = 0;
  for (const char* key : kKeptFlags)
    if (flags.HasKey(key)) kept[n++] = {key, flags.GetInt(key)};
  flags.DeleteAll();
  for (std::size_t i = 0; i < n; ++i) flags.SetInt(kept[i].first, kept[i].second);
  flags.Flush();

  Platform::Log::Info("[Quillmere] Progress reset; the old save is kept as " + saveCopy);
  g_restartRequested = true;
  saves.RestoreSave(FreshSave(AppStorage::ReadText(saveCopy).value_or("{}")));
  return saveCopy;
}

void RequestRestart() { g_restartRequested = true; }

bool TakeRestartRequest() {
  bool asked = g_restartRequested;
  g_restartRequested = false;
  return asked;
}

}  // namespace Quill
