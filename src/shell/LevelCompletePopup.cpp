/*
 * Plays the level-complete card as a coroutine that can be cut short at any point. OnShowing
 * unpacks the positional popup values into shownData, fills in the texts and starts Animate; a tap
 * goes through SkipToEnd, which stops the routine and sets the final look directly. Both ways meet
 * in FinishSequence. animationEnumerator tells whether the sequence is running, and taps and
 * swipes are judged by it. The buttons answer through Close, guarded by isShowing so that one
 * showing gives one answer.
 */
#include "shell/LevelCompletePopup.h"

#include <algorithm>

#include "game/ActiveLevel.h"
#include "game/CoinController.h"
#include "game/DailyPuzzle.h"
#include "game/GameController.h"
#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "platform/TweenService.h"
#include "platform/UIAnimationCore.h"
#include "services/Analytics.h"
#include "shell/PointTextUpdater.h"
#include "shell/PopupManager.h"
#include "shell/SoundManager.h"
#include "support/EventManager.h"

namespace Tessary {

namespace {
constexpr float kPopInSeconds = 0.2f;
constexpr float kBarFillSeconds = 0.5f;
constexpr float kSwipeSeconds = 0.4f;

// any_cast matches the exact stored type and converts nothing: a long stored where an int is read
// counts as missing. On failure out keeps its value.
template <class T>
bool Read(const Fernwick::PopupData& data, size_t index, T& out) {
  if (index >= data.size()) return false;
  if (const T* value = std::any_cast<T>(&data[index])) {
    out = *value;
    return true;
  }
  return false;
}

// Scales x and y only; the object's own z scale is kept.
void SetScale(Platform::GameObject* object, float s) {
  if (!object) return;
  auto z = object->rect().localScale().z;
  object->rect().SetLocalScale({s, s, z});
}

void SetShown(Platform::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

void PlaySoundById(const char* id) {
  if (Fernwick::SoundManager::Exists()) Fernwick::SoundManager::Instance()->Play(id);
}

// Pays out `count` coins flying from `marker`, which then goes.
void FlyCoinsFrom(Platform::GameObject* marker, int count, int coinsBefore, int coinsAfter) {
  if (auto* coins = CoinController::Exists() ? CoinController::Instance() : nullptr) {
    std::vector<Platform::RectTransform*> from;
    // One start point per coin: a count of 3 lists the marker's rect three times. Without a marker
    // the list stays empty.
    if (marker) from.assign(size_t(count), &marker->rect());
    coins->AnimateCoins(coinsBefore, coinsAfter, from);
  }
  SetShown(marker, false);
}
}  // namespace

// The positions are the contract with whoever opens the popup, so a reordered or added value must
// be changed here too. The checks stop at the first failure, which is why level is tested before
// its levelData is followed.
std::optional<LevelCompleteData> LevelCompleteData::From(const std::optional<Fernwick::PopupData>& data) {
  LevelCompleteData d;
  bool ok = data && data->size() == 11 && Read(*data, 0, d.level) && d.level && d.level->levelData &&
            Read(*data, 1, d.alreadyCompleted) && Read(*data, 2, d.pointsBefore) && Read(*data, 3, d.pointsAwarded) &&
            Read(*data, 4, d.categoryCoins) && Read(*data, 5, d.categoryCoinsBefore) &&
            Read(*data, 6, d.categoryCoinsAfter) && Read(*data, 7, d.extraWords) &&
            Read(*data, 8, d.extraCoinsBefore) && Read(*data, 9, d.extraCoinsAfter) && Read(*data, 10, d.lastLevel);
  if (!ok) {
    Platform::Log::Error("[LevelCompletePopup] Opened without the eleven level-complete values; showing nothing");
    return std::nullopt;
  }
  return d;
}

bool LevelCompletePopup::SequenceRunning() const {
  return animationEnumerator && IsRoutineRunning(animationEnumerator);
}

void LevelCompletePopup::OnShowing(const std::optional<Fernwick::PopupData>& inData) {
  Popup::OnShowing(inData);
  // A sequence left from an earlier showing must not go on animating the panels that are about to
  // be refilled.
  StopSequence();
  shownData = LevelCompleteData::From(inData);
  if (!shownData) return;
  const LevelCompleteData& d = *shownData;
  const ActiveLevel& level = *d.level;
  const LevelData& levelData = *level.levelData;
  const int number = levelData.GameLevelNumber;

  // A daily puzzle goes by its name and date: its catalogue number means nothing to the player.
  const bool daily = DailyPuzzle::IsDailyPuzzle(level);
  if (backgroundImage && level.categoryInfo) backgroundImage->SetSprite(level.categoryInfo->background);
  if (level.packInfo) {
    if (packNameText) packNameText->SetText(daily ? DailyPuzzle::Title(*level.packInfo) : level.packInfo->packName);
    if (packSubNameText)
      packSubNameText->SetText(daily ? DailyPuzzle::DateOf(levelData, Platform::Clock::Now())
                                     : level.packInfo->subName);
  }
  if (levelText) levelText->SetText(daily ? "PUZZLE COMPLETED" : "LEVEL " + std::to_string(number) + " COMPLETED");
  if (gamePointsText) gamePointsText->UpdateText(d.pointsBefore, true, false, false);
  // OnPlayNextClicked reads this label back and compares it with "HOME" to choose its answer, so
  // the wording here and there must change together. After level 12 it reads "LEVEL 13", or "HOME"
  // when that was the last level.
  if (nextLevelButtonText) nextLevelButtonText->SetText(d.lastLevel ? "HOME" : "LEVEL " + std::to_string(number + 1));

  // The last payout hid these two markers, so they are shown again for this one.
  SetShown(categoryCoinPrizeIcon, true);
  SetShown(extraWordsCoinMarker, true);
  bool firstTime = !d.alreadyCompleted;
  // The daily puzzles are no category to progress through.
  if (categoryProgressContainer) categoryProgressContainer->SetActive(!daily);
  if (categoryText) categoryText->gameObject()->SetActive(firstTime);
  if (extraWordsText) extraWordsText->gameObject()->SetActive(firstTime);
  if (categoryProgressSlider) categoryProgressSlider->gameObject()->SetActive(firstTime);

  int levelCount = level.categoryInfo ? int(level.categoryInfo->LevelDatas.size()) : 0;
  int inCategory = levelData.CategoryLevelNumber;
  if (categoryText && level.categoryInfo)
    categoryText->SetText(level.categoryInfo->displayName + "\r\n" + std::to_string(inCategory) + " / " +
                          std::to_string(levelCount));
  if (extraWordsText) extraWordsText->SetText("+ " + std::to_string(d.extraWords) + " Extra Words");
  // Level 5 of 20 gives a share of 0.25 and a target of 0.095 + 0.905 * 0.25, about 0.321. With no
  // levels the share is 1, which also avoids dividing by zero.
  float share = levelCount > 0 ? std::clamp(float(inCategory) / float(levelCount), 0.0f, 1.0f) : 1.0f;
  // The bar never looks empty, even after the first level of a long category.
  categoryProgressTarget = 0.095f + (1.0f - 0.095f) * share;
  if (categoryProgressBar && level.packInfo) categoryProgressBar->SetColor(level.packInfo->lineColor);

  animationEnumerator = StartRoutine(Animate(d));
}

// Grows a panel from the zero scale Animate gave it. The sound plays even when the panel is not
// configured.
void LevelCompletePopup::PopIn(Platform::GameObject* panel, const char* sound) {
  if (panel) {
    auto z = panel->rect().localScale().z;
    scene()
        .Service<Platform::TweenService>()
        .Scale(panel, {1, 1, z}, kPopInSeconds)
        .SetEase(Platform::Ease::EaseInOutQuad);
  }
  PlaySoundById(sound);
}

// The data is taken by value so the coroutine keeps its own copy across every wait, whatever
// happens to shownData. A first completion without extra words takes animDuration + 0.25 + 0.8 +
// 1.0 + 0.5 + 0.5 + 0.15, about animDuration + 3.2 seconds; a replay skips the bar and the
// category coins.
Platform::Routine LevelCompletePopup::Animate(LevelCompleteData d) {
  for (auto* panel : {logo, packNameCompletedContainer, gamePointsContainer, categoryProgressContainer,
                      extraWordsContainer, nextLevelButton})
    SetScale(panel, 0);
  if (categoryProgressSlider) categoryProgressSlider->SetValue(0, false);
  // The button's own animations stay off until FinishSequence turns them back on, so they do not
  // run while the sequence controls its scale.
  if (nextLevelButton)
    for (auto* anim : nextLevelButton->GetComponents<Platform::UIAnimationCore>()) anim->SetEnabled(false);
  co_await Platform::Wait(animDuration + 0.25f);

  PopIn(logo, "level-completed-anim1");
  co_await Platform::Wait(0.2f);
  PopIn(packNameCompletedContainer, "level-completed-anim2");
  co_await Platform::Wait(0.2f);
  PopIn(gamePointsContainer, "level-completed-anim3");
  co_await Platform::Wait(0.2f);
  PopIn(categoryProgressContainer, "level-completed-anim4");
  co_await Platform::Wait(0.2f);
  // With no extra words the panel is passed over and stays at scale 0, the same result
  // ShowEndState gives.
  if (d.extraWords > 0) {
    PopIn(extraWordsContainer, "level-completed-anim5");
    co_await Platform::Wait(0.2f);
  }

  if (gamePointsText) gamePointsText->UpdateText(d.pointsBefore + d.pointsAwarded, d.alreadyCompleted, false, false);
  if (!d.alreadyCompleted) {
    co_await Platform::Wait(1.0f);
    PlaySoundById("progress-bar");
    co_await FillBar(categoryProgressTarget);
    if (d.categoryCoins > 0)
      FlyCoinsFrom(categoryCoinPrizeIcon, d.categoryCoins, d.categoryCoinsBefore, d.categoryCoinsAfter);
    co_await Platform::Wait(0.5f);
  }
  if (d.extraWords > 0) {
    FlyCoinsFrom(extraWordsCoinMarker, d.extraWords, d.extraCoinsBefore, d.extraCoinsAfter);
    co_await Platform::Wait(0.5f);
  }

  if (nextLevelButton) {
    auto z = nextLevelButton->rect().localScale().z;
    scene().Service<Platform::TweenService>().Scale(nextLevelButton, {1, 1, z}, 0.15f);
  }
  PlaySoundById("level-completed-anim7");
  co_await Platform::Wait(0.15f);
  // Cleared before FinishSequence, so whatever is reached from there finds the sequence over,
  // although this coroutine has not returned yet.
  animationEnumerator = {};
  FinishSequence();
}

// The common ending of the full and the skipped sequence. The particles start at the logo, or at
// the popup itself when there is none.
void LevelCompletePopup::FinishSequence() {
  if (!levelledUpParticles.empty() && EventManager::instance) {
    auto at = logo ? logo->rect().Position() : gameObject()->rect().Position();
    EventManager::instance->PlayParticles(levelledUpParticles, {at.x, at.y, 0});
  }
  if (nextLevelButton)
    for (auto* anim : nextLevelButton->GetComponents<Platform::UIAnimationCore>()) anim->SetEnabled(true);
  TryShowRateUs();
}

void LevelCompletePopup::OnCardTapped() {
  if (SequenceRunning()) SkipToEnd();
}

void LevelCompletePopup::SkipToEnd() {
  if (!SequenceRunning() || !shownData) return;
  // The routine is stopped first; otherwise it could resume after the end state is set, pop panels
  // in again and send off more coins.
  StopSequence();
  ShowEndState(*shownData);
  FinishSequence();
}

// Must leave the card as a completed Animate would. A new step there that changes something
// visible needs its final value here as well.
void LevelCompletePopup::ShowEndState(const LevelCompleteData& d) {
  auto& tweens = scene().Service<Platform::TweenService>();
  for (auto* panel :
       {logo, packNameCompletedContainer, gamePointsContainer, categoryProgressContainer, nextLevelButton}) {
    if (!panel) continue;
    // A pop-in still running would overwrite the scale set on the next line.
    tweens.Cancel(panel);
    SetScale(panel, 1);
  }
  if (extraWordsContainer) {
    tweens.Cancel(extraWordsContainer);
    SetScale(extraWordsContainer, d.extraWords > 0 ? 1.0f : 0.0f);
  }
  if (gamePointsText) gamePointsText->UpdateText(d.pointsBefore + d.pointsAwarded, true, true, true);
  if (!d.alreadyCompleted) {
    if (categoryProgressSlider) categoryProgressSlider->SetValue(categoryProgressTarget, false);
    // The prizes have been paid: their coins are in the balance shown below.
    if (d.categoryCoins > 0) SetShown(categoryCoinPrizeIcon, false);
  }
  if (d.extraWords > 0) SetShown(extraWordsCoinMarker, false);
  ShowCurrentCoins();
}

// Fills on unscaled game time (the real clock in the game, the virtual one in headless runs),
// so a slowed or paused game still fills it in half a second.
Platform::Routine LevelCompletePopup::FillBar(float target) {
  double start = scene().UnscaledTime();
  while (true) {
    // With a target of 0.32, a quarter of a second in gives k = 0.5 and a bar at 0.16. The clamp
    // makes a long frame land exactly on the target, and the value is set before the loop is left.
    float k = std::clamp(float((scene().UnscaledTime() - start) / kBarFillSeconds), 0.0f, 1.0f);
    if (categoryProgressSlider) categoryProgressSlider->SetValue(target * k, false);
    if (k >= 1) break;
    co_await Platform::NextFrame();
  }
}

void LevelCompletePopup::TryShowRateUs() {
  if (!shownData || Platform::KeyValueStore::Instance().GetInt("hasRatedUs", 0) != 0) return;
  int number = shownData->level->levelData->GameLevelNumber;
  // Levels 25, 50, 75 and so on ask for a rating. The test for a positive number is needed because
  // 0 also divides evenly by 25.
  if (number > 0 && number % 25 == 0)
    if (auto* popups = Fernwick::PopupManager::Instance()) popups->Show("rate_us");
}

// Harmless when nothing is running, so every way of closing can call it without checking first.
void LevelCompletePopup::StopSequence() {
  if (animationEnumerator) StopRoutine(animationEnumerator);
  animationEnumerator = {};
}

// Takes the balance from the game controller instead of shownData, so it is right even when the
// payout was skipped or had only partly run.
void LevelCompletePopup::ShowCurrentCoins() {
  auto* coins = CoinController::Exists() ? CoinController::Instance() : nullptr;
  auto* controller = GameController::Exists() ? GameController::Instance() : nullptr;
  // Coins still in the air would land later with the figures of their flight.
  if (coins && controller) coins->ShowCoinsNow(controller->Coins());
}

void LevelCompletePopup::OnHiding() {
  // Stopped before the balance is shown, so the routine cannot start another coin flight
  // afterwards. This also covers closings that do not come from the buttons here.
  StopSequence();
  ShowCurrentCoins();
  Popup::OnHiding();
}

void LevelCompletePopup::Close(std::optional<Fernwick::PopupData> outData) { Hide(false, std::move(outData), false); }

void LevelCompletePopup::OnPlayNextClicked() {
  // A second tap, a swipe or the passport's delayed call after the popup already closed must
  // not answer again: each answer starts a level.
  if (!isShowing) return;
  StopSequence();
  ShowCurrentCoins();
  // Going home closes with no data, while going on closes with PlayNextAction; the opener tells
  // the two apart by that.
  bool home = nextLevelButtonText && nextLevelButtonText->text() == "HOME";
  if (home)
    Close(std::nullopt);
  else
    Close(Fernwick::PopupData{std::string(PlayNextAction)});
  Analytics::RecordEvent({"guiInteraction",
                          {{"guiLocation", std::string("LevelComplete")},
                           {"guiName", std::string("playNextButton")},
                           {"guiParam", std::string()}}});
}

void LevelCompletePopup::OnBackClicked() {
  if (!isShowing) return;
  StopSequence();
  ShowCurrentCoins();
  Close(Fernwick::PopupData{std::string(BackAction)});
}

void LevelCompletePopup::OnPassportClicked() {
  // While the celebration runs the points card is part of the card: a tap skips ahead.
  if (SequenceRunning()) {
    SkipToEnd();
    return;
  }
  // Disabled until the delayed call below, so repeated taps cannot queue several calls while the
  // press animation plays.
  if (passportButton) passportButton->SetInteractable(false);
  if (gamePointsContainer) {
    auto z = gamePointsContainer->rect().localScale().z;
    scene()
        .Service<Platform::TweenService>()
        .Scale(gamePointsContainer, {0.95f, 0.95f, z}, 0.2f)
        .SetEase(Platform::Ease::EaseOutSine)
        .SetLoopPingPong(1);
  }
  Invoke(
      [this] {
        // Comes before the answer and does not depend on it, since OnPlayNextClicked returns early
        // if the popup has closed during the 0.3 seconds.
        if (passportButton) passportButton->SetInteractable(true);
        OnPlayNextClicked();
      },
      0.3f);
}

void LevelCompletePopup::OnEnable() {
  Popup::OnEnable();
  auto weak = WeakAs<LevelCompletePopup>();
  // The handler id is kept for OnDisable to remove. A handler left behind would add to the one
  // from the next OnEnable, and one swipe would then call OnSwipe twice. The weak reference covers
  // a popup that is already gone.
  swipeHandler_ = scene().Service<Platform::EventSystem>().onSwipe.Add([weak](Platform::SwipeDirection direction) {
    if (auto* self = weak.Get()) self->OnSwipe(direction);
  });
}

void LevelCompletePopup::OnDisable() {
  if (swipeHandler_)
    if (auto* events = scene().FindService<Platform::EventSystem>()) events->onSwipe.Remove(swipeHandler_);
  swipeHandler_ = 0;
  Popup::OnDisable();
}

// The direction is ignored: a swipe either way means play next. During the sequence it does
// nothing, unlike a tap, which skips ahead.
void LevelCompletePopup::OnSwipe(Platform::SwipeDirection) {
  if (SequenceRunning() || !isShowing) return;
  if (animContainer) {
    Platform::GameObject* panel = animContainer;
    // Read before the slide starts. The isShowing test above keeps a swipe after closing from
    // recording a half-moved position as home.
    Platform::Vec2 home = panel->rect().anchoredPosition();
    auto weakPanel = panel->GetWeak();
    scene()
        .Service<Platform::TweenService>()
        .MoveLocalX(panel, -2.0f * Platform::Scene::kCanvasWidth, kSwipeSeconds)
        .SetOnComplete([weakPanel, home] {
          // Back in place for the next time the popup opens.
          if (auto* p = weakPanel.Get()) p->rect().SetAnchoredPosition(home);
        });
  }
  // Called right away, not when the slide ends, so the answer does not wait the 0.4 seconds.
  OnPlayNextClicked();
}

}  // namespace Tessary
