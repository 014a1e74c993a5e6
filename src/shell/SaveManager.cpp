#include "shell/SaveManager.h"

#include <set>

#include "platform/AppStorage.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "shell/SaveFileWriter.h"

namespace Fernwick {

using Platform::AppStorage;
using Platform::JsonValue;
using Platform::Log::Error;
using Platform::Log::Info;

void SaveManager::OnCreate() {
  SingletonComponent<SaveManager>::OnCreate();
  Info("Save file path: " + SaveFilePath());
}

void SaveManager::OnPause(bool paused) {
  if (paused) Save();
}

void SaveManager::OnFocus(bool focused) {
  if (!focused) Save();
}

void SaveManager::OnQuit() { Save(); }

std::string SaveManager::SaveFilePath() const { return AppStorage::DataDirectory() + "/" + kFileName; }

void SaveManager::Register(ISaveable* saveable) {
  if (saveable) saveables.push_back(saveable);
}

std::optional<JsonValue> SaveManager::LoadSave(const ISaveable& saveable) { return LoadSave(saveable.SaveId()); }

std::optional<JsonValue> SaveManager::LoadSave(const std::string& saveId) {
  if (!loadedSave) {
    if (!AppStorage::Exists(kFileName)) return std::nullopt;
    auto text = AppStorage::ReadText(kFileName);
    if (!text) return std::nullopt;  // unreadable; AppStorage said why, and the file stays put
    std::string error;
    auto parsed = JsonValue::Parse(*text, &error);
    if (!parsed) {
      KeepUnreadableFileAside("it cannot be parsed (" + error + ")");
      return std::nullopt;
    }
    if (!parsed->IsObject()) {
      KeepUnreadableFileAside("its top level is not an object");
      return std::nullopt;
    }
    loadedSave = std::move(*parsed);
  }
  if (!loadedSave->Has(saveId)) return std::nullopt;
  return loadedSave->Get(saveId);
}

void SaveManager::KeepUnreadableFileAside(const std::string& reason) {
  std::string aside = std::string(kFileName) + ".unreadable-" + std::to_string(Platform::Clock::UnixSeconds());
  for (int n = 1; AppStorage::Exists(aside); ++n)
    aside = std::string(kFileName) + ".unreadable-" + std::to_string(Platform::Clock::UnixSeconds()) + "-" +
            std::to_string(n);
  if (AppStorage::Rename(kFileName, aside))
    Error("[SaveManager] The save file is not a valid save because " + reason + "; kept it as " + aside +
          " and starting from defaults");
  else
    Error("[SaveManager] The save file is not a valid save because " + reason +
          " and could not be moved aside; starting from defaults");
}

std::string SaveManager::Save() {
  std::set<std::string> ids;
  std::string text = "{";
  for (ISaveable* saveable : saveables) {
    std::string id = saveable->SaveId();
    if (!ids.insert(id).second) {
      Error("[SaveManager] Two sections have the save id \"" + id + "\"; the save was abandoned");
      return "";
    }
    std::string error;
    auto section = saveable->SaveText(&error);
    if (!section) {
      Error("[SaveManager] The save was abandoned: " + error + " (section \"" + id + "\")");
      return "";
    }
    if (text.size() > 1) text += ',';
    AppendJsonString(text, id);
    text += ':';
    text += *section;
  }
  text += '}';
  if (!AppStorage::WriteText(kFileName, text)) {
    Error("[SaveManager] The save file could not be written; the previous file is unchanged");
    return "";
  }
  OnSaveWritten.Raise();
  return text;
}

void SaveManager::RestoreSave(const std::string& saveString) {
  if (!AppStorage::WriteText(kFileName, saveString)) {
    Error("[SaveManager] The restored save could not be written; the app keeps running");
    return;
  }
  if (endApplication)
    endApplication();
  else
    Info("[SaveManager] Save restored; restart the app to load it");
}

}  // namespace Fernwick
