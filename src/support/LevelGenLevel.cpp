/*
 * Turns a request into a level and moves levels to and from their JSON file form. BuildLevel picks
 * the wheel letters, tries a crossword unless a list is asked for, and falls back to a list board
 * when no layout comes back. LevelFileText writes a level out, and ReadLevelFile reads such text
 * back, collecting type mismatches instead of stopping at the first. The coin choices come from a
 * stream seeded by the request, so they can be repeated.
 */
#include "support/LevelGenLevel.h"

#include <algorithm>
#include <set>

#include "platform/Json.h"
#include "platform/Random.h"
#include "support/CrosswordBuilder.h"
#include "support/GridLimits.h"
#include "support/LevelGenLetters.h"

namespace Tessary {

std::string LevelFileText(const LevelGenLevel& level) {
  using Platform::JsonValue;
  bool grid = level.type == LevelGenLevel::Type::Grid;
  JsonValue root = JsonValue::Object();
  root.Set("id", level.id);
  // The enum's number goes into the file, so renumbering Type would change what existing files
  // mean.
  root.Set("type", int(level.type));
  root.Set("letters", level.letters);
  if (grid) {
    root.Set("rowCount", level.rowCount);
    root.Set("colCount", level.colCount);
  }
  JsonValue words = JsonValue::Array();
  for (const LevelGenWord& w : level.words) {
    JsonValue word = JsonValue::Object();
    word.Set("word", w.word);
    word.Set("awardCoins", w.awardCoins);
    if (grid) {
      word.Set("vertical", w.vertical);
      word.Set("rowIndex", w.rowIndex);
      word.Set("colIndex", w.colIndex);
      JsonValue coins = JsonValue::Array();
      for (int i : w.coinIndices) coins.Append(i);
      word.Set("coinIndices", coins);
    }
    words.Append(word);
  }
  root.Set("words", words);
  return root.Dump();
}

namespace {
using Platform::JsonValue;

// Collects type mismatches for one read; the list belongs to the caller and may be null, in which
// case nothing is recorded.
struct Reader {
  std::vector<std::string>* problems;
  void Expect(const JsonValue& object, std::string_view key, JsonValue::Type type, std::string_view where) {
    if (!object.Has(key)) return;  // missing keys read as neutral values
    JsonValue value = object.Get(key);
    // Float here means any number, so a value that is an integer passes too; the other expected
    // types must match exactly.
    bool ok = value.GetType() == type || (type == JsonValue::Type::Float && value.IsNumber());
    if (!ok && problems)
      problems->push_back(std::string(where) + "\"" + std::string(key) + "\" has the wrong JSON type");
  }
};
}  // namespace

std::optional<LevelGenLevel> ReadLevelFile(std::string_view text, std::vector<std::string>* problems) {
  std::string error;
  // The game refuses a repeated member, so the verifier does too.
  std::optional<JsonValue> parsed = JsonValue::ParseUnique(text, &error);
  // This failure ends the read, as does a grid over its limits below; later mismatches only add to
  // the list.
  if (!parsed || !parsed->IsObject()) {
    if (problems) problems->push_back(parsed ? "the level is not a JSON object" : "not valid JSON: " + error);
    return std::nullopt;
  }
  const JsonValue& root = *parsed;
  // Any type other than 1 is read as a grid, a missing or unknown one included, so the limits are
  // checked before rows, columns and words are taken over.
  if (root["type"].AsInt() != 1) {
    if (std::string why = GridLimitProblem(root); !why.empty()) {
      if (problems) problems->push_back(why);
      return std::nullopt;
    }
  }
  Reader reader{problems};
  reader.Expect(root, "id", JsonValue::Type::String, "");
  reader.Expect(root, "type", JsonValue::Type::Float, "");
  reader.Expect(root, "letters", JsonValue::Type::String, "");
  reader.Expect(root, "words", JsonValue::Type::Array, "");
  reader.Expect(root, "rowCount", JsonValue::Type::Float, "");
  reader.Expect(root, "colCount", JsonValue::Type::Float, "");

  LevelGenLevel level;
  level.id = root["id"].AsString();
  int type = root["type"].AsInt();
  if (type != 0 && type != 1 && problems) problems->push_back("\"type\" is " + std::to_string(type) + ", not 0 or 1");
  // A type of 2 is reported above but still read as a grid, so the rest of the file gets looked at
  // too.
  level.type = type == 1 ? LevelGenLevel::Type::List : LevelGenLevel::Type::Grid;
  level.letters = root["letters"].AsString();
  bool grid = level.type == LevelGenLevel::Type::Grid;
  if (grid) {
    level.rowCount = root["rowCount"].AsInt();
    level.colCount = root["colCount"].AsInt();
  }
  int index = 0;
  for (const JsonValue& item : root["words"].AsArray()) {
    // Raised before the object check, so a skipped item still uses up its number and messages
    // match positions in the file.
    std::string where = "word " + std::to_string(++index) + ": ";
    if (!item.IsObject()) {
      if (problems) problems->push_back(where + "is not a JSON object");
      continue;
    }
    reader.Expect(item, "word", JsonValue::Type::String, where);
    reader.Expect(item, "awardCoins", JsonValue::Type::Bool, where);
    LevelGenWord word;
    word.word = item["word"].AsString();
    word.awardCoins = item["awardCoins"].AsBool();
    if (grid) {
      reader.Expect(item, "vertical", JsonValue::Type::Bool, where);
      reader.Expect(item, "rowIndex", JsonValue::Type::Float, where);
      reader.Expect(item, "colIndex", JsonValue::Type::Float, where);
      reader.Expect(item, "coinIndices", JsonValue::Type::Array, where);
      word.vertical = item["vertical"].AsBool();
      word.rowIndex = item["rowIndex"].AsInt();
      word.colIndex = item["colIndex"].AsInt();
      for (const JsonValue& coin : item["coinIndices"].AsArray()) word.coinIndices.push_back(coin.AsInt());
    }
    level.words.push_back(std::move(word));
  }
  return level;
}

namespace {
// Coin cells go on cells only one word passes through, so one coin is paid by one word.
void PlaceGridCoins(LevelGenLevel& level, const CrosswordLayout& layout, Platform::RandomStream& random) {
  // A cell is entered once per word through it, so a crossing of two words has a count of 2 and a
  // cell of one word a count of 1.
  std::multiset<std::pair<int, int>> used;
  for (const CrosswordWord& w : layout.words)
    for (int i = 0; i < w.Length(); ++i) used.insert({w.RowAt(i), w.ColAt(i)});
  std::vector<std::vector<int>> freeCells(layout.words.size());
  std::vector<int> choices;
  for (std::size_t k = 0; k < layout.words.size(); ++k) {
    const CrosswordWord& w = layout.words[k];
    for (int i = 0; i < w.Length(); ++i)
      if (used.count({w.RowAt(i), w.ColAt(i)}) == 1) freeCells[k].push_back(i);
    // Only words with a free cell can be picked, so cells is never empty below.
    if (!freeCells[k].empty()) choices.push_back(int(k));
  }
  if (choices.empty()) return;
  std::size_t pick = std::size_t(choices[std::size_t(random.Range(0, int(choices.size())))]);
  std::vector<int>& cells = freeCells[pick];
  // Range leaves out its upper bound, as the index draws here need, so this asks for 1 or 2 coins;
  // a word with a single free cell gets 1.
  int count = std::min<int>(int(cells.size()), 1 + random.Range(0, 2));
  // A partial shuffle: each step swaps a random cell from i onward into place i, so the first
  // count entries are distinct. With cells 0, 2, 4 and a draw of 2 at i = 0, the order becomes 4,
  // 2, 0.
  for (int i = 0; i < count; ++i)
    std::swap(cells[std::size_t(i)], cells[std::size_t(random.Range(i, int(cells.size())))]);
  std::vector<int> coins(cells.begin(), cells.begin() + count);
  std::sort(coins.begin(), coins.end());
  // pick is an index into layout.words, so level.words must already hold the same words in the
  // same order.
  level.words[pick].awardCoins = true;
  level.words[pick].coinIndices = coins;
}
}  // namespace

LevelGenLevel BuildLevel(const LevelGenRequest& request) {
  LevelGenLevel level;
  level.id = request.id;
  level.letters = WheelLetters(request.words, request.seed);
  // The altered seed gives the coins a different seed from the one WheelLetters gets.
  Platform::RandomStream random(request.seed ^ 0x9E3779B97F4A7C15ULL);
  std::optional<CrosswordLayout> layout;
  if (!request.asList) layout = BuildCrossword(request.words);
  if (layout) {
    level.type = LevelGenLevel::Type::Grid;
    level.rowCount = layout->rows;
    level.colCount = layout->cols;
    // Words are taken from the layout, not the request, which keeps both lists alike index for
    // index for PlaceGridCoins.
    for (const CrosswordWord& w : layout->words) level.words.push_back({w.word, false, w.vertical, w.row, w.col, {}});
    if (request.coins) PlaceGridCoins(level, *layout, random);
  } else {
    level.type = LevelGenLevel::Type::List;
    for (const std::string& w : request.words) level.words.push_back({w, false, false, 0, 0, {}});
    // An empty word list has nothing to draw from, so it gets no coin word.
    if (request.coins && !level.words.empty())
      level.words[std::size_t(random.Range(0, int(level.words.size())))].awardCoins = true;
  }
  return level;
}

}  // namespace Tessary
