/*
 * Creates, checks and converts the record of one level's progress. A new record takes its shape
 * from the level data, while a loaded one takes whatever shape the saved JSON has, so FitsLevel is
 * the test of whether it matches a level. The record is written in two ways, as a JSON tree and
 * directly as text, with the same members in the same order. A change to the format has to be made
 * in both writers and in ReadLevelRecord.
 */
#include "game/LevelSaveData.h"

#include <algorithm>
#include <utility>

#include "game/LevelData.h"
#include "game/LevelSaveDataJson.h"
#include "shell/SaveFileWriter.h"

namespace Tessary {

using Platform::JsonValue;

LevelSaveData::LevelSaveData(const LevelData& levelData) { Initialize(levelData); }

LevelSaveData::LevelSaveData(const JsonValue& savedData) { LoadSave(savedData); }

// Expects an empty hint table, because hint entries are appended while the grid is replaced. For a
// list level the grid isn't touched.
void LevelSaveData::Initialize(const LevelData& levelData) {
  InitializeHintIndices(levelData);
  if (levelData.LevelType() == LevelData::Type::Grid) InitializeCharacterGrid(levelData);
}

// Clearing comes first: without it, Initialize would add a second hint entry for each target word.
void LevelSaveData::Reset(const LevelData& levelData) {
  foundWords.clear();
  hintIndicesUsed.clear();
  characterGrid.clear();
  extraWords = 0;
  Initialize(levelData);
}

// One flag per byte of the word, so "cat" gets three false flags. FitsLevel relies on the same
// length.
void LevelSaveData::InitializeHintIndices(const LevelData& levelData) {
  for (const auto& w : levelData.Words()) hintIndicesUsed.emplace_back(w.Word, std::vector<bool>(w.Word.size(), false));
}

void LevelSaveData::InitializeCharacterGrid(const LevelData& levelData) {
  // A negative size from the level file becomes 0; converted to an unsigned size it would ask for
  // an enormous grid.
  int rows = std::max(0, levelData.BoardRows()), cols = std::max(0, levelData.BoardCols());
  // The whole grid starts as kNoCell, then the cells under words are opened. In a 3x3 grid with
  // "cat" across the top row, that row becomes kEmptyCell and the other six cells stay kNoCell.
  // Crossing words just set a shared cell twice.
  characterGrid.assign(rows, std::vector<char>(cols, kNoCell));
  for (const auto& w : levelData.Words())
    for (int i = 0; i < w.Length(); ++i)
      if (char* cell = CellAt(w.RowOf(i), w.ColOf(i))) *cell = kEmptyCell;
}

// The comparison is exact, including case, unlike the level's own word lookup.
bool LevelSaveData::HasFoundWord(const std::string& word) const {
  for (const auto& f : foundWords)
    if (f == word) return true;
  return false;
}

const std::vector<bool>* LevelSaveData::HintIndicesFor(const std::string& word) const {
  for (const auto& [key, flags] : hintIndicesUsed)
    if (key == word) return &flags;
  return nullptr;
}

// Reuses the const search. Casting the const away is allowed because this overload runs on a
// non-const record. The pointer holds until the hint table changes.
std::vector<bool>* LevelSaveData::HintIndicesFor(const std::string& word) {
  return const_cast<std::vector<bool>*>(std::as_const(*this).HintIndicesFor(word));
}

// The column is checked against its own row, since rows loaded from a save may differ in length.
// The pointer is valid until the grid is rebuilt.
char* LevelSaveData::CellAt(int row, int col) {
  if (row < 0 || row >= int(characterGrid.size())) return nullptr;
  auto& line = characterGrid[row];
  if (col < 0 || col >= int(line.size())) return nullptr;
  return &line[col];
}

// Compares shape, not content: letters in the cells aren't checked, and hint entries for words the
// level doesn't have are ignored.
bool LevelSaveData::FitsLevel(const LevelData& levelData, std::string* why) const {
  auto fail = [&](std::string reason) {
    if (why) *why = std::move(reason);
    return false;
  };
  for (const auto& w : levelData.Words()) {
    const std::vector<bool>* flags = HintIndicesFor(w.Word);
    if (!flags) return fail("no hint entry for " + w.Word);
    if (flags->size() != w.Word.size()) return fail("the hint entry for " + w.Word + " has the wrong length");
  }
  if (levelData.LevelType() != LevelData::Type::Grid) return true;
  // Uses the same lower limit of 0 as InitializeCharacterGrid, so a freshly made record fits its
  // own level.
  if (int(characterGrid.size()) != std::max(0, levelData.BoardRows()))
    return fail("the grid has " + std::to_string(characterGrid.size()) + " rows");
  for (const auto& row : characterGrid)
    if (int(row.size()) != std::max(0, levelData.BoardCols())) return fail("a grid row has the wrong width");
  return true;
}

namespace {

using Platform::OrderedJson;

// An array of key and value pairs, not one object with a member per word, so the order survives
// and a repeated word keeps its own entry.
OrderedJson HintIndicesJson(const LevelSaveData& record) {
  OrderedJson list = OrderedJson::array();
  for (const auto& [key, flags] : record.hintIndicesUsed) {
    OrderedJson values = OrderedJson::array();
    for (bool f : flags) values.push_back(bool(f));
    OrderedJson entry = OrderedJson::object();
    entry["key"] = key;
    entry["value"] = std::move(values);
    list.push_back(std::move(entry));
  }
  return list;
}

OrderedJson CharacterGridJson(const LevelSaveData& record) {
  OrderedJson rows = OrderedJson::array();
  for (const auto& row : record.characterGrid) {
    OrderedJson codes = OrderedJson::array();
    // Plain char may be signed. Going through unsigned char writes byte 0xE9 as 233, not -23, and
    // an empty word cell as 32.
    for (char c : row) codes.push_back(int(static_cast<unsigned char>(c)));
    rows.push_back(std::move(codes));
  }
  return rows;
}

// Neutral reads, as the save format promises: a missing or mistyped member is empty.
const OrderedJson* Member(const OrderedJson& json, const char* key) {
  if (!json.is_object()) return nullptr;
  auto it = json.find(key);
  return it == json.end() ? nullptr : &*it;
}
std::string TextOf(const OrderedJson* j) { return j && j->is_string() ? j->get<std::string>() : std::string(); }
// Converting a double outside the int range is undefined in C++, so such values are clamped first.
// Fractions are cut off: 3.9 reads as 3.
int IntOf(const OrderedJson* j) {
  if (!j || !j->is_number()) return 0;
  double d = j->get<double>();
  if (d >= 2147483647.0) return 2147483647;
  if (d <= -2147483648.0) return -2147483647 - 1;
  return int(d);
}
bool BoolOf(const OrderedJson* j) { return j && j->is_boolean() && j->get<bool>(); }
const OrderedJson& ArrayOf(const OrderedJson* j) {
  // Static, so the returned reference stays valid and callers can loop over the result without a
  // null check.
  static const OrderedJson empty = OrderedJson::array();
  return j && j->is_array() ? *j : empty;
}

}  // namespace

OrderedJson LevelRecordJson(const LevelSaveData& record) {
  OrderedJson json = OrderedJson::object();
  OrderedJson found = OrderedJson::array();
  for (const auto& w : record.foundWords) found.push_back(w);
  json["found_words"] = std::move(found);
  json["hint_indices"] = HintIndicesJson(record);
  json["character_grid"] = CharacterGridJson(record);
  json["completed"] = record.completed;
  json["extra_words"] = record.extraWords;
  return json;
}

// Replaces every field, so nothing from the earlier record remains. Mistyped entries are kept as
// neutral values, not skipped, which leaves the positions of flags and cells unchanged.
void ReadLevelRecord(LevelSaveData& record, const OrderedJson& json) {
  record.foundWords.clear();
  for (const auto& w : ArrayOf(Member(json, "found_words"))) record.foundWords.push_back(TextOf(&w));
  record.hintIndicesUsed.clear();
  for (const auto& entry : ArrayOf(Member(json, "hint_indices"))) {
    std::vector<bool> flags;
    for (const auto& v : ArrayOf(Member(entry, "value"))) flags.push_back(BoolOf(&v));
    record.hintIndicesUsed.emplace_back(TextOf(Member(entry, "key")), std::move(flags));
  }
  record.characterGrid.clear();
  for (const auto& row : ArrayOf(Member(json, "character_grid"))) {
    std::vector<char> line;
    // Turns 233 back into the byte it was written from. A code that isn't a number becomes 0,
    // which is kNoCell.
    for (const auto& code : ArrayOf(&row)) line.push_back(char(IntOf(&code)));
    record.characterGrid.push_back(std::move(line));
  }
  record.completed = BoolOf(Member(json, "completed"));
  record.extraWords = IntOf(Member(json, "extra_words"));
}

// Writes the members of LevelRecordJson without building a tree, and appends to whatever the
// string already holds. A list level with nothing found gives an empty found_words array, its hint
// entries, an empty character_grid, false and 0.
void AppendLevelRecordText(std::string& out, const LevelSaveData& record) {
  out += "{\"found_words\":[";
  for (size_t i = 0; i < record.foundWords.size(); ++i) {
    if (i) out += ',';
    Fernwick::AppendJsonString(out, record.foundWords[i]);
  }
  out += "],\"hint_indices\":[";
  bool first = true;
  for (const auto& [key, flags] : record.hintIndicesUsed) {
    if (!first) out += ',';
    first = false;
    out += "{\"key\":";
    Fernwick::AppendJsonString(out, key);
    out += ",\"value\":[";
    for (size_t i = 0; i < flags.size(); ++i) {
      if (i) out += ',';
      out += flags[i] ? "true" : "false";
    }
    out += "]}";
  }
  out += "],\"character_grid\":[";
  for (size_t r = 0; r < record.characterGrid.size(); ++r) {
    if (r) out += ',';
    out += '[';
    const auto& row = record.characterGrid[r];
    for (size_t c = 0; c < row.size(); ++c) {
      if (c) out += ',';
      // The same unsigned step as in CharacterGridJson, so both writers give equal numbers.
      out += std::to_string(int(static_cast<unsigned char>(row[c])));
    }
    out += ']';
  }
  out += "],\"completed\":";
  out += record.completed ? "true" : "false";
  out += ",\"extra_words\":";
  out += std::to_string(record.extraWords);
  out += '}';
}

JsonValue LevelSaveData::Save() const { return Platform::FromNlohmann(LevelRecordJson(*this)); }
JsonValue LevelSaveData::SaveHintIndices() const { return Platform::FromNlohmann(HintIndicesJson(*this)); }
JsonValue LevelSaveData::SaveCharacterGrid() const { return Platform::FromNlohmann(CharacterGridJson(*this)); }

void LevelSaveData::LoadSave(const JsonValue& json) { ReadLevelRecord(*this, Platform::NlohmannView(json)); }

// This loader and the two below each replace one part of the record and leave the rest alone,
// whereas LoadSave replaces everything.
void LevelSaveData::LoadSavedFoundWords(const JsonValue& array) {
  foundWords.clear();
  for (const auto& w : array.AsArray()) foundWords.push_back(w.AsString());
}

void LevelSaveData::LoadSavedHintIndices(const JsonValue& array) {
  hintIndicesUsed.clear();
  for (const auto& entry : array.AsArray()) {
    std::vector<bool> flags;
    for (const auto& v : entry["value"].AsArray()) flags.push_back(v.AsBool());
    hintIndicesUsed.emplace_back(entry["key"].AsString(), std::move(flags));
  }
}

// Takes the rows as they come, without comparing their widths to a level.
void LevelSaveData::LoadSavedCharacterGrid(const JsonValue& array) {
  characterGrid.clear();
  for (const auto& row : array.AsArray()) {
    std::vector<char> line;
    for (const auto& code : row.AsArray()) line.push_back(char(code.AsInt()));
    characterGrid.push_back(std::move(line));
  }
}

}  // namespace Tessary
