#include "shell/SaveManager.h"

#include <array>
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

namespace {

// Splits the text of a JSON object into its members' key and value texts without parsing the
// values (strings and nesting are followed, so no quote or bracket inside a value can end it
// early). False when the text is not plainly an object of members; the caller then parses it
// whole, which reports why.
constexpr auto kStructural = [] {
  std::array<bool, 256> table{};
  for (unsigned char c : std::string_view("\"{}[]")) table[c] = true;
  return table;
}();

bool SplitObject(std::string_view text, std::vector<std::pair<std::string, std::string_view>>& members) {
  size_t i = 0, n = text.size();
  auto skipSpace = [&] {
    while (i < n && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
  };
  auto skipString = [&] {  // at the opening quote; false when it does not end
    for (++i; i < n; ++i) {
      if (text[i] == '\\')
        ++i;
      else if (text[i] == '"')
        return ++i, true;
    }
    return false;
  };
  skipSpace();
  if (i >= n || text[i] != '{') return false;
  ++i;
  skipSpace();
  if (i < n && text[i] == '}') {
    ++i;
    skipSpace();
    return i == n;
  }
  while (true) {
    skipSpace();
    if (i >= n || text[i] != '"') return false;
    size_t keyStart = i + 1;
    if (!skipString()) return false;
    std::string_view key = text.substr(keyStart, i - 1 - keyStart);
    if (key.find('\\') != std::string_view::npos) return false;  // escaped keys: the full parse reads them
    skipSpace();
    if (i >= n || text[i] != ':') return false;
    ++i;
    skipSpace();
    size_t valueStart = i;
    int depth = 0;
    while (i < n) {
      // Inside a nested value only quotes and brackets matter: skip everything else in one
      // tight loop (a veteran's progress section is most of a large file).
      if (depth > 0)
        while (i < n && !kStructural[static_cast<unsigned char>(text[i])]) ++i;
      if (i >= n) break;
      char c = text[i];
      if (c == '"') {
        if (!skipString()) return false;
        if (depth == 0) break;
        continue;
      }
      if (c == '{' || c == '[')
        ++depth;
      else if (c == '}' || c == ']') {
        if (depth == 0) break;  // the end of the envelope after a scalar
        if (--depth == 0) {
          ++i;
          break;
        }
      } else if (depth == 0 && (c == ',' || c == ' ' || c == '\t' || c == '\n' || c == '\r')) {
        break;
      }
      ++i;
    }
    if (depth != 0 || i == valueStart) return false;
    members.emplace_back(std::string(key), text.substr(valueStart, i - valueStart));
    skipSpace();
    if (i >= n) return false;
    if (text[i] == ',') {
      ++i;
      continue;
    }
    if (text[i] != '}') return false;
    ++i;
    skipSpace();
    return i == n;
  }
}

}  // namespace

bool SaveManager::ReadFile() {
  if (fileRead_) return true;
  if (!AppStorage::Exists(kFileName)) return false;
  auto text = AppStorage::ReadText(kFileName);
  if (!text) return false;  // unreadable; AppStorage said why, and the file stays put
  loadedText_ = std::move(*text);
  fileRead_ = true;
  sectionTexts_.clear();
  split_ = SplitObject(loadedText_, sectionTexts_);
  if (!split_) sectionTexts_.clear();
  return true;
}

std::optional<JsonValue> SaveManager::ParseWholeFile() {
  std::string error;
  auto parsed = JsonValue::Parse(loadedText_, &error);
  if (!parsed) {
    KeepUnreadableFileAside("it cannot be parsed (" + error + ")");
    return std::nullopt;
  }
  if (!parsed->IsObject()) {
    KeepUnreadableFileAside("its top level is not an object");
    return std::nullopt;
  }
  return parsed;
}

std::optional<std::string_view> SaveManager::LoadSaveText(const std::string& saveId) {
  if (setAside_.count(saveId) || !ReadFile() || !split_) return std::nullopt;
  for (auto it = sectionTexts_.rbegin(); it != sectionTexts_.rend(); ++it)
    if (it->first == saveId) return it->second;
  return std::nullopt;
}

std::optional<JsonValue> SaveManager::LoadSave(const std::string& saveId) {
  if (setAside_.count(saveId)) return std::nullopt;
  if (!loadedSave || split_) {
    if (!ReadFile()) return std::nullopt;
    if (!split_) {
      auto parsed = ParseWholeFile();
      if (!parsed) return std::nullopt;
      loadedSave = std::move(*parsed);
    } else {
      // Only the section asked for is parsed; the others wait for their owners.
      if (!loadedSave) loadedSave = JsonValue::Object();
      if (!loadedSave->Has(saveId)) {
        auto text = LoadSaveText(saveId);
        if (!text) return std::nullopt;
        std::string error;
        auto section = JsonValue::Parse(*text, &error);
        if (!section) {
          SetSectionAside(saveId, "cannot be parsed (" + error + ")");
          return std::nullopt;
        }
        loadedSave->Set(saveId, std::move(*section));
      }
    }
  }
  if (!loadedSave->Has(saveId)) return std::nullopt;
  return loadedSave->Get(saveId);
}

void SaveManager::RejectSection(const std::string& saveId, const std::string& why) {
  if (!AppStorage::Exists(kFileName)) return;
  SetSectionAside(saveId, why);
}

std::string SaveManager::AsideName() {
  const std::string stamped = std::string(kFileName) + ".unreadable-" + std::to_string(Platform::Clock::UnixSeconds());
  std::string aside = stamped;
  for (int n = 1; AppStorage::Exists(aside); ++n) aside = stamped + "-" + std::to_string(n);
  return aside;
}

void SaveManager::SetSectionAside(const std::string& saveId, const std::string& reason, const std::string& outcome) {
  setAside_.insert(saveId);
  if (loadedSave) loadedSave->Remove(saveId);
  const std::string what = "[SaveManager] The save file's section \"" + saveId + "\" " + reason;
  const std::string rest = "; " + outcome;
  if (!copiedAs_.empty()) {
    Error(what + rest + " (the copy kept as " + copiedAs_ + " holds it)");
    return;
  }
  // Copied, not moved: the intact sections are still read from the file.
  const std::string aside = AsideName();
  bool haveText = fileRead_ || ReadFile();
  if (haveText && AppStorage::WriteText(aside, loadedText_)) {
    copiedAs_ = aside;
    Error(what + "; kept a copy of the file as " + aside + rest);
  } else {
    Error(what + "; no copy of the file could be kept" + rest);
  }
}

void SaveManager::KeepUnreadableFileAside(const std::string& reason) {
  const std::string aside = AsideName();
  // Whatever was read of it is forgotten with it: owners start from their defaults.
  fileRead_ = split_ = false;
  loadedText_.clear();
  sectionTexts_.clear();
  loadedSave.reset();
  unclaimed_.reset();
  if (AppStorage::Rename(kFileName, aside))
    Error("[SaveManager] The save file is not a valid save because " + reason + "; kept it as " + aside +
          " and starting from defaults");
  else
    Error("[SaveManager] The save file is not a valid save because " + reason +
          " and could not be moved aside; starting from defaults");
}

std::string SaveManager::Save() {
  if (restoredPending_) {
    // The restored file is what the next start must read: the quit that follows the restore
    // would otherwise write this run's state over it.
    Info("[SaveManager] A restored save waits for the next start; this run's state is not written over it");
    return "";
  }
  lastSaveFailed_ = true;  // until the file is written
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
      // NOLINTNEXTLINE(performance-inefficient-string-concatenation): a rare error line
      Error("[SaveManager] The save was abandoned: " + error + " (section \"" + id + "\")");
      return "";
    }
    if (text.size() > 1) text += ',';
    AppendJsonString(text, id);
    text += ':';
    text += *section;
  }
  AppendUnclaimedSections(text, ids);
  text += '}';
  if (!AppStorage::WriteText(kFileName, text)) {
    Error("[SaveManager] The save file could not be written; the previous file is unchanged");
    return "";
  }
  lastSaveFailed_ = false;
  OnSaveWritten.Raise();
  return text;
}

void SaveManager::AppendUnclaimedSections(std::string& text, const std::set<std::string>& written) {
  if (!unclaimed_) {
    // Read now if no owner asked: the file is about to be replaced.
    if (ReadFile() && !split_ && !loadedSave)
      if (auto parsed = ParseWholeFile()) loadedSave = std::move(*parsed);
    unclaimed_.emplace();
    std::vector<std::pair<std::string, std::string>> candidates;
    if (fileRead_ && split_) {
      for (const auto& [id, sectionText] : sectionTexts_)
        if (auto last = LoadSaveText(id); last && last->data() == sectionText.data())  // the last of a repeated id
          candidates.emplace_back(id, std::string(sectionText));
    } else if (loadedSave) {
      for (const auto& [id, section] : loadedSave->Members()) candidates.emplace_back(id, section.Dump());
    }
    for (auto& [id, sectionText] : candidates) {
      if (setAside_.count(id) || written.count(id)) continue;
      std::string error;
      if (JsonValue::Parse(sectionText, &error))
        unclaimed_->emplace_back(id, std::move(sectionText));
      else
        SetSectionAside(id, "belongs to no part of this version and cannot be parsed (" + error + ")",
                        "it is left out of the file from now on and the others are kept");
    }
  }
  for (const auto& [id, sectionText] : *unclaimed_) {
    if (written.count(id)) continue;  // an owner that registered since writes it now
    if (text.size() > 1) text += ',';
    AppendJsonString(text, id);
    text += ':';
    text += sectionText;
  }
}

void SaveManager::RestoreSave(const std::string& saveString) {
  if (!AppStorage::WriteText(kFileName, saveString)) {
    Error("[SaveManager] The restored save could not be written; the app keeps running");
    return;
  }
  restoredPending_ = true;
  if (endApplication)
    endApplication();
  else
    Info("[SaveManager] Save restored; restart the app to load it");
}

}  // namespace Fernwick
