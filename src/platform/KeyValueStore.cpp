/*
 * Keeps integer flags in a sorted map in memory and moves them to and from a JSON file through
 * AppStorage. Reads, changes and Flush take the store's mutex and call EnsureLoaded first, so the
 * file is read by whichever call comes first. Changes only raise `dirty_`; Flush turns the whole
 * map into one JSON object and lowers the flag once the write succeeds. The process-wide instance
 * has its own mutex, which guards its creation and removal, not its values.
 */
#include "platform/KeyValueStore.h"

#include "platform/AppStorage.h"
#include "platform/Clock.h"
#include "platform/Json.h"
#include "platform/Log.h"

namespace Platform {
namespace {
std::mutex g_instanceMutex;
std::unique_ptr<KeyValueStore> g_instance;
}  // namespace

KeyValueStore::KeyValueStore(std::string fileName) : fileName_(std::move(fileName)) {}

KeyValueStore& KeyValueStore::Instance() {
  std::lock_guard lock(g_instanceMutex);
  if (!g_instance) g_instance = std::make_unique<KeyValueStore>();
  return *g_instance;
}

void KeyValueStore::ResetInstance() {
  // References handed out by Instance() dangle after this, so callers must fetch the store again.
  std::lock_guard lock(g_instanceMutex);
  g_instance.reset();
}

void KeyValueStore::EnsureLoaded() {
  // A store loaded without a directory gets past this line on each call, so the first call after a
  // directory is set reads the file.
  if (loaded_ && !loadedWithoutDirectory_) return;
  if (AppStorage::DataDirectory().empty()) {
    if (!loaded_) Log::Warning("[KeyValueStore] No data directory set; keeping values in memory only");
    loaded_ = loadedWithoutDirectory_ = true;
    return;
  }
  // With {a:1, b:2} in the file and {a:5} in memory the result is {a:5, b:2}. `dirty_` is left as
  // it was, so the 5 still reaches the file on the next Flush.
  std::map<std::string, int, std::less<>> stored;
  ReadFile(stored);
  // Values set before the file could be read win over the stored ones.
  for (auto& [key, value] : values_) stored[key] = value;
  values_ = std::move(stored);
  loaded_ = true;
  loadedWithoutDirectory_ = false;
}

bool KeyValueStore::ReadFile(std::map<std::string, int, std::less<>>& into) {
  // A missing file counts as a valid empty store, as on a first run.
  if (!AppStorage::Exists(fileName_)) return true;
  auto text = AppStorage::ReadText(fileName_);
  if (!text) {
    KeepCorruptFileAside("it could not be read");
    return false;
  }
  std::string error;
  auto parsed = JsonValue::Parse(*text, &error);
  if (!parsed) {
    KeepCorruptFileAside(error);
    return false;
  }
  if (!parsed->IsObject()) {
    KeepCorruptFileAside("its top level is not an object");
    return false;
  }
  // One entry of the wrong type is dropped on its own; the other values still load.
  for (auto& [key, value] : parsed->Members()) {
    if (!value.IsNumber()) {
      Log::Warning("[KeyValueStore] Ignoring \"" + key + "\" in " + fileName_ + ": not a number");
      continue;
    }
    into[key] = value.AsInt();
  }
  return true;
}

void KeyValueStore::KeepCorruptFileAside(const std::string& reason) {
  std::string aside = fileName_ + ".corrupt-" + std::to_string(Clock::UnixSeconds());
  // A second corrupt file within the same second gets "-1", then "-2" and so on, so an earlier
  // copy keeps its name.
  for (int n = 1; AppStorage::Exists(aside); ++n)
    aside = fileName_ + ".corrupt-" + std::to_string(Clock::UnixSeconds()) + "-" + std::to_string(n);
  bool moved = AppStorage::Rename(fileName_, aside);
  Log::Error("[KeyValueStore] " + fileName_ + " is corrupt (" + reason + "); " +
             (moved ? "kept as " + aside : std::string("could not move it aside")) + "; starting from defaults");
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) {
  std::lock_guard lock(mutex_);
  EnsureLoaded();
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

void KeyValueStore::SetInt(std::string_view key, int value) {
  std::lock_guard lock(mutex_);
  EnsureLoaded();
  auto it = values_.find(key);
  // Storing the value already held leaves `dirty_` alone, which spares the next Flush a write.
  if (it != values_.end() && it->second == value) return;
  values_[std::string(key)] = value;
  dirty_ = true;
}

bool KeyValueStore::HasKey(std::string_view key) {
  std::lock_guard lock(mutex_);
  EnsureLoaded();
  return values_.find(key) != values_.end();
}

void KeyValueStore::DeleteKey(std::string_view key) {
  std::lock_guard lock(mutex_);
  EnsureLoaded();
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  dirty_ = true;
}

void KeyValueStore::DeleteAll() {
  std::lock_guard lock(mutex_);
  EnsureLoaded();
  if (values_.empty()) return;
  values_.clear();
  dirty_ = true;
}

bool KeyValueStore::Flush() {
  std::lock_guard lock(mutex_);
  EnsureLoaded();
  if (!dirty_) return true;
  // `dirty_` stays set here, so a Flush after the directory is known writes these values merged
  // with the stored ones.
  if (loadedWithoutDirectory_) {
    Log::Warning("[KeyValueStore] No data directory set; values not written");
    return false;
  }
  JsonValue file = JsonValue::Object();
  for (auto& [key, value] : values_) file.Set(key, value);
  if (!AppStorage::WriteText(fileName_, file.Dump(2) + "\n")) return false;
  dirty_ = false;
  return true;
}

}  // namespace Platform
