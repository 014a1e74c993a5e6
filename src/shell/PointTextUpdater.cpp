/*
 * Shows a number on a set of digit images and can count towards a new one. UpdateText either
 * writes the value at once or starts a tween whose updates reach OnCountUpdate, which fits the
 * places, sets the digits and plays the tick. The digits last set are remembered, and the next
 * count starts from them.
 */
#include "shell/PointTextUpdater.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Scene.h"
#include "shell/SoundManager.h"

namespace Tessary {

int PointTextUpdater::PlacesFor(int value) {
  if (value < 10) return 1;
  if (value < 100) return 2;
  if (value < 1000) return 3;
  if (value < 10000) return 4;
  return kMaxPlaces;
}

int PointTextUpdater::ShownValue() const {
  int value = 0, scale = 1;
  // Units come first, so the digits {5, 2, 1} give 5 + 20 + 100 = 125.
  for (size_t i = 0; i < shownDigits_.size(); ++i, scale *= 10) value += shownDigits_[i] * scale;
  return value;
}

void PointTextUpdater::FitPlaces(int value) {
  int needed = PlacesFor(value);
  // Places are only added here; a shorter value keeps the wider layout.
  if (needed <= curPlaces) return;
  // Longer numbers get smaller digits so they still fit the same space.
  Platform::Vec2 size = needed <= 3   ? Platform::Vec2{120, 168}
                        : needed == 4 ? Platform::Vec2{90, 126}
                                      : Platform::Vec2{60, 84};
  for (int i = 0; i < int(numberPlaces.size()); ++i) {
    auto* image = numberPlaces[size_t(i)];
    if (!image) continue;
    if (i < needed) image->gameObject()->SetActive(true);
    image->gameObject()->rect().SetSize(size);
  }
  if (groupSeparator) {
    groupSeparator->gameObject()->SetActive(needed > 3);
    groupSeparator->gameObject()->rect().SetSize({size.x * separatorWidth, size.y});
  }
  curPlaces = needed;
}

void PointTextUpdater::SetDigits(int value) {
  if (value < 0) value = 0;
  shownDigits_.assign(numberPlaces.size(), 0);
  long long power = 1;
  for (size_t i = 0; i < numberPlaces.size(); ++i, power *= 10) {
    // For 347 at power 10, 347 / 10 is 34 and its last digit is 4; at power 1000 the value is
    // smaller, so the place shows 0.
    int digit = value < power ? 0 : int((value / power) % 10);
    shownDigits_[i] = digit;
    auto* image = numberPlaces[i];
    if (image && size_t(digit) < numbers.size()) image->SetSprite(numbers[size_t(digit)]);
  }
}

void PointTextUpdater::UpdateText(int points, bool instant, bool cancelExisting, bool silent) {
  // A running count wins over a new call, even an instant one, unless cancelExisting is set.
  if (Counting() && !cancelExisting) return;
  auto& tweens = scene().Service<Platform::TweenService>();
  if (Counting()) tweens.Cancel(tweenId);
  tweenId = 0;
  if (instant) {
    FitPlaces(points);
    SetDigits(points);
    lastShown_ = points;
    return;
  }
  // After a cancelled count this is the number it had reached, so the new count carries on without
  // a jump.
  int from = ShownValue();
  FitPlaces(from);
  lastShown_ = from;
  lastTickTime_ = -1;
  auto weak = WeakAs<PointTextUpdater>();
  tweenId = tweens.Value(gameObject(), float(from), float(points), 1.0f)
                .SetOnUpdate([weak, silent](float v) {
                  if (auto* self = weak.Get()) self->OnCountUpdate(v, silent);
                })
                .SetOnComplete([weak] {
                  if (auto* self = weak.Get()) self->tweenId = 0;
                })
                .Id();
}

void PointTextUpdater::OnCountUpdate(float value, bool silent) {
  int shown = int(std::trunc(value));
  // The tween passes many fractions of the same whole number; digits and sound wait for the next
  // one.
  if (shown == lastShown_) return;
  lastShown_ = shown;
  FitPlaces(shown);
  SetDigits(shown);
  if (silent) return;
  double now = scene().Time();
  // The -1 set at the start of a count lets its first tick through; later ones keep audioCooldown
  // apart, so 0.05 s allows about 20 a second.
  if (lastTickTime_ >= 0 && now - lastTickTime_ < audioCooldown) return;
  lastTickTime_ = now;
  if (Fernwick::SoundManager::Exists()) Fernwick::SoundManager::Instance()->Play("point-tick-up");
}

}  // namespace Tessary
