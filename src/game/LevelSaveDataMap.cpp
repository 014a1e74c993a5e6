/*
 * Keeps level records in a vector in first-seen order, with a hash index from id to position. Text
 * from the save becomes a record on the first Find or SaveLevels, and from then on the record
 * outranks the entry's text and flag. Entries are replaced in place and not removed singly, so
 * indexed positions hold until Clear.
 */
#include "game/LevelSaveDataMap.h"

#include "game/LevelSaveData.h"
#include "game/LevelSaveDataJson.h"
#include "shell/SaveFileWriter.h"

namespace Tessary {

LevelSaveDataMap::Entry* LevelSaveDataMap::EntryFor(const std::string& levelId) {
  auto it = index_.find(levelId);
  return it == index_.end() ? nullptr : &entries_[it->second];
}

const LevelSaveDataMap::Entry* LevelSaveDataMap::EntryFor(const std::string& levelId) const {
  auto it = index_.find(levelId);
  return it == index_.end() ? nullptr : &entries_[it->second];
}

void LevelSaveDataMap::Decode(const Entry& entry) {
  // Decoding again would replace the object that earlier Find callers share, and the map would
  // lose their changes.
  if (entry.record) return;
  auto record = std::make_shared<LevelSaveData>(Platform::JsonValue());
  // The text passed the writer's grammar when it was read, so it parses.
  ReadLevelRecord(*record, Platform::OrderedJson::parse(entry.text, nullptr, false));
  entry.record = std::move(record);
}

std::shared_ptr<LevelSaveData> LevelSaveDataMap::Find(const std::string& levelId) const {
  const Entry* entry = EntryFor(levelId);
  if (!entry) return nullptr;
  Decode(*entry);
  return entry->record;
}

std::optional<bool> LevelSaveDataMap::IsCompleted(const std::string& levelId) const {
  const Entry* entry = EntryFor(levelId);
  if (!entry) return std::nullopt;
  // The entry's flag dates from when the text was stored, so a change made since then shows only
  // in the record.
  return entry->record ? entry->record->completed : entry->completed;
}

void LevelSaveDataMap::Store(const std::string& levelId, std::shared_ptr<LevelSaveData> record) {
  if (Entry* entry = EntryFor(levelId)) {
    entry->record = std::move(record);
    entry->text.clear();
    return;
  }
  Append({levelId, std::move(record), {}, false});
}

void LevelSaveDataMap::StoreText(const std::string& levelId, std::string recordText, bool completed) {
  // Replacing the entry drops its decoded record, so pointers handed out earlier no longer reach
  // the map.
  if (Entry* entry = EntryFor(levelId)) {
    *entry = {levelId, nullptr, std::move(recordText), completed};
    return;
  }
  Append({levelId, nullptr, std::move(recordText), completed});
}

void LevelSaveDataMap::Append(Entry entry) {
  // Must come before the push: with three entries the new one gets position 3, and its id has not
  // been moved away yet.
  index_.emplace(entry.id, entries_.size());
  entries_.push_back(std::move(entry));
}

void LevelSaveDataMap::Absorb(LevelSaveDataMap&& other) {
  if (entries_.empty()) {
    entries_ = std::move(other.entries_);
    index_ = std::move(other.index_);
  } else {
    for (auto& entry : other.entries_) {
      if (Entry* mine = EntryFor(entry.id))
        *mine = std::move(entry);
      else
        Append(std::move(entry));
    }
  }
  // Moved-from containers and entries have unspecified contents; clearing leaves the other map
  // empty and usable.
  other.Clear();
}

void LevelSaveDataMap::Clear() {
  entries_.clear();
  index_.clear();
}

Platform::JsonValue LevelSaveDataMap::SaveLevels() const {
  Platform::OrderedJson levels = Platform::OrderedJson::array();
  for (const auto& entry : entries_) {
    // Building the tree decodes every entry, so a later AppendLevelsText writes from the records
    // instead of copying text.
    Decode(entry);
    Platform::OrderedJson item = Platform::OrderedJson::object();
    item["id"] = entry.id;
    item["data"] = LevelRecordJson(*entry.record);
    levels.push_back(std::move(item));
  }
  return Platform::FromNlohmann(std::move(levels));
}

void LevelSaveDataMap::AppendLevelsText(std::string& out) const {
  out += '[';
  for (size_t i = 0; i < entries_.size(); ++i) {
    const Entry& entry = entries_[i];
    if (i) out += ',';
    out += "{\"id\":";
    Fernwick::AppendJsonString(out, entry.id);
    out += ",\"data\":";
    // Once decoded the record may have changed, so it is written afresh; the text of an
    // untouched one is exactly what writing it would give.
    if (entry.record)
      AppendLevelRecordText(out, *entry.record);
    else
      out += entry.text;
    out += '}';
  }
  out += ']';
}

}  // namespace Tessary
