#pragma once
// The saved progress of every level ever started, by level id, in the order the records were
// first made or read (the save file keeps that order; no record is ever removed).
//
// Records read from the save file stay as their raw text until their level is first asked for:
// a veteran's save holds a record per level, and most are never opened again in a run. An
// untouched record goes back into the file byte for byte.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Json.h"

namespace Tessary {

class LevelSaveData;

class LevelSaveDataMap {
 public:
  // The record of a level, decoded on first use; null when the level has none.
  std::shared_ptr<LevelSaveData> Find(const std::string& levelId) const;
  // Whether the level's record says it was completed, without decoding it; nothing when the
  // level has no record.
  std::optional<bool> IsCompleted(const std::string& levelId) const;

  // A later record for the same id replaces the earlier one in its place.
  void Store(const std::string& levelId, std::shared_ptr<LevelSaveData> record);
  // `recordText` is a record in the save writer's exact form; `completed` is its flag.
  void StoreText(const std::string& levelId, std::string recordText, bool completed);
  void Clear();
  // Every record of `other`, each replacing this map's record for the same id.
  void Absorb(LevelSaveDataMap&& other);

  size_t Size() const { return entries_.size(); }
  const std::string& IdAt(size_t index) const { return entries_[index].id; }

  // The "levels" list of the section, as a tree and as the writer's text.
  Platform::JsonValue SaveLevels() const;
  void AppendLevelsText(std::string& out) const;

 private:
  struct Entry {
    std::string id;
    mutable std::shared_ptr<LevelSaveData> record;  // null while only the text is known
    std::string text;
    bool completed = false;
  };
  Entry* EntryFor(const std::string& levelId);
  const Entry* EntryFor(const std::string& levelId) const;
  static void Decode(const Entry& entry);
  void Append(Entry entry);  // for an id not in the map yet

  std::vector<Entry> entries_;
  std::unordered_map<std::string, size_t> index_;
};

}  // namespace Tessary
