#include "support/LevelGenVerify.h"

#include <algorithm>
#include <map>

#include "platform/Json.h"
#include "support/CrosswordLayout.h"
#include "support/LevelGenLetters.h"
#include "support/LevelGenWords.h"

namespace {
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

std::vector<std::string> LevelProblems(const LevelGenLevel& level, const std::set<std::string>& blocked) {
  std::vector<std::string> problems;
  auto quoted = [](const std::string& s) { return "\"" + s + "\""; };
  if (level.id.empty()) problems.push_back("the level has no id");
  if (level.words.empty()) problems.push_back("the level has no words");

  Case letterCase = CaseOf(level.letters);
  bool oneCase = letterCase == Case::Upper || letterCase == Case::Lower;
  if (!oneCase)
    problems.push_back("letters " + quoted(level.letters) + " are not letters of one case");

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
    if (!seen.insert(ToLower(w.word)).second) problems.push_back("word " + quoted(w.word) + " appears twice");
    if (!CanSpell(w.word, level.letters)) problems.push_back("word " + quoted(w.word) + " cannot be spelled from " + quoted(level.letters));
    if (IsBlockedWord(w.word, blocked)) problems.push_back("word " + quoted(w.word) + " is on the blocked list");
  }
  if (oneCase) {
    std::string needed = SmallestLetterSet(texts), have = level.letters;
    std::sort(have.begin(), have.end());
    if (needed != have) problems.push_back("letters " + quoted(level.letters) + " are not the smallest set that spells the words");
    if (LettersShowAWord(level.letters, texts)) problems.push_back("letters " + quoted(level.letters) + " spell one of the words in wheel order");
  }

  if (level.type == LevelGenLevel::Type::Grid) {
    CrosswordLayout layout{level.rowCount, level.colCount, {}};
    for (const LevelGenWord& w : level.words) {
      layout.words.push_back({w.word, w.rowIndex, w.colIndex, w.vertical});
      std::set<int> coins;
      for (int i : w.coinIndices) {
        if (i < 0 || i >= int(w.word.size())) problems.push_back("word " + quoted(w.word) + " has coin index " + std::to_string(i) + " outside it");
        if (!coins.insert(i).second) problems.push_back("word " + quoted(w.word) + " lists coin index " + std::to_string(i) + " twice");
      }
    }
    if (!level.words.empty())
      for (std::string& p : CrosswordProblems(layout)) problems.push_back(std::move(p));
  }
  return problems;
}

const std::vector<std::string>& BackgroundStyles() {
  static const std::vector<std::string> styles = {"skyline", "harbour", "mountains", "desert", "forest", "coast",
                                                  "tower",   "bridge",  "temple",    "canal",  "night"};
  return styles;
}

bool IsColourText(std::string_view text) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  return std::all_of(text.begin() + 1, text.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
  });
}

std::vector<std::string> CatalogueProblems(std::string_view catalogueText, std::string_view catalogueName,
                                           const LevelFileReader& readLevel, const std::set<std::string>& blocked) {
  using Platform::JsonValue;
  std::vector<std::string> problems;
  std::string name(catalogueName);
  auto report = [&](const std::string& where, const std::string& what) { problems.push_back(where + ": " + what); };

  std::string error;
  std::optional<JsonValue> parsed = JsonValue::Parse(catalogueText, &error);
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

  std::map<std::string, std::string> idOwners;
  std::vector<JsonValue> packs = (*parsed)["packs"].AsArray();
  for (std::size_t p = 0; p < packs.size(); ++p) {
    const JsonValue& pack = packs[p];
    std::string where = "pack " + std::to_string(p) + " \"" + pack["packName"].AsString() + "\"";
    for (const char* key : {"lineColor", "tileColor"})
      if (!IsColourText(pack[key].AsString())) report(name, where + " has " + key + " \"" + pack[key].AsString() + "\", not #RRGGBB or #RRGGBBAA");
    checkBackground(pack, where);
    std::vector<JsonValue> categories = pack["categoryInfos"].IsArray() ? pack["categoryInfos"].AsArray() : pack["categories"].AsArray();
    if (categories.empty()) report(name, where + " has no categories");
    for (std::size_t c = 0; c < categories.size(); ++c) {
      const JsonValue& category = categories[c];
      std::string categoryWhere = where + " category " + std::to_string(c) + " \"" + category["displayName"].AsString() + "\"";
      checkBackground(category, categoryWhere);
      if (category["displayName"].AsString().empty()) report(name, categoryWhere + " has no name");
      std::vector<JsonValue> levels = category["levels"].AsArray();
      if (levels.empty()) report(name, categoryWhere + " has no levels");
      for (const JsonValue& entry : levels) {
        std::string path = entry.AsString();
        std::optional<std::string> text = readLevel(path);
        if (!text) {
          report(path, "cannot be read");
          continue;
        }
        std::vector<std::string> levelProblems;
        std::optional<LevelGenLevel> level = ReadLevelFile(*text, &levelProblems);
        if (level) {
          auto [owner, fresh] = idOwners.emplace(level->id, path);
          if (!fresh && !level->id.empty()) levelProblems.push_back("id \"" + level->id + "\" is also the id of " + owner->second);
          for (std::string& issue : LevelProblems(*level, blocked)) levelProblems.push_back(std::move(issue));
        }
        for (const std::string& issue : levelProblems) report(path, issue);
      }
    }
  }
  return problems;
}
