/*
 * Chooses the words for a whole catalogue and writes them as a table. GenerateLevelTables takes a
 * shape for each level, first the regular ones and then the daily puzzles, and asks one Generator
 * for words. The Generator looks for a base word whose letters are still unused and fills the
 * level with words spelled from them. The set of used letter keys is shared by the whole run, so
 * order matters: earlier levels get first choice. LevelTableText turns the rows into
 * comma-separated text.
 */
#include "support/LevelGenTables.h"

#include <algorithm>
#include <array>

#include "platform/Log.h"
#include "platform/Random.h"
#include "support/CSVReader.h"
#include "support/CrosswordBuilder.h"
#include "support/LevelGenRules.h"
#include "support/LevelGenWords.h"
#include "support/LevelOrganizer.h"

namespace Tessary {

namespace {
constexpr int kMinWordLength = 3;
constexpr int kMaxWordLength = 7;
// Also the number of word columns LevelTableText writes, so it must agree with the column list in
// the heading.
constexpr int kMaxWords = 10;

// A dictionary word with its letters prepared for quick comparison; mask has bit 0 for A up to bit
// 25 for Z.
struct Entry {
  std::string upper;
  std::string key;  // sorted letters
  std::array<std::uint8_t, 26> counts{};
  std::uint32_t mask = 0;
};

// Whether word can be spelled from base's letters. The mask cheaply rules out words with a foreign
// letter; the counts then catch repeats: TOO passes the mask test against TOP but needs two Os.
bool Within(const Entry& word, const Entry& base) {
  if (word.mask & ~base.mask) return false;
  for (int i = 0; i < 26; ++i)
    if (word.counts[std::size_t(i)] > base.counts[std::size_t(i)]) return false;
  return true;
}

// Blends two numbers into one seed with fixed arithmetic, so the same pair gives the same seed on
// each run; unsigned overflow simply wraps.
std::uint64_t Mix(std::uint64_t a, std::uint64_t b) {
  std::uint64_t x = a ^ (b + 0x9E3779B97F4A7C15ULL + (a << 6) + (a >> 2));
  x ^= x >> 31;
  x *= 0xBF58476D1CE4E5B9ULL;
  return x ^ (x >> 29);
}

template <class T>
void Shuffle(std::vector<T>& items, Platform::RandomStream& random) {
  for (int i = int(items.size()) - 1; i > 0; --i)
    std::swap(items[std::size_t(i)], items[std::size_t(random.Range(0, i + 1))]);
}

// Holds the usable dictionary words and proposes levels from them. entries_ does not change after
// construction, which keeps the indices in byLength_ and the pointers in WordsFrom valid.
class Generator {
 public:
  Generator(const std::vector<std::string>& dictionary, const BlockedWordList& blocked,
            const std::set<std::string>& uncommon) {
    for (const std::string& word : dictionary) {
      if (word.size() < std::size_t(kMinWordLength) || word.size() > std::size_t(kMaxWordLength)) continue;
      if (IsBlockedWord(word, blocked) || uncommon.count(word) || IsRomanNumeral(word)) continue;
      Entry entry;
      entry.upper = ToUpper(word);
      entry.key = entry.upper;
      std::sort(entry.key.begin(), entry.key.end());
      for (char c : entry.upper) {
        // The index works only for A to Z, so dictionary words must consist of plain letters.
        ++entry.counts[std::size_t(c - 'A')];
        entry.mask |= 1u << (c - 'A');
      }
      entries_.push_back(std::move(entry));
    }
    for (std::size_t i = 0; i < entries_.size(); ++i) byLength_[entries_[i].upper.size()].push_back(int(i));
  }

  // Words for one level; empty when the dictionary has no fitting base word left.
  std::vector<std::string> Propose(LevelShape shape, std::set<std::string>& usedKeys, std::uint64_t seed) {
    Platform::RandomStream random(seed);
    // Fall back to shorter bases when every base of the wanted length is used up.
    for (int letters = shape.letters; letters >= kMinWordLength; --letters) {
      // A copy is shuffled, because WordsFrom needs byLength_ itself in dictionary order. letters
      // must not exceed kMaxWordLength, the last index.
      std::vector<int> bases = byLength_[std::size_t(letters)];
      Shuffle(bases, random);
      for (int base : bases) {
        const Entry& baseEntry = entries_[std::size_t(base)];
        if (usedKeys.count(baseEntry.key)) continue;
        std::vector<std::string> words = WordsFrom(baseEntry, shape.words);
        // A base that cannot fill this level stays unmarked, so a level wanting fewer words can
        // still use it.
        if (words.empty()) continue;
        usedKeys.insert(baseEntry.key);
        return words;
      }
    }
    return {};
  }

 private:
  std::vector<std::string> WordsFrom(const Entry& base, int wanted) {
    std::vector<const Entry*> others;
    // Words longer than the base cannot fit in its letters. Anagrams of the base can, and are
    // kept.
    for (int length = kMinWordLength; length <= int(base.upper.size()); ++length)
      for (int i : byLength_[std::size_t(length)]) {
        const Entry& entry = entries_[std::size_t(i)];
        if (entry.upper != base.upper && Within(entry, base)) others.push_back(&entry);
      }
    if (int(others.size()) + 1 < wanted) return {};
    // Longer words first: they make the level and give the grid letters to cross. Among words of
    // one length the dictionary's order stands: the most used first.
    std::stable_sort(others.begin(), others.end(),
                     [](const Entry* a, const Entry* b) { return a->upper.size() > b->upper.size(); });
    // For 6 words the limit is 2, so a base ending in S leaves 1. For 2 words the limit is 0, so
    // such a base gives -1 and is turned down.
    int pluralsLeft = MostWordsEndingInS(wanted) - (EndsInS(base.upper) ? 1 : 0);
    if (pluralsLeft < 0) return {};
    std::vector<std::string> words{base.upper};
    for (std::size_t next = 0; int(words.size()) < wanted && next < others.size(); ++next) {
      const std::string& word = others[next]->upper;
      if (EndsInS(word) && pluralsLeft == 0) continue;
      words.push_back(word);
      // List levels too: every level's words stay fit for a grid, should its board change.
      if (words.size() >= 2 && !BuildCrossword(words)) {
        words.pop_back();  // this one will not fit: try the next
        continue;
      }
      if (EndsInS(word)) --pluralsLeft;
    }
    if (int(words.size()) < wanted) return {};
    return words;
  }

  std::vector<Entry> entries_;
  std::array<std::vector<int>, kMaxWordLength + 1> byLength_{};
};
}  // namespace

LevelShape ShapeOfLevel(int number, int levelCount) {
  if (number <= 8) return {3, number <= 4 ? 2 : 3};
  if (number <= 24) return {4, number <= 16 ? 3 : 4};
  // With 1104 levels, level 564 has t = 539 / 1079, about 0.4995: 5 + 1 = 6 letters and 4 + 3 = 7
  // words, less one below because 564 divides by 4. The max keeps the divisor above zero when
  // levelCount is 25.
  double t = double(number - 25) / double(std::max(1, levelCount - 25));  // 0 .. 1 over the rest
  // At the last level t is 1 and the sums reach 8 letters and 11 words; the limits cut these to 7
  // and 10.
  int letters = std::min(kMaxWordLength, 5 + int(t * 3.0));               // 5, 6, 7
  if (number <= 60) letters = 4;
  int words = std::min(kMaxWords, 4 + int(t * 7.0));  // 4 .. 10
  // Every fourth level is a breather with fewer words.
  if (number % 4 == 0 && words > 4) --words;
  return {letters, words};
}

std::vector<LevelTableRow> GenerateLevelTables(const std::vector<std::string>& dictionary,
                                               const BlockedWordList& blocked, const std::set<std::string>& uncommon,
                                               const LevelGenSettings& settings) {
  Generator generator(dictionary, blocked, uncommon);
  std::vector<LevelTableRow> rows;
  std::set<std::string> usedKeys;  // over the whole catalogue, daily puzzles included
  auto add = [&](std::string fileName, int pack, int category, LevelShape shape, bool asList, std::uint64_t seed) {
    LevelTableRow row{std::move(fileName), pack, category, {}, asList};
    row.words = generator.Propose(shape, usedKeys, seed);
    // A level without words gets no row, but file names carry their own numbers, so later levels
    // keep theirs.
    if (row.words.empty()) {
      Platform::Log::Warning("[LevelGen] No words left for " + row.fileName);
      return;
    }
    rows.push_back(std::move(row));
  };
  for (int n = 1; n <= settings.levelCount; ++n) {
    auto placement = Tessary::LevelOrganizer::PlacementOf(n);
    int pack = placement ? placement->pack : 0, category = placement ? placement->category : 0;
    std::string fileName = std::string(Tessary::LevelOrganizer::kLevelPrefix) + std::to_string(n);
    if (n == 1) {
      rows.push_back({fileName, pack, category, {"TOP", "POT"}, false});
      // The sorted letters of TOP and POT, entered by hand because this level bypasses Propose.
      usedKeys.insert("OPT");
      continue;
    }
    // Each level has its own seed, so its shuffle does not depend on how many draws earlier levels
    // made.
    add(fileName, pack, category, ShapeOfLevel(n, settings.levelCount),
        settings.listCategories.count({pack, category}) > 0, Mix(settings.seed, std::uint64_t(n)));
  }
  // d = 1 gives 6 letters and 6 words, d = 2 gives 5 and 7, d = 3 gives 6 and 5.
  for (int d = 1; d <= settings.dailyCount; ++d) {
    // Daily puzzles sit mid-game: five or six letters, five to seven words.
    LevelShape shape{5 + d % 2, 5 + d % 3};
    add("Daily_" + std::to_string(d), settings.dailyPackIndex, 0, shape, false,
        Mix(settings.seed ^ 0xDA11, std::uint64_t(d)));
  }
  return rows;
}

std::string LevelTableText(const std::vector<LevelTableRow>& rows) {
  // Quotes a value only when it holds a comma, a quote or a line break, and doubles inner quotes:
  // a"b becomes "a""b".
  auto field = [](const std::string& value) {
    if (value.find_first_of(",\"\r\n") == std::string::npos) return value;
    std::string quoted = "\"";
    for (char c : value) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
  };
#define QUILL_COLUMN_HEADING(name) #name ","
  std::string text = QUILL_LEVEL_TABLE_COLUMNS(QUILL_COLUMN_HEADING) "layout\n";
#undef QUILL_COLUMN_HEADING
  for (const LevelTableRow& row : rows) {
    text += field(row.fileName) + "," + std::to_string(row.packIndex) + "," + std::to_string(row.categoryIndex);
    // Missing words become empty fields, so the layout value lands in the same column on each row.
    for (int i = 0; i < kMaxWords; ++i)
      text += "," + (i < int(row.words.size()) ? field(row.words[std::size_t(i)]) : std::string());
    text += row.asList ? ",list\n" : ",grid\n";
  }
  return text;
}

}  // namespace Tessary
