/*
 * Checks single levels and whole catalogues against the content rules and gathers the breaches as
 * messages. CatalogueProblems walks packs, categories and levels, reads each listed file through
 * the caller's reader, and hands the parsed level to LevelProblems for the checks that need one
 * level alone. Checks across levels, such as shared ids and letter sets, stay in
 * CatalogueProblems, in maps that fill up during the walk. An empty list means that no problem was
 * found. ListedLevelPaths follows the same walk without checking.
 */
#include "support/LevelGenVerify.h"

#include <algorithm>
#include <map>

#include "platform/Json.h"
#include "support/CrosswordLayout.h"
#include "support/LevelGenLetters.h"
#include "support/LevelGenRules.h"
#include "support/LevelGenWords.h"
#include "support/LevelOrganizer.h"

namespace Tessary {

namespace {
// None is for empty text, NotLetters for text with any character outside A-Z and a-z.
enum class Case { None, Upper, Lower, Mixed, NotLetters };

Case CaseOf(std::string_view text) {
  bool upper = false, lower = false;
  for (char c : text) {
    if (c >= 'A' && c <= 'Z') {
      upper = true;
    } else if (c >= 'a' && c <= 'z') {
      lower = true;
    } else {
      return Case::NotLetters;
    }
  }
  if (upper && lower) return Case::Mixed;
  return upper ? Case::Upper : lower ? Case::Lower : Case::None;
}
}  // namespace

std::vector<std::string> LevelProblems(const LevelGenLevel& level, const ContentRules& rules) {
  std::vector<std::string> problems;
  auto quoted = [](const std::string& s) { return "\"" + s + "\""; };
  if (level.id.empty()) problems.push_back("the level has no id");
  if (level.words.empty()) problems.push_back("the level has no words");

  Case letterCase = CaseOf(level.letters);
  // The checks on the wheel as a whole run only when this holds, since the comparison with the
  // smallest set is exact about case.
  bool oneCase = letterCase == Case::Upper || letterCase == Case::Lower;
  if (!oneCase) problems.push_back("letters " + quoted(level.letters) + " are not letters of one case");
  if (int(level.letters.size()) > kMaxWheelLetters)
    problems.push_back(std::to_string(level.letters.size()) + " letters are more than the wheel shows (" +
                       std::to_string(kMaxWheelLetters) + ")");

  std::set<std::string> seen;
  std::vector<std::string> texts;
  for (const LevelGenWord& w : level.words) {
    texts.push_back(w.word);
    Case wordCase = CaseOf(w.word);
    if (wordCase == Case::NotLetters || wordCase == Case::None || wordCase == Case::Mixed) {
      problems.push_back("word " + quoted(w.word) + " is not letters of one case");
    } else if (oneCase && wordCase != letterCase) {
      problems.push_back("word " + quoted(w.word) + " is not in the letter case of " + quoted(level.letters));
    }
    if (w.word.size() < 3) problems.push_back("word " + quoted(w.word) + " is shorter than three letters");
    // Compared in lower case, so TOP and top count as the same word.
    if (!seen.insert(ToLower(w.word)).second) problems.push_back("word " + quoted(w.word) + " appears twice");
    if (!CanSpell(w.word, level.letters))
      problems.push_back("word " + quoted(w.word) + " cannot be spelled from " + quoted(level.letters));
    if (IsBlockedWord(w.word, rules.blocked)) problems.push_back("word " + quoted(w.word) + " is on the blocked list");
    // An empty common list turns this check off; a filled one must hold lower-case words.
    if (!rules.common.empty() && !rules.common.count(ToLower(w.word)))
      problems.push_back("word " + quoted(w.word) + " is not in the common word list");
  }
  int endingInS = int(std::count_if(texts.begin(), texts.end(), [](const std::string& w) { return EndsInS(w); }));
  // The limit is rounded down: 5 words allow 1 ending in S, and 2 words allow none.
  if (endingInS > MostWordsEndingInS(int(texts.size())))
    problems.push_back(std::to_string(endingInS) + " of " + std::to_string(texts.size()) + " words end in S; at most " +
                       std::to_string(MostWordsEndingInS(int(texts.size()))) + " may");
  if (oneCase) {
    // SmallestLetterSet returns its letters sorted, so the wheel is sorted to match. For TOP and
    // POT the set is OPT: a wheel of PTO passes, while TOPS sorts to OPST and is reported for its
    // spare S.
    std::string needed = SmallestLetterSet(texts), have = level.letters;
    std::sort(have.begin(), have.end());
    if (needed != have)
      problems.push_back("letters " + quoted(level.letters) + " are not the smallest set that spells the words");
    // The wheel's own order matters here, not the sorted copy: PTO shows neither TOP nor POT, but
    // a wheel reading TOP gives a word away.
    if (LettersShowAWord(level.letters, texts))
      problems.push_back("letters " + quoted(level.letters) + " spell one of the words in wheel order");
  }

  if (level.type == LevelGenLevel::Type::Grid) {
    // Rebuilds the layout from the stored positions so that CrosswordProblems can judge it; list
    // levels have no positions to check.
    CrosswordLayout layout{level.rowCount, level.colCount, {}};
    for (const LevelGenWord& w : level.words) {
      layout.words.push_back({w.word, w.rowIndex, w.colIndex, w.vertical});
      std::set<int> coins;
      for (int i : w.coinIndices) {
        // Valid indices run from 0 to the word's length minus 1, so 3 is outside TOP. The
        // duplicate test is separate, so an outside index listed twice is reported for both
        // reasons.
        if (i < 0 || i >= int(w.word.size()))
          problems.push_back("word " + quoted(w.word) + " has coin index " + std::to_string(i) + " outside it");
        if (!coins.insert(i).second)
          problems.push_back("word " + quoted(w.word) + " lists coin index " + std::to_string(i) + " twice");
      }
    }
    if (!level.words.empty())
      for (std::string& p : CrosswordProblems(layout)) problems.push_back(std::move(p));
  }
  return problems;
}

// Takes the number from the file name after the last slash, or from the whole path when it has
// none. A name without the level prefix gives nothing, which lets callers tell other levels, such
// as daily puzzles, from regular ones.
std::optional<int> RegularLevelNumber(std::string_view path) {
  std::string_view name = path;
  if (auto slash = name.find_last_of('/'); slash != std::string_view::npos) name.remove_prefix(slash + 1);
  if (!name.starts_with(Tessary::LevelOrganizer::kLevelPrefix)) return std::nullopt;
  return Tessary::LevelOrganizer::LevelNumberOf(name);
}

namespace {
// Accepts either key for the category list, preferring categoryInfos when it is an array.
// CatalogueProblems and ListedLevelPaths both go through here, so they see the same levels.
std::vector<Platform::JsonValue> CategoriesOf(const Platform::JsonValue& pack) {
  return pack["categoryInfos"].IsArray() ? pack["categoryInfos"].AsArray() : pack["categories"].AsArray();
}
}  // namespace

// Built once on first use and kept until the program ends, so the returned reference stays valid.
// CatalogueProblems looks for an exact match, case included.
const std::vector<std::string>& BackgroundStyles() {
  static const std::vector<std::string> styles = {"skyline", "harbour", "mountains", "desert", "forest", "coast",
                                                  "tower",   "bridge",  "temple",    "canal",  "night"};
  return styles;
}

bool IsColourText(std::string_view text) {
  // 7 characters are the # and six hex digits; 9 add two more for alpha. The length test comes
  // first, so text[0] is not read from empty text.
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  return std::all_of(text.begin() + 1, text.end(),
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); });
}

// Messages start with the catalogue's name for problems in the catalogue itself and with the
// level's path for problems in a level. readLevel returns nothing for a file it cannot read.
std::vector<std::string> CatalogueProblems(std::string_view catalogueText, std::string_view catalogueName,
                                           const LevelFileReader& readLevel, const ContentRules& rules) {
  using Platform::JsonValue;
  std::vector<std::string> problems;
  std::string name(catalogueName);
  auto report = [&](const std::string& where, const std::string& what) { problems.push_back(where + ": " + what); };

  std::string error;
  std::optional<JsonValue> parsed = JsonValue::Parse(catalogueText, &error);
  // Without a packs list there is nothing to walk, so this problem ends the check early.
  if (!parsed || !parsed->IsObject() || !(*parsed)["packs"].IsArray()) {
    report(name, parsed ? "no \"packs\" list" : "not valid JSON: " + error);
    return problems;
  }
  const std::vector<std::string>& styles = BackgroundStyles();
  auto checkBackground = [&](const JsonValue& owner, const std::string& where) {
    std::string style = owner["background"].AsString();
    if (std::find(styles.begin(), styles.end(), style) == styles.end())
      report(name, where + " has background \"" + style + "\", not one the app draws");
  };

  // Each id and letter set is kept with the path that first used it, over all packs together.
  std::map<std::string, std::string> idOwners, letterSetOwners;
  std::vector<JsonValue> packs = (*parsed)["packs"].AsArray();
  for (std::size_t p = 0; p < packs.size(); ++p) {
    const JsonValue& pack = packs[p];
    std::string where = "pack " + std::to_string(p) + " \"" + pack["packName"].AsString() + "\"";
    for (const char* key : {"lineColor", "tileColor"})
      if (!IsColourText(pack[key].AsString()))
        report(name, where + " has " + key + " \"" + pack[key].AsString() + "\", not #RRGGBB or #RRGGBBAA");
    checkBackground(pack, where);
    std::vector<JsonValue> categories = CategoriesOf(pack);
    if (categories.empty()) report(name, where + " has no categories");
    for (std::size_t c = 0; c < categories.size(); ++c) {
      const JsonValue& category = categories[c];
      std::string categoryWhere =
          where + " category " + std::to_string(c) + " \"" + category["displayName"].AsString() + "\"";
      checkBackground(category, categoryWhere);
      if (category["displayName"].AsString().empty()) report(name, categoryWhere + " has no name");
      std::vector<JsonValue> levels = category["levels"].AsArray();
      if (levels.empty()) report(name, categoryWhere + " has no levels");
      // Only these packs and categories have a fixed range of levels; a pack after the
      // destinations may list any number above zero.
      if (p < std::size_t(Tessary::LevelOrganizer::kDestinationCount) &&
          c < std::size_t(Tessary::LevelOrganizer::kCategoriesPerDestination)) {
        auto [first, last] = Tessary::LevelOrganizer::RangeOf(int(p), int(c));
        // Both ends belong to the range: levels 9 to 20 make 12.
        if (int(levels.size()) != last - first + 1)
          report(name, categoryWhere + " lists " + std::to_string(levels.size()) + " levels, not the " +
                           std::to_string(last - first + 1) + " of levels " + std::to_string(first) + " to " +
                           std::to_string(last));
      }
      for (const JsonValue& entry : levels) {
        std::string path = entry.AsString();
        std::optional<std::string> text = readLevel(path);
        if (!text) {
          report(path, "cannot be read");
          continue;
        }
        std::vector<std::string> levelProblems;
        // Numbered levels must sit where PlacementOf puts them; other names have no fixed place to
        // check.
        if (std::optional<int> number = RegularLevelNumber(path)) {
          auto placement = Tessary::LevelOrganizer::PlacementOf(*number);
          if (!placement || placement->pack != int(p) || placement->category != int(c))
            levelProblems.push_back("level " + std::to_string(*number) + " is listed in " + categoryWhere +
                                    ", outside that category's levels");
        }
        // Adds its messages to the list even when it returns nothing, so a level that does not
        // parse is still reported below.
        std::optional<LevelGenLevel> level = ReadLevelFile(*text, &levelProblems);
        if (level) {
          // emplace leaves an existing entry alone, so each later duplicate names the first owner.
          // Empty ids are passed over here because LevelProblems reports them.
          auto [owner, fresh] = idOwners.emplace(level->id, path);
          if (!fresh && !level->id.empty())
            levelProblems.push_back("id \"" + level->id + "\" is also the id of " + owner->second);
          // Case and order are dropped, so the wheels pto and TOP count as the same set, OPT.
          std::string letterSet = ToUpper(level->letters);
          std::sort(letterSet.begin(), letterSet.end());
          auto [setOwner, freshSet] = letterSetOwners.emplace(letterSet, path);
          if (!freshSet)
            levelProblems.push_back("letters " + letterSet + " are also the letters of " + setOwner->second);
          for (std::string& issue : LevelProblems(*level, rules)) levelProblems.push_back(std::move(issue));
        }
        for (const std::string& issue : levelProblems) report(path, issue);
      }
    }
  }
  return problems;
}

// Lists paths in catalogue order, duplicates included, and returns an empty list for text that
// does not parse. MeasureCatalogue relies on that order when it counts a level as repeating an
// earlier one.
std::vector<std::string> ListedLevelPaths(std::string_view catalogueText) {
  using Platform::JsonValue;
  std::vector<std::string> paths;
  std::optional<JsonValue> root = JsonValue::Parse(catalogueText);
  if (!root || !root->IsObject()) return paths;
  for (const JsonValue& pack : (*root)["packs"].AsArray())
    for (const JsonValue& category : CategoriesOf(pack))
      for (const JsonValue& level : category["levels"].AsArray()) paths.push_back(level.AsString());
  return paths;
}

}  // namespace Tessary
