// Reduced motion: a whole level plays through with it on, nothing sparkles or flies, and each
// answer still shows; the choice is made in the settings and kept for the next start.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "GameFixture.h"
#include "board/SelectedLetters.h"
#include "platform/FileText.h"
#include "platform/Motion.h"
#include "support/ParticleSystem.h"

namespace QuillTest {

namespace {

// These are peaks, not sums, so several watches can share one Seen and a quiet stretch never hides
// an earlier burst.
struct Seen {
  int particles = 0;    // most live particles in one frame
  int flyingCoins = 0;  // most coins in flight in one frame
};

// Samples the scene after every 0.05 second step, about 20 times for one second. Something that
// appears and vanishes between two samples is not counted.
void Watch(GameRun& run, float seconds, Seen& seen) {
  for (float t = 0; t < seconds; t += 0.05f) {
    run.Do("wait 0.05");
    int particles = 0, coins = 0;
    for (auto* p : run.app->scene().FindComponents<Platform::ParticleSystem>(true)) particles += p->ParticleCount();
    // Coins in flight are known by their object name. An inactive coin adds nothing to the count.
    run.app->scene().ForEachObject(
        [&](Platform::GameObject& o) { coins += o.name() == "coin" && o.activeInHierarchy(); }, false);
    seen.particles = std::max(seen.particles, particles);
    seen.flyingCoins = std::max(seen.flyingCoins, coins);
  }
}

bool PopupOpen(const Platform::JsonValue& state, const std::string& id) {
  for (const auto& p : state["popups"].AsArray())
    if (p.AsString() == id) return true;
  return false;
}

// Plays level 1 with a refused word first; returns what moved.
Seen PlayLevelOne(GameRun& run) {
  Seen seen;
  run.Do("tap PlayButton");
  Watch(run, 1, seen);
  std::vector<std::string> words;
  for (const auto& w : run.State()["level"]["words"].AsArray()) words.push_back(w.AsString());
  EXPECT_FALSE(words.empty());
  // The EXPECT above records a failure but does not leave the function, and a gtest ASSERT cannot
  // be used in one that returns a value. This return keeps words[0] from being read in an empty
  // list.
  if (words.empty()) return seen;

  // Spelling the first word backwards gives a string made of the same letters, as TEA gives AET.
  // If that is itself a word of the level, such as a palindrome, the refusal step is skipped: it
  // would be accepted and upset the found counts below.
  std::string refused(words[0].rbegin(), words[0].rend());
  if (std::find(words.begin(), words.end(), refused) == words.end()) {
    run.Do("word " + refused);
    // The check comes one short step after the refusal, while the letters should still be visible;
    // the longer watch follows it.
    run.Do("wait 0.05");
    auto* letters = run.app->scene().FindComponents<Tessary::SelectedLetters>(false).front();
    EXPECT_TRUE(letters->selectedLettersText && letters->selectedLettersText->color().a > 0.2f)
        << "the refused word is still shown for a moment";
    Watch(run, 0.6f, seen);
  }
  for (size_t i = 0; i < words.size(); ++i) {
    run.Do("word " + words[i]);
    Watch(run, 0.3f, seen);
    if (i + 1 < words.size()) {
      EXPECT_EQ(run.State()["level"]["found"].AsArray().size(), i + 1) << "every found word goes on the board";
    }
  }
  // The celebration is watched as well, because this is where the test with motion on expects its
  // particles to come from or add to.
  Watch(run, 6, seen);
  auto state = run.State();
  EXPECT_TRUE(state["level"]["completed"].AsBool());
  EXPECT_TRUE(PopupOpen(state, "level_complete")) << "the celebration still opens";
  EXPECT_EQ(state["lastCompleted"].AsInt(), 1);
  return seen;
}

TEST(ReducedMotion, ALevelPlaysThroughWithFeedbackAndNothingSparklesOrFlies) {
  const std::string dataDir = FreshDataDir("reduced-motion");
  // The file must exist before GameRun starts, since the choice is applied at start. The temporary
  // stream closes at the end of this statement, so the text is on disk by then.
  std::ofstream(std::filesystem::path(dataDir) / "settings.json") << R"({"offline": true, "reducedMotion": true})";
  {
    GameRun run(dataDir);
    EXPECT_TRUE(Platform::Motion::Reduced()) << "the saved choice is applied at start";
    Seen seen = PlayLevelOne(run);
    EXPECT_EQ(seen.particles, 0);
    EXPECT_EQ(seen.flyingCoins, 0);
    run.Quit();
  }
  std::filesystem::remove_all(dataDir);
  // The switch belongs to the process, not to the GameRun, so it is put back for the tests that
  // follow.
  Platform::Motion::SetReduced(false);
}

// The same level with motion on, so the watch above is known to see particles when there are.
TEST(ReducedMotion, WithMotionOnTheCelebrationSparkles) {
  const std::string dataDir = FreshDataDir("full-motion");
  GameRun run(dataDir);
  EXPECT_FALSE(Platform::Motion::Reduced());
  EXPECT_GT(PlayLevelOne(run).particles, 0);
  run.Quit();
  std::filesystem::remove_all(dataDir);
}

TEST(ReducedMotion, TheSettingsToggleSavesTheChoiceForTheNextStart) {
  const std::string dataDir = FreshDataDir("motion-toggle");
  const auto settingsFile = std::filesystem::path(dataDir) / "settings.json";
  // Starting with another setting in the file lets the test tell whether saving the motion choice
  // keeps what was already there.
  std::ofstream(settingsFile) << R"({"offline": true})";
  {
    GameRun run(dataDir);
    run.Do("tap SettingsButton");
    run.Do("wait 1");
    run.Do("tap ReducedMotionToggleOn");
    run.Do("wait 0.5");
    EXPECT_TRUE(Platform::Motion::Reduced());
    run.Quit();
  }
  auto file = Platform::JsonValue::Parse(Platform::ReadFileText(settingsFile.string()).value_or(""));
  ASSERT_TRUE(file);
  EXPECT_TRUE((*file)["offline"].AsBool()) << "the online settings in the same file are kept";
  EXPECT_TRUE((*file)["reducedMotion"].AsBool());
  // Cleared by hand so that the true expected from the next start can only come from the saved
  // file, not from the value left by the first run.
  Platform::Motion::SetReduced(false);
  {
    GameRun again(dataDir);
    EXPECT_TRUE(Platform::Motion::Reduced());
    again.Do("tap SettingsButton");
    again.Do("wait 1");
    again.Do("tap ReducedMotionToggleOff");
    again.Do("wait 0.5");
    EXPECT_FALSE(Platform::Motion::Reduced());
    again.Quit();
  }
  // A third start checks that switching off is saved too. Had the file still said true, this start
  // would turn reduced motion on again, as the second one did.
  GameRun third(dataDir);
  EXPECT_FALSE(Platform::Motion::Reduced());
  third.Quit();
  std::filesystem::remove_all(dataDir);
}

}  // namespace

}  // namespace QuillTest
