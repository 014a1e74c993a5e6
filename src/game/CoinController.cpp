/*
 * Keeps one count at a time in count_, which OnUpdate advances each frame, and flies coins
 * separately from it. AnimateCoins splits an award into running totals, one per coin; for each, a
 * routine waits out the flight time and then starts a count to that total. Starting a count
 * overwrites the one in progress, so the latest target wins. valueTweenID is -1 while no count
 * runs, and that value is what stops OnUpdate from writing to the label.
 */
#include "game/CoinController.h"

#include <charconv>

#include "board/UIAnimation.h"
#include "board/Utilities.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Motion.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "shell/SoundManager.h"

namespace Tessary {

namespace {

void KeepIfNotNegative(float& value, float fallback, const char* name) {
  if (value >= 0) return;  // false for a NaN too
  Platform::Log::Warning(std::string("[CoinController] ") + name + " " + std::to_string(value) +
                         " is not a duration; keeping " + std::to_string(fallback));
  value = fallback;
}

}  // namespace

void CoinController::SetSettings(const CoinControllerSettings& settings) {
  const CoinControllerSettings defaults;
  // The fallback is the built-in default, not the timing in force before the call: a flight set to
  // 2 seconds and then to -1 ends up at 0.6.
  settings_ = settings;
  KeepIfNotNegative(settings_.animationDuration, defaults.animationDuration, "animationDuration");
  KeepIfNotNegative(settings_.delayBetweenCoins, defaults.delayBetweenCoins, "delayBetweenCoins");
  KeepIfNotNegative(settings_.valueTweenDuration, defaults.valueTweenDuration, "valueTweenDuration");
}

// The label wins over shownText_, so a number written to the label from elsewhere becomes the
// start of the next count.
std::string CoinController::ShownText() const { return coinsText ? coinsText->text() : shownText_; }

void CoinController::WriteShown(int value) {
  shownText_ = std::to_string(value);
  if (coinsText) coinsText->SetText(shownText_);
}

void CoinController::SetCoinsText(int coins, bool sound, float soundCooldown) {
  std::string text = ShownText();
  int current = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), current);
  // from_chars stops at the first character that is not part of the number, so the end must be
  // checked as well: "1,200" parses as 1 without an error but stops at the comma. Empty text does
  // give an error.
  if (error != std::errc() || end != text.data() + text.size()) {
    // The label always holds a number; if something else wrote it, show the balance at once.
    Platform::Log::Warning("[CoinController] The coin label does not hold a number: \"" + text + "\"");
    valueTweenID = -1;
    WriteShown(coins);
    return;
  }
  StartCount(current, coins, sound, soundCooldown);
}

void CoinController::ShowCoinsNow(int coins) {
  // The only routines here are the landings (WaitThenSetCoinsText).
  StopAllRoutines();
  // Stopping the routines does not touch a count in progress, which lives in count_; left running,
  // it would write over this number on a later frame.
  valueTweenID = -1;
  WriteShown(coins);
}

void CoinController::SetCoinsText(Game::Events::IntInt oldNew, bool sound, float soundCooldown) {
  StartCount(oldNew.a, oldNew.b, sound, soundCooldown);
}

void CoinController::StartCount(int from, int to, bool sound, float soundCooldown) {
  // The sound timer starts at the full cooldown so that the first change of the number can sound
  // at once. `from` itself is not written: the label changes when the counted value first differs
  // from it.
  count_ = Count{float(from), float(to), 0, from, sound, soundCooldown, soundCooldown};
  valueTweenID = ++nextTweenId_;
}

void CoinController::OnUpdate(float dt) {
  if (valueTweenID == -1) return;
  count_.elapsed += dt;
  // A duration of 0 takes the second branch, which avoids the division and finishes the count on
  // this frame.
  float t = settings_.valueTweenDuration > 0 ? std::min(1.0f, count_.elapsed / settings_.valueTweenDuration) : 1.0f;
  // Fast at first, slow at the end: halfway through the time t is 0.5 and eased is 0.75, so a
  // count from 100 to 200 already shows 175.
  float eased = 1 - (1 - t) * (1 - t);  // ease-out quad
  int n = int(count_.from + (count_.to - count_.from) * eased);
  if (n != count_.current) {
    WriteShown(n);
    count_.current = n;
    // With a cooldown of 0.05 and frames of 0.02 seconds, the timer reads 0.02, 0.04 and 0.06 on
    // the frames after a sound, so the third is the first that can sound again.
    if (count_.sound && count_.soundTimer >= count_.soundCooldown) {
      count_.soundTimer = 0;
      if (auto* sound = Fernwick::SoundManager::Instance()) sound->Play("coins-increment");
    }
  }
  if (count_.sound) count_.soundTimer += dt;
  if (t >= 1) valueTweenID = -1;
}

void CoinController::AnimateCoins(int fromCoinAmount, int toCoinAmount,
                                  const std::vector<Platform::RectTransform*>& fromRects) {
  if (auto* sound = Fernwick::SoundManager::Instance()) sound->Play("coins-awarded");
  int n = int(fromRects.size());
  for (int i = 0; i < n; ++i) {
    // Each coin carries a running total, not its own increment. From 100 to 110 with three coins
    // the totals are 103, 106 and 110; multiplying before dividing makes the last one land exactly
    // on the target.
    int amount = int(double(fromCoinAmount) + double(toCoinAmount - fromCoinAmount) * double(i + 1) / double(n));
    AnimateCoin(fromRects[i], settings_.delayBetweenCoins * float(i), amount);
  }
}

Platform::Prefab CoinController::DefaultCoinTemplate() {
  return {"coin", [](Platform::GameObject* parent) {
            // A coin made without a parent goes into the current scene.
            auto& scene = parent ? parent->scene() : *Platform::Scene::Current();
            auto* coin = scene.CreateObject("coin", parent);
            coin->rect().SetFixed({0.5f, 0.5f}, {64, 64});
            auto* disc = coin->AddComponent<Platform::Image>();
            disc->SetShape(Platform::ShapeKind::Circle);
            disc->SetColor({1.0f, 0.80f, 0.22f, 1});
            disc->raycastTarget = false;  // a coin in flight never takes a tap
            auto* rim = scene.CreateObject("rim", coin);
            rim->rect().SetStretch();
            auto* ring = rim->AddComponent<Platform::Image>();
            ring->SetShape(Platform::ShapeKind::Ring, 6);
            ring->SetColor({0.80f, 0.55f, 0.08f, 1});
            ring->raycastTarget = false;
            return coin;
          }};
}

void CoinController::OnStart() {
  if (!animationContainer) {
    Platform::Log::Warning("[CoinController] No layer for flying coins; coins only count up");
    return;
  }
  // AnimateCoin tests the template given to the pool here before it takes a coin.
  coinPool = ObjectPool(coinTemplate ? coinTemplate : DefaultCoinTemplate(), 1, animationContainer->gameObject());
}

void CoinController::AnimateCoin(Platform::RectTransform* source, float startDelay, int setCoinAmountTextTo) {
  // This comes before the checks below because they return without a coin, and the number must
  // still reach its total. The wait equals the delay plus the flight: at the default timings the
  // third coin lands after 0.2 + 0.6 = 0.8 seconds.
  StartRoutine(WaitThenSetCoinsText(setCoinAmountTextTo, settings_.animationDuration + startDelay));
  // Reduced motion: the display counts up without the coins flying to it.
  if (!source || !animateTo || !animationContainer || !coinPool.objectTemplate || Platform::Motion::Reduced()) return;
  Platform::GameObject* coin = coinPool.GetObject();
  if (!coin) return;
  // A coin straight back from the pool may still carry the animations that returned it.
  UIAnimation::DestroyAllAnimations(coin);

  // Start where the source coin is drawn, then fly in the coin layer above everything.
  auto& rect = coin->rect();
  // The copied placement is relative to a parent, so the coin joins the source's parent for the
  // copy and moves to the coin layer only afterwards.
  coin->SetParent(source->gameObject()->parent(), false);
  rect.CopyPlacementFrom(*source);
  coin->SetParent(animationContainer->gameObject(), true);
  coin->SetAsLastSibling();

  // The target as an anchored position: the pivot's offset in the parent moves the anchored
  // position by the same amount, whatever the coin's anchors are.
  Platform::Vec2 target = rect.anchoredPosition() + Utilities::SwitchToRect(animateTo, animationContainer) -
                          Utilities::SwitchToRect(&rect, animationContainer);
  Platform::Vec2 size = animateTo->Size();
  PlayAnimation(UIAnimation::PositionX(&rect, target.x, settings_.animationDuration), startDelay);
  PlayAnimation(UIAnimation::PositionY(&rect, target.y, settings_.animationDuration), startDelay);
  PlayAnimation(UIAnimation::ScaleX(&rect, 1, settings_.animationDuration), startDelay);
  PlayAnimation(UIAnimation::ScaleY(&rect, 1, settings_.animationDuration), startDelay);
  PlayAnimation(UIAnimation::Width(&rect, size.x, settings_.animationDuration), startDelay);
  PlayAnimation(UIAnimation::Height(&rect, size.y, settings_.animationDuration), startDelay);
}

void CoinController::PlayAnimation(UIAnimation* anim, float startDelay) {
  if (!anim) return;
  anim->style = UIAnimation::Style::EaseOut;
  anim->startDelay = startDelay;
  anim->startOnFirstFrame = true;
  // The animation may outlive the controller, so the handler holds it weakly and does nothing once
  // it has gone.
  anim->OnAnimationFinished.Add([weak = WeakAs<CoinController>()](Platform::GameObject* coin) {
    if (auto* self = weak.Get()) self->coinPool.ReturnObjectToPool(coin);
  });
  anim->Play();
}

Platform::Routine CoinController::WaitThenSetCoinsText(int coinAmount, float waitTime) {
  co_await Platform::Wait(waitTime);
  // Counts from what the label shows at this moment. At the defaults, landings come 0.1 seconds
  // apart while a count takes 0.4, so each landing takes over the unfinished count before it.
  SetCoinsText(coinAmount, true, 0.05f);
}

}  // namespace Tessary
