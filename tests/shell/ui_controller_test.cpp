// The level-selection lists, the travel captions, the play button and the top bar.
#include <gtest/gtest.h>

#include "../game/GameFixture.h"
#include "platform/Button.h"
#include "platform/FadeGroup.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "shell/CategoryItemUI.h"
#include "shell/LevelItemUI.h"
#include "shell/LevelPreviewText.h"
#include "shell/PackItemUI.h"
#include "shell/UIController.h"

using namespace QuillTest;
using Tessary::UIController;

namespace {

// Checks what UIController shows and starts as a player's progress changes, using a real game
// controller over a small catalogue with distances set by the fixture. The prefab functions build
// bare rows holding just the parts the controller fills in, and SetUp wires these and the loose
// texts and containers before the game starts. Tests then move the player with ProgressTo, call
// the controller's handlers or switch screens, and read the resulting rows, captions and log. A
// screen switch starts a guard that refuses taps until its fade ends, so tests run frames before
// expecting a tap to work.
Platform::Prefab CategoryPrefab() {
  return {"category", [](Platform::GameObject* parent) {
            // The scene is looked up when a row is built, not when the prefab is made, so the
            // prefab holds no scene pointer.
            auto& scene = *Platform::Scene::Current();
            auto* o = scene.CreateObject("category", parent);
            o->AddComponent<Platform::Image>();
            o->AddComponent<Platform::Button>();
            auto* item = o->AddComponent<Tessary::CategoryItemUI>();
            item->categoryNameText = scene.CreateObject("name", o)->AddComponent<Platform::Text>();
            // The object's name matters: CategoryStatesFollowProgress finds this text with
            // FindChild("levels").
            item->numberOfLevelsText = scene.CreateObject("levels", o)->AddComponent<Platform::Text>();
            item->playIcon = scene.CreateObject("play", o);
            item->lockedIcon = scene.CreateObject("locked", o);
            item->completedIcon = scene.CreateObject("completed", o);
            return o;
          }};
}

Platform::Prefab PackPrefab() {
  return {"pack", [](Platform::GameObject* parent) {
            auto& scene = *Platform::Scene::Current();
            auto* o = scene.CreateObject("pack", parent);
            auto* item = o->AddComponent<Tessary::PackItemUI>();
            item->displayNameText = scene.CreateObject("name", o)->AddComponent<Platform::Text>();
            // CategoryStates looks this container up by the name "categories", so the two must
            // change together.
            item->categoryListContainer = scene.CreateObject("categories", o);
            return o;
          }};
}

Platform::Prefab LevelPrefab() {
  return {"level", [](Platform::GameObject* parent) {
            auto& scene = *Platform::Scene::Current();
            auto* o = scene.CreateObject("level", parent);
            o->AddComponent<Platform::Image>();
            o->AddComponent<Platform::Button>();
            auto* item = o->AddComponent<Tessary::LevelItemUI>();
            item->displayNameText = scene.CreateObject("name", o)->AddComponent<Platform::Text>();
            item->lockedIndicator = scene.CreateObject("lock", o);
            item->levelPreview = scene.CreateObject("preview", o)->AddComponent<Tessary::LevelPreviewText>();
            // Deliberately different from the radius in the settings below, so a test can tell
            // that the setting was applied.
            item->levelPreview->radius = 50;
            // The first number is the letter count the entry applies to and the second the radius:
            // a four-letter level such as TOPS changes the radius from 50 to 70.
            item->letterPreviewSettings = {{4, 70, 30, 12}};
            return o;
          }};
}

class UIControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto packs = FixtureCatalogue();
    // The distances make the mileage captions tell cases apart: 999 has no separator, 999 + 1 =
    // 1,000 needs one, and wrongly counting the 500 would give 1,500.
    packs[0].categoryInfos[0].distanceTo = 999;
    packs[0].categoryInfos[1].distanceTo = 500;
    packs[1].categoryInfos[0].distanceTo = 1;
    game = std::make_unique<GameScene>(dir, std::move(packs));
    auto& scene = game->scene;
    auto* object = scene.CreateObject("ui");
    ui = object->AddComponent<UIController>();
    ui->packItemUITemplate = PackPrefab();
    ui->categoryItemUI = CategoryPrefab();
    ui->levelItemUITemplate = LevelPrefab();
    ui->packListContainer = scene.CreateObject("packList");
    ui->levelListContainer = scene.CreateObject("levelList");
    ui->milesTraveledText = scene.CreateObject("miles")->AddComponent<Platform::Text>();
    ui->citiesVisitedText = scene.CreateObject("cities")->AddComponent<Platform::Text>();
    ui->playButton = scene.CreateObject("play");
    ui->playButtonText = scene.CreateObject("playText")->AddComponent<Platform::Text>();
    ui->backgroundImage = scene.CreateObject("background")->AddComponent<Platform::Image>();
    ui->mainBackgroundSprite = "home";
    ui->mainFadeContainer = scene.CreateObject("mainTop");
    ui->packFadeContainer = scene.CreateObject("packTop");
    ui->topBarLevelText = scene.CreateObject("topLevel")->AddComponent<Platform::Text>();
    ui->topBarSubLevelText = scene.CreateObject("topSub")->AddComponent<Platform::Text>();
    // Start comes after every template, container and text is assigned, since the controller fills
    // them from then on.
    game->Start();
    // Tests below find the top bar settled 0.4 s after a switch, so half a second leaves no
    // opening fade to block their first tap.
    game->Frames(0.5f);
  }
  // Progress as if the levels before `gameLevelNumber` were completed.
  void ProgressTo(int gameLevelNumber) {
    auto& packs = game->controller->PackInfos();
    // Levels get their save records when first started.
    for (int p = 0; p < int(packs.size()); ++p)
      for (int c = 0; c < int(packs[p].categoryInfos.size()); ++c)
        for (int l = 0; l < int(packs[p].categoryInfos[c].LevelDatas.size()); ++l)
          if (packs[p].categoryInfos[c].LevelDatas[l]->GameLevelNumber <= gameLevelNumber)
            game->controller->StartLevel(p, c, l);
    // The position is set after the loop above, because starting levels changes the controller's
    // active level and is done here just to create records.
    game->controller->SetNextLevelIndices(gameLevelNumber);
    game->controller->SetNextLevelIndices();
    // The level given is the one being played, so the last completed is one less: ProgressTo(4)
    // records 3.
    game->controller->SetLastCompletedLevelNumber(gameLevelNumber - 1);
    ui->UpdateUI();
  }
  // The category rows of the pack at position `pack` in the list: (play, locked, completed, clickable).
  std::vector<std::string> CategoryStates(int pack) {
    std::vector<std::string> out;
    auto* packObject = ui->packListContainer->child(pack);
    for (auto* row : packObject->FindChild("categories")->children()) {
      if (!row->activeSelf()) continue;
      auto* item = row->GetComponent<Tessary::CategoryItemUI>();
      // "completed" is what remains when neither the play nor the locked icon is active; the
      // completed icon itself is not read.
      std::string s = item->playIcon->activeSelf() ? "play" : item->lockedIcon->activeSelf() ? "locked" : "completed";
      // The suffix marks a row that cannot be clicked, so a locked row reads "locked-off".
      if (!item->UIButton()->interactable) s += "-off";
      out.push_back(s);
    }
    return out;
  }
  // Declared before `game`, so the directory exists before the scene that is given it and is
  // destroyed after it.
  TempDataDir dir;
  std::unique_ptr<GameScene> game;
  UIController* ui = nullptr;
};

TEST_F(UIControllerTest, CategoryStatesFollowProgress) {
  ProgressTo(4);  // Alpha's second category is being played
  ASSERT_EQ(game->controller->NextCategoryIndex(), 1);
  EXPECT_EQ(CategoryStates(0), (std::vector<std::string>{"completed", "play"}));
  // Beta is locked and cannot be clicked, while Alpha's completed and current categories, having
  // no "-off", still can.
  EXPECT_EQ(CategoryStates(1), (std::vector<std::string>{"locked-off"}));
  EXPECT_EQ(ui->packListContainer->childCount(), 2);  // the unnamed daily pack is not listed
  auto* levels = ui->packListContainer->child(0)->FindChild("categories")->child(1)->FindChild("levels");
  EXPECT_EQ(levels->GetComponent<Platform::Text>()->text(), "Levels 4 - 5");
  EXPECT_EQ(ui->playButtonText->text(), "LEVEL 4");
}

TEST_F(UIControllerTest, LevelListShowsLocksAndLetterPreviews) {
  ProgressTo(2);
  auto& alpha = game->controller->PackInfos()[0];
  ui->OnCategorySelected(alpha, 0);
  ASSERT_EQ(ui->levelListContainer->childCount(), 3);
  std::vector<bool> locked;
  for (auto* row : ui->levelListContainer->children())
    locked.push_back(row->GetComponent<Tessary::LevelItemUI>()->lockedIndicator->activeSelf());
  // With level 2 in play, level 1 is completed and both are open; level 3 is the first one locked.
  EXPECT_EQ(locked, (std::vector<bool>{false, false, true}));
  auto* second = ui->levelListContainer->child(1)->GetComponent<Tessary::LevelItemUI>();
  EXPECT_EQ(second->displayNameText->text(), "LEVEL 2");
  EXPECT_EQ(second->levelPreview->text(), "TOPS");
  EXPECT_FLOAT_EQ(second->levelPreview->radius, 70);  // the four-letter setting
}

TEST_F(UIControllerTest, TravelCaptions) {
  ui->UpdateCitiesVisited();
  // One city takes the singular; the later check with two covers the plural.
  EXPECT_EQ(ui->citiesVisitedText->text(), "1 City\nVisited");
  ui->UpdateMilesTraveled();
  EXPECT_EQ(ui->milesTraveledText->text(), "999 Miles\nTraveled");
  // In Beta: Alpha's second category starts at category index 1 > 0 and is not counted.
  ProgressTo(6);
  ASSERT_EQ(game->controller->NextPackIndex(), 1);
  ASSERT_EQ(game->controller->NextCategoryIndex(), 0);
  ui->UpdateMilesTraveled();
  ui->UpdateCitiesVisited();
  // Alpha's first category gives 999 and Beta's first gives 1. Alpha's second, worth 500, is left
  // out, and for the same reason the city count is 2 and not 3.
  EXPECT_EQ(ui->milesTraveledText->text(), "1,000 Miles\nTraveled");
  EXPECT_EQ(ui->citiesVisitedText->text(), "2 Cities\nVisited");
  for (auto [value, text] :
       std::vector<std::pair<int, std::string>>{{0, "0"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"}})
    EXPECT_EQ(UIController::GroupDigits(value), text);
}

TEST_F(UIControllerTest, TopBarFadesWithTheSwitchAndHomeWaitsForFirstPlay) {
  Platform::KeyValueStore::Instance().SetInt("first_played", 0);
  game->screens->Show("pack");
  // Read before any frame runs: the switch itself must raise the flag and put the incoming
  // container at alpha 0, or it would show at full strength for a moment.
  EXPECT_TRUE(ui->animatingTopBar);
  EXPECT_FLOAT_EQ(ui->packFadeContainer->GetComponent<Platform::FadeGroup>()->alpha, 0);
  EXPECT_EQ(ui->mainFadeContainer->GetComponent<Platform::FadeGroup>(), nullptr);  // untouched before first play
  game->Frames(0.4f);
  EXPECT_FALSE(ui->animatingTopBar);
  EXPECT_FLOAT_EQ(ui->packFadeContainer->GetComponent<Platform::FadeGroup>()->alpha, 1);
  // Set before the switch to "main", since the switch made with the flag at 0 left the home
  // container alone.
  Platform::KeyValueStore::Instance().SetInt("first_played", 1);
  game->screens->Show("main");
  game->Frames(0.4f);
  EXPECT_TRUE(ui->mainFadeContainer->activeSelf());
  EXPECT_FALSE(ui->packFadeContainer->activeSelf());
}

TEST_F(UIControllerTest, PlayOrLevelTapsDuringTheSwitchGuardStartNothing) {
  auto& alpha = game->controller->PackInfos()[0];
  // Selects a real category, so the level tap below has a valid target and the guard is the only
  // reason for it to fail.
  ui->OnCategorySelected(alpha, 0);
  game->Frames(0.4f);
  game->screens->Show("pack");  // the guard runs again
  ASSERT_TRUE(ui->animatingTopBar);
  auto before = game->controller->CurrentActiveLevel();
  // Cleared so that a refused play can be seen not to mark the game as played.
  Platform::KeyValueStore::Instance().SetInt("first_played", 0);
  Platform::LogCapture log;
  ui->OnMainScreenPlayClicked();
  ui->OnLevelSelected(0, {});
  EXPECT_EQ(game->controller->CurrentActiveLevel(), before);
  EXPECT_EQ(Platform::KeyValueStore::Instance().GetInt("first_played", 0), 0);
  EXPECT_EQ(game->screens->CurrentScreenId(), "pack");
  // One message for each refused call: the play button and the level tap.
  EXPECT_EQ(log.Count("[ScreenController]: Unable to display screen ID of game. You're clicking too fast!"), 2);
  game->Frames(0.4f);
  // The same call now succeeds, which shows that the fade in progress was what stopped it.
  ui->OnMainScreenPlayClicked();
  EXPECT_NE(game->controller->CurrentActiveLevel(), before);
  EXPECT_EQ(game->screens->CurrentScreenId(), "game");
}

// The game screen never opens empty: with nothing left to start, play and a level tap stay where
// they are.
TEST_F(UIControllerTest, PlayWithNoLevelToStartKeepsTheGameScreenClosed) {
  game->Frames(0.5f);
  auto& gc = *game->controller;
  ProgressTo(50);  // beyond the last level: nothing comes next
  game->Frames(0.5f);
  // Taken after ProgressTo, which starts levels itself and so changes the active level.
  auto before = gc.CurrentActiveLevel();
  ASSERT_EQ(game->screens->CurrentScreenId(), "main");
  Platform::LogCapture log;
  ui->OnMainScreenPlayClicked();
  EXPECT_EQ(gc.CurrentActiveLevel(), before);
  EXPECT_EQ(game->screens->CurrentScreenId(), "main");
  // The selection is written directly, pointing into the controller's own catalogue. The category
  // is valid and has three levels, so index 7 is the only thing wrong with the tap.
  ui->selectedPackInfo = &gc.PackInfos()[0];
  ui->selectedCategoryInfo = &gc.PackInfos()[0].categoryInfos[0];
  ui->OnLevelSelected(7, {});  // no such level in the category
  EXPECT_EQ(game->screens->CurrentScreenId(), "main");
  // Play and the level tap must each report the failure. The capture begins after ProgressTo, so
  // the count covers just these two calls.
  EXPECT_EQ(log.Count("No level could be started"), 2);
}

// Four glyphs stand 90 degrees apart on a circle of radius 10, with y pointing up: index 0 at (0,
// 10), 1 at (-10, 0), 2 at (0, -10). The comparisons allow 1e-4 because sine and cosine rarely
// give an exact zero here.
TEST(LevelPreview, GlyphsGoCounterClockwiseFromTheTop) {
  auto top = Tessary::LevelPreviewText::GlyphCentre(0, 4, 10);
  auto left = Tessary::LevelPreviewText::GlyphCentre(1, 4, 10);
  auto bottom = Tessary::LevelPreviewText::GlyphCentre(2, 4, 10);
  EXPECT_NEAR(top.x, 0, 1e-4);
  EXPECT_NEAR(top.y, 10, 1e-4);
  EXPECT_NEAR(left.x, -10, 1e-4);
  EXPECT_NEAR(left.y, 0, 1e-4);
  EXPECT_NEAR(bottom.y, -10, 1e-4);
}

}  // namespace
