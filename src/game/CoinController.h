#pragma once
// The coin balance display: counts the shown number to a new balance and lands coins flying in
// from where they were earned, each coin raising the number to its share of the award.
#include <string>
#include <vector>

#include "board/ObjectPool.h"
#include "game/SingletonComponent.h"
#include "platform/Prefab.h"
#include "platform/Routine.h"
#include "support/GameEventPayloads.h"

namespace Platform {
class RectTransform;
class Text;
}  // namespace Platform

namespace Tessary {

class UIAnimation;

// The coin display's timings, in seconds, with their defaults; checked when set (a negative or
// non-number value is logged and its default kept).
struct CoinControllerSettings {
  float animationDuration = 0.6f;   // one coin's flight to the display
  float delayBetweenCoins = 0.1f;   // between one coin's start and the next
  float valueTweenDuration = 0.4f;  // the count to a new number; 0 shows it on the next frame
};

class CoinController : public SingletonComponent<CoinController> {
 public:
  Platform::Text* coinsText = nullptr;
  Platform::RectTransform* animateTo = nullptr;
  Platform::RectTransform* animationContainer = nullptr;
  // One flying coin; when the scene sets none, a gold disc with a darker ring.
  Platform::Prefab coinTemplate;
  int valueTweenID = -1;
  // Flying coins, made when the component starts.
  ObjectPool coinPool;

  const CoinControllerSettings& Settings() const { return settings_; }
  // Takes new timings; a value out of range is logged and its default kept.
  void SetSettings(const CoinControllerSettings& settings);
  // Changes some timings in place, checked the same way: ChangeSettings([](auto& s) { ... }).
  template <class Change>
  void ChangeSettings(Change&& change) {
    CoinControllerSettings next = settings_;
    change(next);
    SetSettings(next);
  }

  // Counts the shown number from what it shows now to `coins`.
  void SetCoinsText(int coins, bool sound, float soundCooldown);
  // The same, counting from oldNew.a to oldNew.b.
  void SetCoinsText(Game::Events::IntInt oldNew, bool sound, float soundCooldown);
  // Shows `coins` at once: the count and every landing still due stop (the coins in the air
  // finish their flight without changing the number).
  void ShowCoinsNow(int coins);
  // One coin from each rectangle; the number rises from `fromCoinAmount` to `toCoinAmount`.
  void AnimateCoins(int fromCoinAmount, int toCoinAmount, const std::vector<Platform::RectTransform*>& fromRects);
  void AnimateCoin(Platform::RectTransform* source, float startDelay, int setCoinAmountTextTo);
  // Starts one of a coin's animations; the coin goes back to the pool when it finishes.
  void PlayAnimation(UIAnimation* anim, float startDelay);
  Platform::Routine WaitThenSetCoinsText(int coinAmount, float waitTime);

  // The number shown now (the label's text when there is a label).
  std::string ShownText() const;

  static Platform::Prefab DefaultCoinTemplate();

 protected:
  void OnStart() override;
  void OnUpdate(float dt) override;

 private:
  CoinControllerSettings settings_;
  void WriteShown(int value);
  void StartCount(int from, int to, bool sound, float soundCooldown);

  struct Count {
    float from = 0, to = 0, elapsed = 0;
    int current = 0;
    bool sound = false;
    float soundCooldown = 0, soundTimer = 0;
  } count_;
  std::string shownText_ = "0";
  int nextTweenId_ = 0;
};

}  // namespace Tessary
