// Advertisements in the real game on the house network: the FREE button's video and its 50
// coins, skipping, interstitials at level starts, the banner, removed ads, unknown placements,
// and the consent question.
#include <gtest/gtest.h>

#include "app/HouseAdNetwork.h"
#include "e2e/GameFixture.h"
#include "game/CoinController.h"
#include "game/GameController.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "services/AdsManager.h"
#include "shell/PopupManager.h"

using namespace QuillTest;
using Quill::HouseAdNetwork;

namespace {

// Goes by the game's reported state rather than by scene objects; the ids keep the order of that
// report, which the tests compare exactly.
std::vector<std::string> OpenPopups(GameRun& run) {
  std::vector<std::string> ids;
  for (const auto& id : run.State()["popups"].AsArray()) ids.push_back(id.AsString());
  return ids;
}

// The network belongs to the running app, so the reference must not be used after its GameRun is
// gone.
HouseAdNetwork& House(GameRun& run) { return *run.app->refs().houseAds; }

// Opens the level with this number straight away.
void StartLevelNumber(GameRun& run, int number) {
  // Searches by the number a level carries and passes on its pack, category and level indices,
  // which is what StartLevel takes.
  auto* gc = Tessary::GameController::Instance();
  auto& packs = gc->PackInfos();
  for (int p = 0; p < int(packs.size()); ++p)
    for (int c = 0; c < int(packs[p].categoryInfos.size()); ++c)
      for (int l = 0; l < int(packs[p].categoryInfos[c].LevelDatas.size()); ++l)
        if (packs[p].categoryInfos[c].LevelDatas[l]->GameLevelNumber == number) {
          gc->StartLevel(p, c, l);
          return;
        }
  // FAIL returns from this helper only, which is why it has to be void. The calling test is marked
  // failed but runs on.
  FAIL() << "no level " << number;
}

// The first start puts a tutorial over the level. It is closed here, with time to go away, so that
// later taps reach the game's own buttons.
void ToGameScreen(GameRun& run) {
  run.Do("tap PlayButton");
  run.Do("wait 1.5");
  run.Do("tap TutorialCloseButton");
  run.Do("wait 0.5");
}

TEST(Ads, FreePlaysAHouseVideoThatPaysFiftyWhenWatchedAndNothingWhenSkipped) {
  GameRun run(FreshDataDir("ads-free"));
  ToGameScreen(run);
  EXPECT_TRUE(House(run).BannerShown()) << "the banner is on the game screen";

  run.Do("tap GetCoinsButton");
  ASSERT_EQ(House(run).showing(), HouseAdNetwork::Showing::RewardedVideo);
  EXPECT_FALSE(run.app->FindActive("AdCloseButton")) << "no way out but the skip while it plays";
  // Three seconds is well inside the video, which runs for about 12, so this skip comes before the
  // reward is earned.
  run.Do("wait 3");
  run.Do("tap AdSkipButton");
  EXPECT_EQ(House(run).showing(), HouseAdNetwork::Showing::None);
  run.Do("wait 0.5");
  EXPECT_EQ(run.State()["coins"].AsInt(), 500) << "a skipped video pays nothing";
  EXPECT_TRUE(OpenPopups(run).empty());

  run.Do("tap GetCoinsButton");
  // The two waits bracket the video's end: at 11.9 seconds it cannot be closed yet, at 12.1 the
  // skip button has given way to the close button.
  run.Do("wait 11.9");
  EXPECT_FALSE(run.app->FindActive("AdCloseButton"));
  run.Do("wait 0.2");
  EXPECT_FALSE(run.app->FindActive("AdSkipButton"));
  run.Do("tap AdCloseButton");
  // The coins are in the balance as soon as the card closes, 500 + 50, while the reward popup is
  // still open. Claiming only dismisses the popup and lets the counter on screen catch up, hence
  // the wait before ShownText is read.
  EXPECT_EQ(run.State()["coins"].AsInt(), 550);
  EXPECT_EQ(OpenPopups(run), std::vector<std::string>{AdsManager::kRewardPopupId});
  run.Do("wait 0.5");
  run.Do("tap ClaimButton");
  run.Do("wait 2");
  EXPECT_EQ(run.app->refs().coinController->ShownText(), "550");
  run.Quit();
}

// The back key belongs to the card while it shows: it skips a playing video (no reward), closes a
// finished one (paid), and leaves the level underneath alone.
TEST(Ads, TheBackKeySkipsOrClosesTheCardAndNeverReachesTheScreenBelow) {
  GameRun run(FreshDataDir("ads-back"));
  ToGameScreen(run);
  run.Do("tap GetCoinsButton");
  run.Do("wait 1");
  run.Do("back");
  EXPECT_EQ(House(run).showing(), HouseAdNetwork::Showing::None);
  EXPECT_EQ(run.State()["screen"].AsString(), "game") << "the level stays";
  EXPECT_EQ(run.State()["coins"].AsInt(), 500);

  run.Do("tap GetCoinsButton");
  // Just past the video's end, so the same key that skipped above now counts as closing a finished
  // video.
  run.Do("wait 12.2");
  run.Do("back");
  EXPECT_EQ(House(run).showing(), HouseAdNetwork::Showing::None);
  EXPECT_EQ(run.State()["screen"].AsString(), "game");
  EXPECT_EQ(run.State()["coins"].AsInt(), 550) << "a finished video closed by the back key pays";
  run.Quit();
}

TEST(Ads, LevelsAboveTenStartWithAnInterstitialOneTimeInFive) {
  GameRun run(FreshDataDir("ads-interstitial"));
  ToGameScreen(run);
  auto& prefs = Platform::KeyValueStore::Instance();
  for (int level : {2, 5, 9, 10}) {
    // Twenty starts of each level make a chance showing very likely to be caught: at one in five,
    // all twenty would stay quiet only about 1% of the time.
    for (int i = 0; i < 20; ++i) StartLevelNumber(run, level);
    EXPECT_TRUE(AdsManager::instance->shownInterstitials.empty()) << "level " << level;
  }
  run.app->refs().popupManager->Hide("ad_notice");  // level 10 tells of the ads to come
  run.Do("wait 0.5");
  int shown = 0;
  for (int i = 0; i < 200; ++i) {
    // Cycles through levels 11, 12 and 13, so the chance is not tied to a single level.
    StartLevelNumber(run, 11 + i % 3);
    // A start without an interstitial leaves nothing to close. One that shows must be closed
    // before the next start, or it would still be showing then and be counted twice.
    if (House(run).showing() != HouseAdNetwork::Showing::Interstitial) continue;
    ++shown;
    EXPECT_FALSE(run.app->FindActive("AdCloseButton")) << "closable only after its countdown";
    run.Do("wait 3.1");
    run.Do("tap AdCloseButton");
    // The stored count keeps step with the showings, one for each.
    EXPECT_EQ(prefs.GetInt("interstitialsShown", 0), shown);
    EXPECT_TRUE(House(run).IsInterstitialReady()) << "the next one is loaded on close";
  }
  EXPECT_EQ(int(AdsManager::instance->shownInterstitials.size()), shown);
  // 200 starts at one in five give 40 on average with a spread of about 5.7, so the bounds sit
  // more than three spreads away on either side and chance alone rarely breaks them.
  EXPECT_GT(shown, 20);
  EXPECT_LT(shown, 65);
  run.Quit();
}

TEST(Ads, RemovedAdsStopInterstitialsAndTheBannerButRewardedVideosStillPay) {
  GameRun run(FreshDataDir("ads-removed"));
  ToGameScreen(run);
  ASSERT_TRUE(House(run).BannerShown());
  AdsManager::instance->RemoveAds();
  EXPECT_FALSE(House(run).BannerShown()) << "the banner goes at once";
  EXPECT_EQ(Platform::KeyValueStore::Instance().GetInt("AdsDisabled", 0), 1);
  // Level 12 would otherwise bring an interstitial one time in five; 50 quiet starts by luck have
  // a chance of about 1 in 70,000.
  for (int i = 0; i < 50; ++i) StartLevelNumber(run, 12);
  EXPECT_EQ(House(run).showing(), HouseAdNetwork::Showing::None);
  EXPECT_TRUE(AdsManager::instance->shownInterstitials.empty());
  // Checked again because the level starts since the removal must not bring the banner back.
  EXPECT_FALSE(House(run).BannerShown());

  run.Do("tap GetCoinsButton");
  ASSERT_EQ(House(run).showing(), HouseAdNetwork::Showing::RewardedVideo);
  // Read while the video is still playing, before anything is paid, so the comparison below
  // measures this video alone.
  int coins = run.State()["coins"].AsInt();
  run.Do("wait 12.5");
  run.Do("tap AdCloseButton");
  EXPECT_EQ(run.State()["coins"].AsInt(), coins + 50);
  run.Quit();
}

TEST(Ads, AVideoOfAPlacementNobodyPaysForGrantsNothing) {
  GameRun run(FreshDataDir("ads-unknown"));
  run.Do("wait 1");
  // The capture has to exist before the video is asked for, so that a warning logged at any point
  // up to the close is caught.
  Platform::LogCapture log;
  AdsManager::instance->ShowRewardedAd("MYSTERY_PLACEMENT");
  // Watched to the end and closed properly, so the missing reward comes from the placement and not
  // from a skip.
  run.Do("wait 12.5");
  run.Do("tap AdCloseButton");
  EXPECT_EQ(run.State()["coins"].AsInt(), 500);
  EXPECT_TRUE(OpenPopups(run).empty());
  EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "MYSTERY_PLACEMENT\" grants nothing"));
  run.Quit();
}

TEST(Ads, WithNoAdvertisementReadyNothingShowsAndTheVideoOfferIsHidden) {
  GameRun run(FreshDataDir("ads-none"), NoAds);
  ToGameScreen(run);
  EXPECT_FALSE(House(run).BannerShown());
  for (int i = 0; i < 30; ++i) StartLevelNumber(run, 11);
  EXPECT_EQ(House(run).showing(), HouseAdNetwork::Showing::None);
  // Opened directly by its id, since the point is what the popup holds and not how a player gets
  // there.
  run.app->refs().popupManager->Show("earn_free_coins");
  run.Do("wait 0.5");
  EXPECT_FALSE(run.app->FindActive("GetFreeCoinsVideoButton"));
  run.Quit();
}

// The consent question: once per install, and only where the time zone is in Europe.
TEST(Ads, ConsentIsAskedOnTheFirstStartOnlyAndOnlyInEurope) {
  // Etc/UTC stands for a zone that names no region: it counts as outside Europe, so nothing is
  // asked and ads are personalized from the start.
  struct Case {
    const char* zone;
    bool asked;
    bool personalisedBeforeAnswer;
  };
  for (const Case& c :
       {Case{"Europe/Berlin", true, false}, Case{"America/New_York", false, true}, Case{"Etc/UTC", false, true}}) {
    std::string dir = FreshDataDir(std::string("consent-") + (c.asked ? "eu" : "other"));
    // Captures the case by reference, so it must not outlive this pass of the loop; both runs that
    // use it end within the pass.
    auto zone = [&c](Quill::AppSettings&) { Platform::Clock::SetFakeTimeZoneId(std::string(c.zone)); };
    {
      // The inner block destroys the first run before the second opens the same directory, as a
      // real restart would.
      GameRun run(dir, zone);
      run.Do("wait 0.5");
      EXPECT_EQ(OpenPopups(run),
                c.asked ? std::vector<std::string>{AdsManager::kConsentPopupId} : std::vector<std::string>{})
          << c.zone;
      EXPECT_EQ(House(run).Personalized(), c.personalisedBeforeAnswer) << c.zone;
      // Set before any answer is given, and also where no question appears. The mark therefore
      // means that the first start has dealt with the matter, not that the player chose.
      EXPECT_EQ(Platform::KeyValueStore::Instance().GetInt("adConsentAsked", 0), 1) << c.zone;
      if (c.asked) {
        run.Do("tap ConsentPersonalizedButton");
        EXPECT_TRUE(House(run).Personalized());
        run.Do("wait 0.5");
        EXPECT_TRUE(OpenPopups(run).empty());
      }
      run.Quit();
    }
    // Reuses dir as the first run left it; a fresh directory here would make this another first
    // start.
    GameRun again(dir, zone);
    again.Do("wait 0.5");
    EXPECT_TRUE(OpenPopups(again).empty()) << c.zone << ": the second start asks nothing";
    EXPECT_TRUE(House(again).Personalized()) << c.zone << ": the answer is kept";
    again.Quit();
  }
}

TEST(Ads, SettingsChangeTheAdChoice) {
  GameRun run(FreshDataDir("consent-settings"));
  run.Do("wait 0.5");
  run.Do("tap SettingsButton");
  run.Do("wait 0.5");
  // The label is kept across the popups that follow, which works because the settings popup stays
  // open beneath the consent question.
  auto* state = run.app->FindActive("AdConsentRow")->FindChild("State")->GetComponent<Platform::Text>();
  EXPECT_EQ(state->text(), "Personalized");
  run.Do("tap SettingsAdConsentButton");
  run.Do("wait 0.5");
  // The question opens on top of the settings and does not replace them, so answering it leads
  // back to the row that shows the choice.
  EXPECT_EQ(OpenPopups(run), (std::vector<std::string>{"settings", AdsManager::kConsentPopupId}));
  run.Do("tap ConsentNonPersonalizedButton");
  run.Do("wait 0.5");
  EXPECT_EQ(OpenPopups(run), std::vector<std::string>{"settings"});
  // Read through the same label without reopening the settings: the row has to refresh itself once
  // the answer is given.
  EXPECT_EQ(state->text(), "Not personalized");
  EXPECT_FALSE(House(run).Personalized());
  run.Quit();
}

}  // namespace
