#include "game/CoinController.h"

#include <charconv>

#include "platform/Log.h"
#include "platform/Text.h"
#include "shell/SoundManager.h"

namespace Tessary {

std::string CoinController::ShownText() const { return coinsText ? coinsText->text() : shownText_; }

void CoinController::WriteShown(int value) {
  shownText_ = std::to_string(value);
  if (coinsText) coinsText->SetText(shownText_);
}

void CoinController::SetCoinsText(int coins, bool sound, float soundCooldown) {
  std::string text = ShownText();
  int current = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), current);
  if (error != std::errc() || end != text.data() + text.size()) {
    // The label always holds a number; if something else wrote it, show the balance at once.
    Platform::Log::Warning("[CoinController] The coin label does not hold a number: \"" + text + "\"");
    valueTweenID = -1;
    WriteShown(coins);
    return;
  }
  StartCount(current, coins, sound, soundCooldown);
}

void CoinController::SetCoinsText(Game::Events::IntInt oldNew, bool sound, float soundCooldown) {
  StartCount(oldNew.a, oldNew.b, sound, soundCooldown);
}

void CoinController::StartCount(int from, int to, bool sound, float soundCooldown) {
  count_ = Count{float(from), float(to), 0, from, sound, soundCooldown, soundCooldown};
  valueTweenID = ++nextTweenId_;
}

void CoinController::OnUpdate(float dt) {
  if (valueTweenID == -1) return;
  count_.elapsed += dt;
  float t = valueTweenDuration > 0 ? std::min(1.0f, count_.elapsed / valueTweenDuration) : 1.0f;
  float eased = 1 - (1 - t) * (1 - t);  // ease-out quad
  int n = int(count_.from + (count_.to - count_.from) * eased);
  if (n != count_.current) {
    WriteShown(n);
    count_.current = n;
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
    int amount = int(double(fromCoinAmount) + double(toCoinAmount - fromCoinAmount) * double(i + 1) / double(n));
    AnimateCoin(fromRects[i], delayBetweenCoins * float(i), amount);
  }
}

void CoinController::AnimateCoin(Platform::RectTransform* source, float startDelay, int setCoinAmountTextTo) {
  // The flying coin picture is drawn by the presentation layer; the count lands on time.
  StartRoutine(WaitThenSetCoinsText(setCoinAmountTextTo, animationDuration + startDelay));
}

Platform::Routine CoinController::WaitThenSetCoinsText(int coinAmount, float waitTime) {
  co_await Platform::Wait(waitTime);
  SetCoinsText(coinAmount, true, 0.05f);
}

}  // namespace Tessary
