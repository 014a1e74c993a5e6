// The dictionary loader, the blocked-word list, and the coin display's counts.
#include <cmath>
#include <limits>

#include "GameFixture.h"
#include "game/LoadExtraWordsWorker.h"

namespace {

using namespace QuillTest;
using Tessary::LoadExtraWordsWorker;

TEST(Dictionary, LinesAreTrimmedLowerCasedAndFreeOfCarriageReturns) {
  Tessary::WordSet words;
  // The \r in "cher\rry" sits inside a word: it must vanish without ending the line, so "cherry"
  // is found and "cher" is not.
  LoadExtraWordsWorker::AddWords("Apple\r\n  BaNaNa \r\napple\n\ncher\rry\n", words);
  EXPECT_EQ(words.size(), 3u);  // "apple" twice; the blank line is no word
  for (const char* word : {"apple", "banana", "cherry"}) EXPECT_TRUE(words.count(word)) << word;
  // Lookups match exactly. The set holds only the trimmed, lower-cased form, so a caller has to
  // bring its word into that form before asking.
  for (const char* word : {"Apple", "", "cher", "banana "}) EXPECT_FALSE(words.count(word)) << '"' << word << '"';
}

TEST(Dictionary, WordsAddedInPartsAndOneByOneAllStayFoundAsTheTableGrows) {
  Tessary::WordSet words;
  std::string first, second;
  // Odd numbers go to the first text and even ones to the second, 1500 words each. The second
  // AddText therefore has to keep what the first stored, and with "extra" the total comes to 3001.
  for (int i = 0; i < 3000; ++i) (i % 2 ? first : second) += "w" + std::to_string(i) + "\n";
  words.AddText(first);
  words.AddText(second);
  EXPECT_TRUE(words.Insert("extra"));
  EXPECT_FALSE(words.Insert("w17"));  // known already
  EXPECT_FALSE(words.Insert(""));
  EXPECT_EQ(words.size(), 3001u);
  for (int i = 0; i < 3000; ++i) ASSERT_TRUE(words.count("w" + std::to_string(i))) << i;
  EXPECT_FALSE(words.count("w3000"));
  // "w1" is in the set, so this fails if a lookup compares only a prefix or ignores the trailing
  // space.
  EXPECT_FALSE(words.count("w1 "));
}

TEST(Dictionary, LoaderThreadBuildsTheShippedListAndStops) {
  LoadExtraWordsWorker worker;
  worker.wordFilePath = QUILL_DICTIONARY;
  bool notified = false;
  worker.OnStopped = [&] { notified = true; };
  std::thread thread([&] { worker.Run(); });
  // The join must come before the checks: `notified` is a plain bool and the worker's results are
  // written on the other thread, so only the join makes reading them here free of a race.
  thread.join();
  EXPECT_TRUE(worker.Stopped());
  EXPECT_TRUE(notified);
  ASSERT_NE(worker.allWords, nullptr);
  EXPECT_GT(worker.allWords->size(), 50000u);
  EXPECT_TRUE(worker.allWords->count("stop"));
}

// Without a dictionary no bonus word is ever accepted, so every way of having none is logged.
TEST(Dictionary, MissingUnreadableOrEmptyFileStopsWithNoWordsAndIsLogged) {
  TempDataDir dir;
  dir.WriteRaw("empty.txt", "");
  // This file has bytes and lines but nothing left after trimming, so the loader must judge
  // emptiness by the words it got and not by the file's size.
  dir.WriteRaw("blank.txt", "\n \r\n\n");
  // A folder exists under the given path yet cannot be read as a file. On Linux opening one for
  // reading can succeed and only the read fails, so testing the open alone would miss it.
  std::filesystem::create_directories(dir.PathOf("folder.txt"));
  struct Case {
    std::string path;
    const char* said;
  } cases[] = {
      {"/nonexistent/words.txt", "Could not read the word file"},
      {dir.PathOf("folder.txt"), "Could not read the word file"},
      {dir.PathOf("empty.txt"), "holds no words"},
      {dir.PathOf("blank.txt"), "holds no words"},
  };
  for (const Case& c : cases) {
    Platform::LogCapture log;
    LoadExtraWordsWorker worker;
    worker.wordFilePath = c.path;
    worker.Run();
    EXPECT_TRUE(worker.Stopped()) << c.path;
    // The set is dereferenced without a null check: a failed load must still leave an empty set
    // behind. GameScene::Start depends on something similar, as it runs frames until the
    // controller's allWords is no longer null.
    EXPECT_FALSE(worker.allWords->count("stop")) << c.path;
    EXPECT_EQ(log.Count(c.said), 1) << c.path;
  }
}

TEST(BlockedWords, ShippedListRefusesTheOrdinaryExamples) {
  TempDataDir dir;
  GameScene game(dir);
  // The settings must change before Start, because GameScene keeps the controller inactive until
  // then. This swaps the fixture's ten-word dictionary and one-word blocked list for the real
  // files.
  game.controller->ChangeSettings([](auto& s) {
    s.blockedWordsFile = std::string(QUILL_TEST_DATA) + "/../../content/blocked-words.txt";
    s.wordFile = QUILL_DICTIONARY;
  });
  auto& gc = game.Start();
  ASSERT_NE(gc.allWords, nullptr);
  for (std::string w : {"hell", "damn", "butt", "bum", "pawn"}) {
    // Checking the dictionary first proves that the refusals below come from the blocked list and
    // not from the word being unknown. The last check capitalises the word, "hell" to "Hell", so
    // the list has to match whatever the case.
    EXPECT_TRUE(gc.allWords->count(w)) << w << " is a dictionary word";
    EXPECT_FALSE(gc.IsValidExtraWord(w)) << w;
    EXPECT_FALSE(gc.IsValidExtraWord(std::string(1, char(std::toupper(w[0]))) + w.substr(1))) << w;
  }
  // The counterpart to the refusals: without it, a controller that turned down every word would
  // pass.
  EXPECT_TRUE(gc.IsValidExtraWord("STOP"));
}

class CoinDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    coins = scene.CreateObject("coins")->AddComponent<Tessary::CoinController>();
    sound = scene.CreateRoot("sound")->AddComponent<Fernwick::SoundManager>();
    coins->ChangeSettings([](auto& s) {
      s.animationDuration = 0.5f;
      s.delayBetweenCoins = 0.1f;
    });
    coins->SetCoinsText(100, false, 0.05f);
    // Lets the label settle at 100, so each test begins from a known number with no count under
    // way.
    Frames(1);
  }
  void Frames(float seconds) {
    // The small slack stops rounding in the float sum from adding a frame: 0.1 seconds gives
    // exactly 6 ticks.
    for (float t = 0; t < seconds - 1e-4f; t += 1 / 60.f) scene.Tick(1 / 60.f);
  }
  // The shown number just after each coin has landed.
  std::vector<std::string> Landings(int from, int to, int n) {
    // Only the number of rects matters for the counts, so every coin starts from the display's own
    // transform.
    std::vector<Platform::RectTransform*> rects(n, &coins->rectTransform());
    coins->ChangeSettings([](auto& s) { s.valueTweenDuration = 0; });  // each landing shows on the next frame
    coins->AnimateCoins(from, to, rects);
    std::vector<std::string> shown;
    // 0.54 seconds rounds up to 33 frames, or 0.55. Coins land at 0.5, 0.6, 0.7 and so on, so this
    // sample and those 6 frames apart below each fall midway between two landings.
    Frames(0.5f + 0.04f);
    shown.push_back(coins->ShownText());
    for (int i = 1; i < n; ++i) {
      Frames(0.1f);
      shown.push_back(coins->ShownText());
    }
    return shown;
  }
  Platform::Scene scene;
  Tessary::CoinController* coins;
  Fernwick::SoundManager* sound;
};

TEST_F(CoinDisplayTest, ATimingOutOfRangeKeepsItsDefault) {
  Platform::LogCapture log;
  // NaN makes every ordered comparison false, so a plain "less than zero" test would let it
  // through. The two bad values must give one log line each, while the good delay beside them is
  // taken.
  coins->ChangeSettings([](auto& s) {
    s.animationDuration = -1;
    s.valueTweenDuration = std::numeric_limits<float>::quiet_NaN();
    s.delayBetweenCoins = 0.2f;
  });
  const Tessary::CoinControllerSettings defaults;
  EXPECT_EQ(coins->Settings().animationDuration, defaults.animationDuration);
  EXPECT_EQ(coins->Settings().valueTweenDuration, defaults.valueTweenDuration);
  EXPECT_EQ(coins->Settings().delayBetweenCoins, 0.2f);
  EXPECT_EQ(log.Count("[CoinController]"), 2);
}

TEST_F(CoinDisplayTest, EachLandingCoinCountsToItsShareOfTheAward) {
  EXPECT_EQ(Landings(100, 104, 4), (std::vector<std::string>{"101", "102", "103", "104"}));
  // Counted before the second award, this shows that the sound is requested once per award and not
  // once per coin.
  EXPECT_EQ(std::count(sound->requestedSounds.begin(), sound->requestedSounds.end(), "coins-awarded"), 1);
  // Three coins' worth shared by two: the first landing stands for 1.5, so 105.5 is shown as 105,
  // and the last one must reach 107 exactly with nothing lost to rounding.
  EXPECT_EQ(Landings(104, 107, 2), (std::vector<std::string>{"105", "107"}));
}

TEST_F(CoinDisplayTest, ASecondCountStartsFromWhatTheLabelShows) {
  coins->SetCoinsText(200, false, 0.05f);
  Frames(0.2f);
  int midway = std::stoi(coins->ShownText());
  EXPECT_GT(midway, 100);
  EXPECT_LT(midway, 200);
  coins->SetCoinsText(50, true, 0.05f);
  scene.Tick(1 / 60.f);
  // Restarting from the abandoned target of 200 would show a number above midway on this first
  // frame.
  EXPECT_LE(std::stoi(coins->ShownText()), midway);
  Frames(0.5f);
  EXPECT_EQ(coins->ShownText(), "50");
  // The id goes back to -1 once the count has finished, so a stale id cannot be taken for a
  // running tween.
  EXPECT_EQ(coins->valueTweenID, -1);
  EXPECT_GE(std::count(sound->requestedSounds.begin(), sound->requestedSounds.end(), "coins-increment"), 1);
}

// Coins fly from where they were earned into the balance's icon, one after another, and go back
// to the pool when they land.
class FlyingCoinsTest : public CoinDisplayTest {
 protected:
  // Replaces the base SetUp without calling it, so the inherited `coins` and `sound` have to be
  // filled here too.
  void SetUp() override {
    auto* board = scene.CreateObject("board");
    board->rect().SetFixed({0.5f, 0.5f}, {600, 600}, {0, -300});
    for (int i = 0; i < 3; ++i) {
      auto* cell = scene.CreateObject("cell", board);
      cell->rect().SetFixed({0.5f, 0.5f}, {40, 40}, {-200.f + 200.f * i, 100});
      // The cells are 40 units wide at half scale, values that differ from the icon's 90 at full
      // scale, so the test can tell whether a coin copied its source or its target.
      cell->rect().SetLocalScale({0.5f, 0.5f, 1});
      sources.push_back(&cell->rect());
    }
    auto* icon = scene.CreateObject("icon");
    icon->rect().SetFixed({1, 1}, {90, 90}, {-80, -80});
    layer = scene.CreateObject("layer");
    layer->rect().SetStretch();
    coins = scene.CreateObject("coins")->AddComponent<Tessary::CoinController>();
    sound = scene.CreateRoot("sound")->AddComponent<Fernwick::SoundManager>();
    coins->animateTo = &icon->rect();
    coins->animationContainer = &layer->rect();
    coins->ChangeSettings([](auto& s) {
      s.animationDuration = 0.5f;
      s.delayBetweenCoins = 0.1f;
    });
    coins->SetCoinsText(10, false, 0.05f);
    Frames(1);
  }
  std::vector<Platform::GameObject*> Flying() const {
    std::vector<Platform::GameObject*> out;
    // Activity is what marks a coin as flying; one that has landed is switched off for reuse and
    // must not be counted.
    for (auto* child : layer->children())
      if (child->activeSelf()) out.push_back(child);
    return out;
  }
  static float Distance(Platform::Vec2 a, Platform::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

  Platform::GameObject* layer = nullptr;
  std::vector<Platform::RectTransform*> sources;
};

TEST_F(FlyingCoinsTest, CoinsStartOnTheirSourcesLandOnTheIconAndReturnToThePool) {
  ASSERT_EQ(coins->coinPool.instantiatedObjects.size(), 1u) << "one coin is made in advance";
  coins->AnimateCoins(10, 13, sources);
  auto flying = Flying();
  ASSERT_EQ(flying.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_LT(Distance(flying[i]->rect().Position(), sources[i]->Position()), 1)
        << "coin " << i << " starts on its source";
    EXPECT_NEAR(flying[i]->rect().localScale().x, 0.5f, 1e-3f);
    EXPECT_NEAR(flying[i]->rect().Size().x, 40, 1e-3f);
  }
  scene.Tick(1 / 60.f);
  EXPECT_LT(Distance(flying[1]->rect().Position(), sources[1]->Position()), 1) << "later coins wait their turn";

  const Platform::Vec2 icon = coins->animateTo->Position();
  // With the tick above this makes 29 frames, one short of the first landing at 0.5 seconds. The
  // next two steps reach frames 32 and 44, about 0.53 and 0.73, which lie after the first landing
  // at 0.5 and the third at 0.7.
  Frames(0.5f - 1 / 60.f - 0.02f);
  EXPECT_EQ(Flying().size(), 3u) << "the first coin is about to land";
  EXPECT_LT(Distance(flying[0]->rect().Position(), icon), 20);
  EXPECT_GT(Distance(flying[2]->rect().Position(), icon), Distance(flying[0]->rect().Position(), icon) + 30)
      << "the last one started later";
  Frames(0.04f);
  EXPECT_EQ(Flying().size(), 2u);
  EXPECT_FALSE(flying[0]->activeSelf());
  Frames(0.2f);
  EXPECT_TRUE(Flying().empty());

  Frames(0.5f);
  EXPECT_EQ(coins->ShownText(), "13");
  coins->AnimateCoins(13, 15, {sources[0], sources[1]});
  // The first award grew the pool from one coin to three. Two more coins fit into that, so a
  // larger count would mean landed coins were not handed back.
  EXPECT_EQ(coins->coinPool.instantiatedObjects.size(), 3u) << "landed coins are used again";
  Frames(0.5f - 0.02f);
  ASSERT_EQ(Flying().size(), 2u);
  auto* coin = Flying()[0];
  EXPECT_LT(Distance(coin->rect().Position(), icon), 20);
  // The tolerance is needed because this is frame 29 of 30: the coin has almost grown from 40 to
  // 90 but has not arrived.
  EXPECT_NEAR(coin->rect().Size().x, 90, 5) << "it grows to the icon's size";
  EXPECT_NEAR(coin->rect().localScale().x, 1, 0.05f);
  Frames(0.8f);
  EXPECT_TRUE(Flying().empty());
  EXPECT_EQ(coins->ShownText(), "15");
}

}  // namespace
