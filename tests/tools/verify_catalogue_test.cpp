// The shipped catalogue must pass every check, so a bad level fails the build.
#include <gtest/gtest.h>

#include <map>

#include "ToolTestFiles.h"
#include "platform/Json.h"
#include "support/LevelGenWords.h"
#include "support/LevelOrganizer.h"

namespace {
using Platform::JsonValue;

const std::filesystem::path kContent = tooltest::SourceDir() / "content";

std::string Joined(const std::vector<std::string>& lines, std::size_t max = 20) {
  std::string text;
  for (std::size_t i = 0; i < lines.size() && i < max; ++i) text += lines[i] + "\n";
  return text;
}

TEST(ShippedCatalogue, PassesEveryLevelCheck) {
  std::optional<std::string> catalogue = tooltest::ReadFile(kContent / "catalogue.json");
  std::optional<std::string> blocked = tooltest::ReadFile(kContent / "blocked-words.txt");
  ASSERT_TRUE(catalogue && blocked);
  std::set<std::string> blockedWords = ParseBlockedWords(*blocked);
  for (const char* word : {"hell", "damn", "butt", "bum", "pawn"}) EXPECT_TRUE(blockedWords.count(word)) << word;
  std::vector<std::string> problems =
      CatalogueProblems(*catalogue, "catalogue.json", tooltest::ReaderBeside(kContent / "catalogue.json"), blockedWords);
  EXPECT_TRUE(problems.empty()) << problems.size() << " problems, first:\n" << Joined(problems);
}

TEST(ShippedCatalogue, HoldsTheTenDestinationsThenTheDailyPuzzles) {
  std::optional<JsonValue> root = JsonValue::Parse(tooltest::ReadFile(kContent / "catalogue.json").value_or(""));
  ASSERT_TRUE(root);
  std::vector<JsonValue> packs = (*root)["packs"].AsArray();
  const char* names[] = {"Tokyo", "India", "Brazil", "Spain", "Australia", "Mexico", "China", "South Korea", "Egypt", "United States"};
  ASSERT_EQ(packs.size(), 11u);
  int listCategories = 0;
  for (int p = 0; p < 10; ++p) {
    EXPECT_EQ(packs[std::size_t(p)]["packName"].AsString(), names[p]);
    std::vector<JsonValue> categories = packs[std::size_t(p)]["categories"].AsArray();
    ASSERT_EQ(categories.size(), 5u);
    for (int c = 0; c < 5; ++c) {
      auto [first, last] = Tessary::LevelOrganizer::RangeOf(p, c);
      std::vector<JsonValue> levels = categories[std::size_t(c)]["levels"].AsArray();
      ASSERT_EQ(int(levels.size()), last - first + 1) << names[p] << " " << c;
      for (int k = 0; k < int(levels.size()); ++k) {
        std::string expected = "levels/Quillmere_" + std::to_string(first + k) + ".json";
        ASSERT_EQ(levels[std::size_t(k)].AsString(), expected);
      }
      std::optional<JsonValue> firstLevel = JsonValue::Parse(tooltest::ReadFile(kContent / levels[0].AsString()).value_or(""));
      ASSERT_TRUE(firstLevel);
      EXPECT_EQ((*firstLevel)["id"].AsString(), "Quillmere_" + std::to_string(first));
      if ((*firstLevel)["type"].AsInt() == 1) ++listCategories;
      EXPECT_GT(categories[std::size_t(c)]["distanceTo"].AsInt(), 0);
    }
  }
  EXPECT_GE(listCategories, 2);

  const JsonValue& daily = packs[10];
  EXPECT_EQ(daily["packName"].AsString(), "");
  ASSERT_EQ(daily["categories"].Size(), 1u);
  std::vector<JsonValue> puzzles = daily["categories"][0]["levels"].AsArray();
  ASSERT_GE(puzzles.size(), 367u);  // day of the year 366 is index 366
  EXPECT_EQ(puzzles[366].AsString(), "levels/Daily_367.json");
}

TEST(ShippedCatalogue, StartsWithTheTutorialLevel) {
  std::optional<JsonValue> level = JsonValue::Parse(tooltest::ReadFile(kContent / "levels/Quillmere_1.json").value_or(""));
  ASSERT_TRUE(level);
  std::string letters = (*level)["letters"].AsString();
  std::sort(letters.begin(), letters.end());
  EXPECT_EQ(letters, "OPT");
  std::vector<JsonValue> words = (*level)["words"].AsArray();
  ASSERT_EQ(words.size(), 2u);
  std::set<std::string> texts{words[0]["word"].AsString(), words[1]["word"].AsString()};
  EXPECT_EQ(texts, (std::set<std::string>{"TOP", "POT"}));
  EXPECT_NE(words[0]["vertical"].AsBool(), words[1]["vertical"].AsBool());  // they cross
}

TEST(ShippedCatalogue, TargetWordsComeFromTheCommonWordList) {
  std::optional<std::string> common = tooltest::ReadFile("/usr/share/dict/american-english-small");
  if (!common) GTEST_SKIP() << "the common word list is not installed";
  std::vector<std::string> list = ParseWordList(*common);
  std::set<std::string> known(list.begin(), list.end());
  std::vector<std::string> unknown;
  for (const auto& entry : std::filesystem::directory_iterator(kContent / "levels")) {
    std::optional<JsonValue> level = JsonValue::Parse(tooltest::ReadFile(entry.path()).value_or(""));
    ASSERT_TRUE(level) << entry.path();
    for (const JsonValue& word : (*level)["words"].AsArray()) {
      std::string text = word["word"].AsString();
      if (text != ToUpper(text) || !known.count(ToLower(text))) unknown.push_back(entry.path().filename().string() + ": " + text);
    }
  }
  EXPECT_TRUE(unknown.empty()) << Joined(unknown);
}

struct BrokenCase {
  const char* file;
  const char* fragment;
};

TEST(VerifyCatalogue, NamesEveryBreachOfTheBrokenSamples) {
  std::filesystem::path catalogue = std::filesystem::path(QUILL_TEST_DATA) / "tools/broken/catalogue.json";
  std::optional<std::string> text = tooltest::ReadFile(catalogue);
  ASSERT_TRUE(text);
  std::vector<std::string> problems = CatalogueProblems(*text, "catalogue.json", tooltest::ReaderBeside(catalogue), {"damn"});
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
  };
  for (const BrokenCase& c : cases) {
    bool found = std::any_of(problems.begin(), problems.end(), [&](const std::string& p) {
      return p.rfind(std::string(c.file) + ": ", 0) == 0 && p.find(c.fragment) != std::string::npos;
    });
    EXPECT_TRUE(found) << c.file << ": " << c.fragment << "\nall problems:\n" << Joined(problems, 100);
  }
  bool goodFlagged = std::any_of(problems.begin(), problems.end(), [](const std::string& p) { return p.rfind("levels/good.json", 0) == 0; });
  EXPECT_FALSE(goodFlagged);
}
}  // namespace
