// The shipped catalogue must pass every check, so a bad level fails the build.
#include <gtest/gtest.h>

#include <map>

#include "ToolTestFiles.h"
#include "platform/Json.h"
#include "support/LevelGenLevel.h"
#include "support/LevelGenStats.h"
#include "support/LevelGenWords.h"
#include "support/LevelOrganizer.h"

namespace {
using Platform::JsonValue;
using Platform::ToLower;
using Platform::ToUpper;
using Tessary::BuildLevel;
using Tessary::CatalogueProblems;
using Tessary::ContentFigures;
using Tessary::ContentRules;
using Tessary::FiguresText;
using Tessary::IsBlockedWord;
using Tessary::LevelFileReader;
using Tessary::LevelGenLevel;
using Tessary::LevelProblems;
using Tessary::MeasureCatalogue;
using Tessary::ParseBlockedWords;
using Tessary::ParseWordList;
using Tessary::ReadLevelFile;

const std::filesystem::path kContent = tooltest::SourceDir() / "content";

// Stops after `max` lines, so a catalogue with thousands of problems does not flood the test log.
// Callers that need the full number print the size themselves.
std::string Joined(const std::vector<std::string>& lines, std::size_t max = 20) {
  std::string text;
  for (std::size_t i = 0; i < lines.size() && i < max; ++i) text += lines[i] + "\n";
  return text;
}

// Runs the same `CatalogueProblems` call as the broken samples test at the end of these tests, but
// with the shipped word lists and an expected result of no problems. The files are asserted first
// because the code below dereferences the optionals.
TEST(ShippedCatalogue, PassesEveryLevelCheck) {
  std::optional<std::string> catalogue = tooltest::ReadFile(kContent / "catalogue.json");
  std::optional<std::string> blocked = tooltest::ReadFile(kContent / "blocked-words.txt");
  ASSERT_TRUE(catalogue && blocked);
  std::optional<std::string> common = tooltest::ReadFile(kContent / "common-words.txt");
  ASSERT_TRUE(common);
  std::vector<std::string> band = ParseWordList(*common);
  // Every rule runs: blocked words with their inflections, the common band, plurals, the wheel,
  // letter sets over the whole catalogue and the organiser's category ranges.
  ContentRules rules{ParseBlockedWords(*blocked), {band.begin(), band.end()}};
  // Guards against a band file that is cut short. An empty band raises no complaint by itself: the
  // broken samples test passes one and still expects its good level to come through unflagged.
  EXPECT_GT(rules.common.size(), 5000u);
  // Samples of listed words and inflected forms, so a blocked list that fails to load shows up
  // here and not as a catalogue that passes too easily.
  for (const char* word :
       {"hell", "damn", "butt", "bum", "pawn", "smuts", "sexed", "nuder", "lusted", "dyked", "sades", "lewder"})
    EXPECT_TRUE(IsBlockedWord(word, rules.blocked)) << word;
  // Near misses that must stay allowed. "butter" starts with the blocked "butt", so matching by
  // prefix alone would wrongly refuse it.
  for (const char* word : {"assess", "butter", "peer", "sexton"})
    EXPECT_FALSE(IsBlockedWord(word, rules.blocked)) << word;
  std::vector<std::string> problems =
      CatalogueProblems(*catalogue, "catalogue.json", tooltest::ReaderBeside(kContent / "catalogue.json"), rules);
  EXPECT_TRUE(problems.empty()) << problems.size() << " problems, first:\n" << Joined(problems);
}

// Walks packs, categories and level paths in step with `LevelOrganizer::RangeOf`, so catalogue
// order and level numbering cannot drift apart unnoticed. The sizes use ASSERT because the lines
// after them index into those arrays.
TEST(ShippedCatalogue, HoldsTheTenDestinationsThenTheDailyPuzzles) {
  std::optional<JsonValue> root = JsonValue::Parse(tooltest::ReadFile(kContent / "catalogue.json").value_or(""));
  ASSERT_TRUE(root);
  std::vector<JsonValue> packs = (*root)["packs"].AsArray();
  const char* names[] = {"Tokyo",  "India", "Brazil",      "Spain", "Australia",
                         "Mexico", "China", "South Korea", "Egypt", "United States"};
  ASSERT_EQ(packs.size(), 11u);
  int listCategories = 0;
  for (int p = 0; p < 10; ++p) {
    EXPECT_EQ(packs[std::size_t(p)]["packName"].AsString(), names[p]);
    std::vector<JsonValue> categories = packs[std::size_t(p)]["categories"].AsArray();
    ASSERT_EQ(categories.size(), 5u);
    for (int c = 0; c < 5; ++c) {
      // Both ends of the range are inclusive, hence the + 1 in the size check. A category covering
      // levels 1 to 4 must list 4 - 1 + 1 = 4 files.
      auto [first, last] = Tessary::LevelOrganizer::RangeOf(p, c);
      std::vector<JsonValue> levels = categories[std::size_t(c)]["levels"].AsArray();
      ASSERT_EQ(int(levels.size()), last - first + 1) << names[p] << " " << c;
      for (int k = 0; k < int(levels.size()); ++k) {
        // The position in the list fixes the file number: entry k of a category that starts at
        // level 5 must be Quillmere_(5 + k).
        std::string expected = "levels/Quillmere_" + std::to_string(first + k) + ".json";
        ASSERT_EQ(levels[std::size_t(k)].AsString(), expected);
      }
      // Only the first level of a category is opened. Its id must agree with its file name, and
      // its type stands for the whole category in the count below.
      std::optional<JsonValue> firstLevel =
          JsonValue::Parse(tooltest::ReadFile(kContent / levels[0].AsString()).value_or(""));
      ASSERT_TRUE(firstLevel);
      EXPECT_EQ((*firstLevel)["id"].AsString(), "Quillmere_" + std::to_string(first));
      if ((*firstLevel)["type"].AsInt() == 1) ++listCategories;
      EXPECT_GT(categories[std::size_t(c)]["distanceTo"].AsInt(), 0);
    }
  }
  // At least 2 of the 10 x 5 = 50 categories must open with a level of type 1.
  EXPECT_GE(listCategories, 2);

  // The pack after the ten destinations has an empty name and a single category, which holds the
  // daily puzzles.
  const JsonValue& daily = packs[10];
  EXPECT_EQ(daily["packName"].AsString(), "");
  ASSERT_EQ(daily["categories"].Size(), 1u);
  std::vector<JsonValue> puzzles = daily["categories"][0]["levels"].AsArray();
  ASSERT_GE(puzzles.size(), 367u);  // day of the year 366 is index 366
  // File numbers start at 1 and array indexes at 0, so index 366 holds number 367. The size
  // assertion above keeps this index in range.
  EXPECT_EQ(puzzles[366].AsString(), "levels/Daily_367.json");
}

TEST(ShippedCatalogue, StartsWithTheTutorialLevel) {
  std::optional<JsonValue> level =
      JsonValue::Parse(tooltest::ReadFile(kContent / "levels/Quillmere_1.json").value_or(""));
  ASSERT_TRUE(level);
  std::string letters = (*level)["letters"].AsString();
  // The order of the letters in the file is free; sorting makes "TOP", "POT" or "OPT" compare
  // equal.
  std::sort(letters.begin(), letters.end());
  EXPECT_EQ(letters, "OPT");
  std::vector<JsonValue> words = (*level)["words"].AsArray();
  ASSERT_EQ(words.size(), 2u);
  // A set, so either word may be listed first.
  std::set<std::string> texts{words[0]["word"].AsString(), words[1]["word"].AsString()};
  EXPECT_EQ(texts, (std::set<std::string>{"TOP", "POT"}));
  // Different directions mean that one word runs across and the other down.
  EXPECT_NE(words[0]["vertical"].AsBool(), words[1]["vertical"].AsBool());  // they cross
}

// Checks against the system's dictionary package rather than the shipped band, so it is skipped,
// not failed, on a machine without that file.
TEST(ShippedCatalogue, TargetWordsComeFromTheCommonWordList) {
  std::optional<std::string> common = tooltest::ReadFile("/usr/share/dict/american-english-small");
  if (!common) GTEST_SKIP() << "the common word list is not installed";
  std::vector<std::string> list = ParseWordList(*common);
  std::set<std::string> known(list.begin(), list.end());
  // Collected over the whole folder and checked once, so one run names up to 20 offending words.
  std::vector<std::string> unknown;
  // Goes through the folder and not the catalogue, so a level file that no pack lists is checked
  // as well.
  for (const auto& entry : std::filesystem::directory_iterator(kContent / "levels")) {
    std::optional<JsonValue> level = JsonValue::Parse(tooltest::ReadFile(entry.path()).value_or(""));
    ASSERT_TRUE(level) << entry.path();
    for (const JsonValue& word : (*level)["words"].AsArray()) {
      std::string text = word["word"].AsString();
      // Two rules in one: the word must be stored fully in upper case, and its lower case form
      // must be in the list. "Top" is reported for the first rule even when "top" is known.
      if (text != ToUpper(text) || !known.count(ToLower(text)))
        unknown.push_back(entry.path().filename().string() + ": " + text);
    }
  }
  EXPECT_TRUE(unknown.empty()) << Joined(unknown);
}

// Measures the shipped content as the stats do and holds it to fixed figures. A change to the
// number of levels or to the difficulty ramp has to be matched here.
TEST(ShippedCatalogue, FiguresShowNoRepeatOrPaddingAndTheRampRises) {
  std::optional<std::string> catalogue = tooltest::ReadFile(kContent / "catalogue.json");
  ASSERT_TRUE(catalogue);
  std::vector<std::string> band = ParseWordList(tooltest::ReadFile(kContent / "common-words.txt").value_or(""));
  ContentFigures f = MeasureCatalogue(
      *catalogue, tooltest::ReaderBeside(kContent / "catalogue.json"),
      ParseBlockedWords(tooltest::ReadFile(kContent / "blocked-words.txt").value_or("")), {band.begin(), band.end()});
  // 1104 regular levels plus 367 daily puzzles, 1471 in all.
  EXPECT_EQ(f.levels, 1104 + 367);
  // These are counts, so a sum of 0 means that each of them is 0. The figures text printed on
  // failure shows which one is not.
  EXPECT_EQ(f.blockedWords + f.obscureWords + f.pluralHeavyBoards + f.allPluralBoards + f.repeatedPuzzles +
                f.sharedLetterSets,
            0)
      << FiguresText(f, true);
  ASSERT_EQ(f.bands.size(), 6u);  // five bands of regular levels, then the daily puzzles
  // Compares neighbours among the five regular bands only. With 6 bands, b runs from 1 to 4, so
  // the daily band at index 5 takes no part in the ramp.
  for (std::size_t b = 1; b + 1 < f.bands.size(); ++b) {
    EXPECT_GT(f.bands[b].meanLetters, f.bands[b - 1].meanLetters) << f.bands[b].name;
    EXPECT_GT(f.bands[b].meanWords, f.bands[b - 1].meanWords) << f.bands[b].name;
  }
  EXPECT_GE(f.bands[4].meanWords, 9.0);  // the last levels stay full
}

// Feeds `MeasureCatalogue` five listed paths from memory, small enough to count by hand. Levels 1
// and 2 are the same puzzle with letters and words reordered, level 800 is all plurals, and the
// daily puzzle holds the blocked and obscure words.
TEST(ContentFigures, CountRepeatsPluralsAndWordsOutsideTheBand) {
  std::map<std::string, std::string> files = {
      {"levels/Quillmere_1.json", R"({"id":"a","type":1,"letters":"TOP","words":[{"word":"TOP"},{"word":"POT"}]})"},
      {"levels/Quillmere_2.json", R"({"id":"b","type":1,"letters":"OPT","words":[{"word":"POT"},{"word":"TOP"}]})"},
      {"levels/Quillmere_800.json",
       R"({"id":"c","type":1,"letters":"STOP","words":[{"word":"TOPS"},{"word":"POTS"},{"word":"OPTS"}]})"},
      {"levels/Daily_1.json",
       R"({"id":"d","type":1,"letters":"STUM","words":[{"word":"SMUT"},{"word":"MUST"},{"word":"MUTS"}]})"},
  };
  std::string catalogue = R"({"packs":[{"categories":[{"levels":["levels/Quillmere_1.json","levels/Quillmere_2.json",
      "levels/Quillmere_800.json","levels/missing.json"]}]},{"categories":[{"levels":["levels/Daily_1.json"]}]}]})";
  // Holds `files` by reference, so the map must outlive the reader. A path that is not in the map
  // reads as nothing, like a file that cannot be opened.
  LevelFileReader read = [&](const std::string& path) -> std::optional<std::string> {
    auto file = files.find(path);
    return file == files.end() ? std::nullopt : std::optional<std::string>(file->second);
  };
  ContentFigures f =
      MeasureCatalogue(catalogue, read, ParseBlockedWords("smut"), {"top", "pot", "tops", "pots", "opts", "must"});
  // Five paths are listed, but levels/missing.json cannot be read and is not counted.
  EXPECT_EQ(f.levels, 4);
  EXPECT_EQ(f.blockedWords, 1);  // SMUT; MUTS is no inflection of it
  EXPECT_EQ(f.obscureWords, 2);  // SMUT, MUTS
  // Both obscure words sit in the daily puzzle, so they make one level.
  EXPECT_EQ(f.obscureLevels, 1);
  EXPECT_EQ(f.obscureLevelsFrom750, 0);
  // Level 800 is the only regular level numbered 750 or above. Its three words are all in the
  // band, which is why the figure before this one is 0.
  EXPECT_EQ(f.regularLevelsFrom750, 1);
  EXPECT_EQ(f.pluralHeavyBoards, 1);  // TOPS POTS OPTS; one of SMUT MUST MUTS is not half
  EXPECT_EQ(f.allPluralBoards, 1);
  // Levels 1 and 2 ask for TOP and POT in a different order. The second counts as one repeat of
  // the first.
  EXPECT_EQ(f.repeatedPuzzles, 1);
  // One set, O P T, is used twice, by two levels. S T O P and S T U M each occur once.
  EXPECT_EQ(f.sharedLetterSets, 1);
  EXPECT_EQ(f.levelsOnSharedSets, 2);
  EXPECT_EQ(f.bands[0].levels, 2);
  // Level 800 is alone in the last regular band, so the mean is its own 3 words.
  EXPECT_DOUBLE_EQ(f.bands[4].meanWords, 3.0);
  EXPECT_EQ(f.bands[5].name, "daily");
  EXPECT_DOUBLE_EQ(f.bands[5].meanLetters, 4.0);
}

TEST(VerifyLevel, NamesEachWordRuleItBreaks) {
  struct Case {
    std::vector<std::string> words;
    const char* fragment;  // nothing: the level is good
  };
  // A band of just the words the cases need. ABLE and SMUTS are left out of it, so SMUTS may be
  // reported for more than one rule; the test looks for the expected text among all problems.
  ContentRules rules{ParseBlockedWords("smut\n"),
                     {"table", "bleat", "must", "cats", "acts", "cast", "act", "cat", "fog", "blacksmith"}};
  // In the plural case CATS and ACTS end in S, 2 of 3 words where 1 is allowed, while CAST, CAT
  // and ACT have none. BLACKSMITH needs 10 different letters and FOG adds 3 new ones, which makes
  // 13.
  const Case cases[] = {
      {{"TABLE", "BLEAT"}, nullptr},
      {{"MUST", "SMUTS"}, "word \"SMUTS\" is on the blocked list"},
      {{"TABLE", "BLEAT", "ABLE"}, "word \"ABLE\" is not in the common word list"},
      {{"CATS", "ACTS", "CAT"}, "2 of 3 words end in S; at most 1 may"},
      {{"CAST", "CAT", "ACT"}, nullptr},
      {{"BLACKSMITH", "FOG"}, "13 letters are more than the wheel shows (10)"},
  };
  for (const Case& c : cases) {
    LevelGenLevel level = BuildLevel({"L", c.words, true, false, 3});
    std::vector<std::string> problems = LevelProblems(level, rules);
    if (!c.fragment) {
      EXPECT_TRUE(problems.empty()) << c.words[0] << ":\n" << Joined(problems);
      // A good case has no fragment, and searching for a null pointer below would be undefined.
      continue;
    }
    bool found = std::any_of(problems.begin(), problems.end(),
                             [&](const std::string& p) { return p.find(c.fragment) != std::string::npos; });
    EXPECT_TRUE(found) << c.fragment << "\n" << Joined(problems);
  }
}

// The verifier reads level files as the game does: what the game refuses, it reports, before
// any check does arithmetic with the numbers.
TEST(VerifyLevel, ReportsWhatTheGameRefusesToRead) {
  struct Case {
    const char* text;
    const char* fragment;
  };
  // Row 2147483647 is the largest 32-bit int, so adding even 1 to it would overflow. Such a word
  // has to be refused while reading.
  const Case cases[] = {
      {R"({"id":"a","type":0,"letters":"OT","rowCount":60000,"colCount":2,"words":[]})",
       "its grid of 60000x2 does not fit"},
      {R"({"id":"b","type":0,"letters":"OT","rowCount":1,"colCount":2,"words":[{"word":"TO","rowIndex":2147483647,"colIndex":0}]})",
       "starts at row 2147483647"},
      {R"({"id":"c","id":"d","type":1,"letters":"OT","words":[]})", "the member \"id\" appears twice"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> problems;
    // Reading must both answer nothing and leave a message, so the two are checked separately.
    EXPECT_FALSE(ReadLevelFile(c.text, &problems)) << c.text;
    EXPECT_NE(Joined(problems).find(c.fragment), std::string::npos) << c.fragment << "\n" << Joined(problems);
  }
}

// One expected problem: `file` must open the message, and `fragment` may stand anywhere in it.
struct BrokenCase {
  const char* file;
  const char* fragment;
};

// All the samples hang off one catalogue, so this also shows that the checks carry on after a
// problem. A sample may have several breaches, as apart.json does.
TEST(VerifyCatalogue, NamesEveryBreachOfTheBrokenSamples) {
  std::filesystem::path catalogue = std::filesystem::path(QUILL_TEST_DATA) / "tools/broken/catalogue.json";
  std::optional<std::string> text = tooltest::ReadFile(catalogue);
  ASSERT_TRUE(text);
  // Only "damn" is blocked and the band is empty, so no sample is reported merely for an uncommon
  // word.
  std::vector<std::string> problems =
      CatalogueProblems(*text, "catalogue.json", tooltest::ReaderBeside(catalogue), ContentRules{{"damn"}, {}});
  const BrokenCase cases[] = {
      {"levels/same-id.json", "is also the id of levels/good.json"},
      {"levels/twice.json", "\"top\" appears twice"},
      {"levels/outside.json", "outside the 3x2 grid"},
      {"levels/disagree.json", "disagree at row 2, column 0"},
      {"levels/touching.json", "are not one of the words"},
      {"levels/unspellable.json", "\"POTS\" cannot be spelled"},
      {"levels/mixed-case.json", "not in the letter case"},
      {"levels/not-json.json", "not valid JSON"},
      {"levels/missing.json", "cannot be read"},
      {"levels/blocked.json", "\"DAMN\" is on the blocked list"},
      {"levels/apart.json", "not all connected"},
      {"levels/apart.json", "coin index 7 outside"},
      {"catalogue.json", "lineColor \"red\""},
      {"catalogue.json", "background \"volcano\""},
      {"catalogue.json", "has no levels"},
      {"levels/same-id.json", "letters OPT are also the letters of levels/good.json"},
      {"levels/Quillmere_30.json",
       "level 30 is listed in pack 0 \"Sample\" category 0 \"Bad\", outside that category's levels"},
      {"catalogue.json", "category 0 \"Bad\" lists 14 levels, not the 4 of levels 1 to 4"},
  };
  for (const BrokenCase& c : cases) {
    bool found = std::any_of(problems.begin(), problems.end(), [&](const std::string& p) {
      // `rfind` with position 0 is a test for a prefix. The added ": " makes the whole file name
      // match and keeps messages that only mention the file from counting.
      return p.rfind(std::string(c.file) + ": ", 0) == 0 && p.find(c.fragment) != std::string::npos;
    });
    EXPECT_TRUE(found) << c.file << ": " << c.fragment << "\nall problems:\n" << Joined(problems, 100);
  }
  // Other messages name levels/good.json as the level they clash with, so only a message that
  // begins with it counts against it.
  bool goodFlagged = std::any_of(problems.begin(), problems.end(),
                                 [](const std::string& p) { return p.rfind("levels/good.json", 0) == 0; });
  EXPECT_FALSE(goodFlagged);
}
}  // namespace
