// The small popups in the real game: the settings' switches and links, the store's way to the
// free coins, the rating question, and the video reward's coins.
#include <gtest/gtest.h>

#include "app/Links.h"
#include "e2e/GameFixture.h"
#include "game/CoinController.h"
#include "game/GameController.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/UrlOpener.h"
#include "services/AdsManager.h"
#include "shell/PopupManager.h"
#include "shell/SettingsPopup.h"
#include "shell/SoundManager.h"
#include "shell/ToggleSlider.h"
#include "shell/UIController.h"

using namespace QuillTest;

namespace {

// Reads the ids from the app's state report in the order it lists them. Tests compare the whole
// vector, so a check for one popup also fails when a second one is open with it.
std::vector<std::string> OpenPopups(GameRun& run) {
  std::vector<std::string> ids;
  auto state = run.State();
  for (size_t i = 0; i < state["popups"].Size(); ++i) ids.push_back(state["popups"][i].AsString());
  return ids;
}

// An empty string stands both for no recorder and for no page opened yet, so a comparison with a
// link fails cleanly instead of reading the back of an empty list.
std::string LastUrl() {
  auto* urls = Platform::RecordedUrls();
  return urls && !urls->opened.empty() ? urls->opened.back() : std::string();
}

// A coin counts as flying while its object is active. Inactive children of the animation container
// are skipped, so the result can be 0 while the container still has children.
int FlyingCoins(GameRun& run) {
  auto* coins = run.app->refs().coinController;
  int n = 0;
  for (auto* child : coins->animationContainer->gameObject()->children()) n += child->activeSelf() ? 1 : 0;
  return n;
}

// Two runs share one data directory: the first switches both sounds off, the second has to start
// with them off and then brings the music back.
TEST(SmallPopupsGame, SoundSwitchesSurviveARestart) {
  std::string dir = FreshDataDir("settings-restart");
  {
    // The inner block ends this run, after its Quit, before the second run is built on the same
    // directory.
    GameRun run(dir);
    run.Do("wait 1.5");
    EXPECT_TRUE(run.app->refs().soundManager->IsLooping("bkg-music"));
    run.app->refs().popupManager->Show("settings");
    run.Do("wait 0.5");
    auto* build = run.app->FindActive("BuildNumber");
    ASSERT_TRUE(build);
    EXPECT_EQ(build->GetComponentInChildren<Platform::Text>()->text(), std::string("v") + QUILL_VERSION);
    run.Do("tap MusicToggleOff");
    run.Do("tap SoundToggleOff");
    run.Do("wait 0.5");
    EXPECT_FALSE(run.State()["sound"]["music"].AsBool());
    EXPECT_FALSE(run.State()["sound"]["effects"].AsBool());
    // Switching music off changes the setting at once but leaves the loop running. The loop ends
    // when the popup closes, so this check has to come before the close button is tapped.
    EXPECT_TRUE(run.app->refs().soundManager->IsLooping("bkg-music")) << "silent until the settings close";
    run.Do("tap SettingsCloseButton");
    EXPECT_FALSE(run.app->refs().soundManager->IsLooping("bkg-music"));
    run.Quit();
  }
  GameRun again(dir);
  // The same wait after which the first run already had its music looping, so the silence below
  // comes from the saved setting and not from looking too early.
  again.Do("wait 1.5");
  EXPECT_FALSE(again.State()["sound"]["music"].AsBool());
  EXPECT_FALSE(again.State()["sound"]["effects"].AsBool());
  EXPECT_FALSE(again.app->refs().soundManager->IsLooping("bkg-music"));
  again.app->refs().popupManager->Show("settings");
  again.Do("wait 0.5");
  // The cast is unchecked: it relies on the id "settings" belonging to a SettingsPopup.
  auto* settings = static_cast<Fernwick::SettingsPopup*>(again.app->refs().popupManager->GetPopupById("settings"));
  EXPECT_FALSE(settings->musicToggle->IsOn());
  EXPECT_FALSE(settings->soundToggle->IsOn());
  again.Do("tap MusicToggleOn");
  again.Do("tap SettingsCloseButton");
  // This run never had the loop going, so switching music on has to start it when the settings
  // close, not just make a running loop audible again.
  EXPECT_TRUE(again.app->refs().soundManager->IsLooping("bkg-music"));
  EXPECT_TRUE(again.State()["sound"]["music"].AsBool());
  again.Quit();
}

TEST(SmallPopupsGame, TheSettingsLinksOpenTheGamesPages) {
  GameRun run(FreshDataDir("settings-links"));
  run.app->refs().popupManager->Show("settings");
  run.Do("wait 0.5");
  run.Do("tap SettingsSupportButton");
  EXPECT_EQ(LastUrl(), Quill::Links::kSupport);
  run.Do("tap SettingsPrivacyButton");
  EXPECT_EQ(LastUrl(), Quill::Links::kPrivacyPolicy);
  Platform::LogCapture log;
  // An empty address is answered with false and a warning. The capture is set up just before the
  // call so that it is there to receive the message.
  EXPECT_FALSE(Platform::OpenUrl(""));
  EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "nothing to open"));
  run.Quit();
}

// Goes round the loop from the store to the free coins offer and back. The exact list at each stop
// shows that one popup has replaced the other instead of stacking on it.
TEST(SmallPopupsGame, ClosingTheStoreOffersFreeCoinsAndTheyLeadBack) {
  GameRun run(FreshDataDir("store-close"));
  run.Do("wait 1");
  run.Do("tap StoreButton");
  run.Do("wait 0.5");
  EXPECT_EQ(OpenPopups(run), std::vector<std::string>{"store"});
  // Opened from the main screen, the store shows the main background. The next test covers the
  // store opened from inside a level.
  EXPECT_EQ(run.app->FindActive("Picture")->GetComponent<Platform::Image>()->sprite(),
            run.app->refs().uiController->mainBackgroundSprite);
  run.Do("tap StoreCloseButton");
  run.Do("wait 0.5");
  EXPECT_EQ(OpenPopups(run), std::vector<std::string>{"earn_free_coins"});
  EXPECT_TRUE(run.app->FindActive("GetFreeCoinsVideoButton")) << "the house network has a video ready";
  run.Do("tap GetFreeCoinsStoreButton");
  run.Do("wait 0.5");
  EXPECT_EQ(OpenPopups(run), std::vector<std::string>{"store"});
  run.Quit();
}

TEST(SmallPopupsGame, TheStoreShowsTheLevelsDestination) {
  GameRun run(FreshDataDir("store-level"));
  run.Do("wait 1");
  run.Do("tap PlayButton");
  run.Do("wait 2");
  // Toggle opens the store here because it is closed at this point; a second call would not be a
  // harmless repeat.
  run.app->refs().popupManager->Toggle("store");
  run.Do("wait 0.5");
  const auto& level = run.app->refs().gameController->CurrentActiveLevel();
  // Both pointers are followed below, so a missing level or category ends the test here instead of
  // crashing it.
  ASSERT_TRUE(level && level->categoryInfo);
  auto* store = run.app->refs().popupManager->GetPopupById("store");
  // The search starts at the store's own object, so another object called Picture elsewhere in the
  // scene cannot satisfy the check.
  EXPECT_EQ(store->gameObject()->FindChild("Panel")->FindChild("Picture")->GetComponent<Platform::Image>()->sprite(),
            level->categoryInfo->background);
  run.Quit();
}

TEST(SmallPopupsGame, RatingStopsTheQuestionAndLaterKeepsIt) {
  GameRun run(FreshDataDir("rate"));
  auto& prefs = Platform::KeyValueStore::Instance();
  auto* popups = run.app->refs().popupManager;
  popups->Show("rate_us");
  run.Do("wait 0.5");
  run.Do("tap RateLaterButton");
  // The second argument is the default, so 0 covers a flag that was never written as well as one
  // stored as zero.
  EXPECT_EQ(prefs.GetInt("hasRatedUs", 0), 0);
  // Checked straight after the tap: the popup stops counting as active without any further wait.
  // The half second that follows runs before the same popup is shown again.
  EXPECT_FALSE(popups->IsPopupActive("rate_us"));
  run.Do("wait 0.5");
  popups->Show("rate_us");
  run.Do("wait 0.5");
  run.Do("tap RateButton");
  // Rating does three things on one tap: it sets the flag, opens the store page and closes the
  // popup.
  EXPECT_EQ(prefs.GetInt("hasRatedUs", 0), 1);
  EXPECT_EQ(LastUrl(), Quill::Links::kStorePage);
  EXPECT_FALSE(popups->IsPopupActive("rate_us"));
  run.Quit();
}

TEST(SmallPopupsGame, AWatchedVideoPaysFiftyAndFliesFiveCoins) {
  GameRun run(FreshDataDir("reward"));
  run.Do("wait 1");
  auto* ads = AdsManager::instance;
  ASSERT_TRUE(ads);
  // These two placements finish a video without paying coins here: the balance stays at the
  // starting 500 and no popup opens.
  ads->RewardedAdWatched("DOUBLE_DAILY");
  ads->RewardedAdWatched("LEVEL_STARTED");
  EXPECT_EQ(run.State()["coins"].AsInt(), 500);
  EXPECT_TRUE(OpenPopups(run).empty());

  // This placement pays 50, so 500 becomes 550 in the state before any frame has run. The popup
  // announces a payment that has already been made.
  ads->RewardedAdWatched("GET_COINS");
  EXPECT_EQ(run.State()["coins"].AsInt(), 550) << "paid at once";
  EXPECT_EQ(OpenPopups(run), std::vector<std::string>{"reward_ad_granted"});
  run.Do("wait 0.5");
  EXPECT_EQ(run.app->FindActive("CoinsRewarded")->GetComponentInChildren<Platform::Text>()->text(), "x 50");
  EXPECT_EQ(run.app->refs().coinController->ShownText(), "500") << "the display waits for the coins";
  EXPECT_EQ(FlyingCoins(run), 0);
  // Claiming sends the coins off. The balance is not touched again; what still has to change is
  // the displayed number, which goes from 500 to 550.
  run.Do("tap ClaimButton");
  EXPECT_EQ(FlyingCoins(run), 5);
  EXPECT_FALSE(run.app->FindActive("CoinMarker"));
  run.Do("wait 2");
  EXPECT_EQ(run.app->refs().coinController->ShownText(), "550");
  EXPECT_EQ(FlyingCoins(run), 0);
  run.Quit();
}

// The number of coins in flight does not depend on the amount: 1 is fewer than five, 7 does not
// divide by five and 1000 is far more.
TEST(SmallPopupsGame, FiveCoinsFlyWhateverTheAmount) {
  GameRun run(FreshDataDir("reward-amounts"));
  run.Do("wait 1");
  auto* popups = run.app->refs().popupManager;
  for (int amount : {1, 7, 1000}) {
    // The popup receives the amount, then the totals before and after it; for 7 that is 7, 500 and
    // 507.
    popups->Show("reward_ad_granted", Fernwick::PopupData{amount, 500, 500 + amount});
    run.Do("wait 0.5");
    run.Do("back");  // closing by the back key flies them too
    EXPECT_EQ(FlyingCoins(run), 5) << amount;
    // Lets the five coins land. Coins still in the air would be added to the next round's count.
    run.Do("wait 2");
  }
  run.Quit();
}

TEST(SmallPopupsGame, TheFreeCoinsVideoAsksForAnEarnCoinsVideo) {
  GameRun run(FreshDataDir("free-video"));
  auto* ads = AdsManager::instance;
  run.app->refs().popupManager->Show("earn_free_coins");
  run.Do("wait 0.5");
  run.Do("tap GetFreeCoinsVideoButton");
  EXPECT_EQ(ads->shownRewardedAds, std::vector<std::string>{"EARN_COINS"});
  // The offer is already closed while the video runs, so no popup is open under the ad.
  EXPECT_TRUE(OpenPopups(run).empty());
  run.Do("wait 13");  // the house video plays to its end
  run.Do("tap AdCloseButton");
  // The starting 500 plus 50 for the watched video, read after the ad has been closed.
  EXPECT_EQ(run.State()["coins"].AsInt(), 550);
  run.Quit();
}

// With nothing that can play a video, the game screen's FREE button says so and pays nothing.
TEST(SmallPopupsGame, FreeCoinsWithNoVideoReadySaySoAndPayNothing) {
  // The callback changes the app's settings for this run so that the ad network has nothing to
  // show.
  GameRun run(FreshDataDir("no-video"), [](Quill::AppSettings& s) { s.adsStocked = false; });
  run.Do("tap PlayButton");
  run.Do("wait 1.5");
  // The tutorial is closed first; left open, it would appear in the popup list compared below.
  run.Do("tap TutorialCloseButton");
  run.Do("wait 0.5");
  // The balance is remembered instead of assumed, so the last check holds whatever entering the
  // level does to it.
  const int coins = run.State()["coins"].AsInt();
  run.Do("tap GetCoinsButton");
  run.Do("wait 0.5");
  // The request is recorded although no video could play, so this list alone does not prove that
  // an ad ran. The popup and the unchanged balance show that it did not.
  EXPECT_EQ(AdsManager::instance->shownRewardedAds, std::vector<std::string>{"GET_COINS"});
  EXPECT_EQ(OpenPopups(run), std::vector<std::string>{AdsManager::kNoVideoPopupId});
  run.Do("tap VideoUnavailableOkButton");
  run.Do("wait 0.5");
  EXPECT_TRUE(OpenPopups(run).empty());
  EXPECT_EQ(run.State()["coins"].AsInt(), coins);
  run.Quit();
}

}  // namespace
