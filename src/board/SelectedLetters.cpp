/*
 * Shows the letters being selected on a coloured tile and plays the ending that fits the judged
 * word. SetSelectedLetters first undoes whatever the previous ending left behind, so it can be
 * called in the middle of one. A correct or extra word fades the tile and animates a throwaway
 * copy of the text, which leaves the real label free for the next word. The other endings fade the
 * whole container, a wrong word after a shake.
 */
#include "board/SelectedLetters.h"

#include "board/UIAnimation.h"
#include "board/Utilities.h"
#include "platform/ContentSizeFitter.h"
#include "platform/FadeGroup.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Motion.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/TweenService.h"

namespace Tessary {

using Platform::Ease;

namespace {
// How long the copies made for a correct or extra word stay before they are removed.
constexpr float kCopyLifetime = 0.5f;
}  // namespace

void SelectedLetters::SetSelectedLetters(const std::string& selectedLetters, Platform::Color packColor) {
  // A shake ends by fading the container out, so one left running would hide the new letters.
  if (shakeRoutine_) {
    StopRoutine(shakeRoutine_);
    shakeRoutine_ = {};
  }
  if (container) UIAnimation::DestroyAllAnimations(container);
  if (backgroundImage) UIAnimation::DestroyAllAnimations(backgroundImage->gameObject());

  if (container) {
    if (auto* group = container->GetComponent<Platform::FadeGroup>()) group->alpha = 1;
    // A shake stopped halfway leaves the container off to one side, so x goes back to 0 while y
    // keeps its value.
    container->rect().SetAnchoredPosition({0, container->rect().anchoredPosition().y});
    container->SetActive(true);
  }
  if (selectedLettersText) {
    selectedLettersText->SetColor(selectedLettersText->color().WithAlpha(1));
    selectedLettersText->SetText(selectedLetters);
  }
  if (backgroundImage) backgroundImage->SetColor(packColor);
}

void SelectedLetters::FadeOutTile() {
  if (!backgroundImage) return;
  Platform::Color c = backgroundImage->color();
  UIAnimation::Color(backgroundImage, c, c.WithAlpha(0), FadeAnimDuration)->Play();
}

void SelectedLetters::FadeOutContainer() {
  if (container) UIAnimation::Alpha(container, 0.0f, FadeAnimDuration)->Play();
}

// Builds a separate text object that looks like the label and sits at the same place, and
// schedules its removal. Returns null when there is no label. The copy takes the label's current
// colour, alpha included, so callers must copy before they hide the label.
Platform::Text* SelectedLetters::CopyTextLabel() {
  if (!selectedLettersText) return nullptr;
  Platform::GameObject* source = selectedLettersText->gameObject();
  Platform::GameObject* copy = scene().CreateObject(source->name() + " (copy)", gameObject());
  Platform::RectTransform& rect = copy->rect();
  rect.CopyPlacementFrom(source->rect());
  // Anchored at this display's pivot, so anchored positions are points relative to it.
  Platform::Vec2 pivot = rectTransform().pivot();
  rect.SetAnchors(pivot, pivot);
  // Set after the anchors, so the copy ends up where the label is whatever the anchors were
  // before.
  rect.SetPosition(source->rect().Position());

  auto* text = copy->AddComponent<Platform::Text>();
  text->fontSize = selectedLettersText->fontSize;
  text->font = selectedLettersText->font;
  text->bold = selectedLettersText->bold;
  text->alignment = selectedLettersText->alignment;
  text->verticalAlignment = selectedLettersText->verticalAlignment;
  text->wrap = false;
  text->richText = selectedLettersText->richText;
  text->raycastTarget = false;
  text->SetColor(selectedLettersText->color());
  text->SetText(selectedLettersText->text());
  auto* fitter = copy->AddComponent<Platform::ContentSizeFitter>();
  fitter->horizontalFit = Platform::ContentSizeFitter::FitMode::PreferredSize;
  fitter->verticalFit = Platform::ContentSizeFitter::FitMode::PreferredSize;
  rect.SetSize({text->PreferredWidth(), text->PreferredHeight()});

  // Nothing refers to a copy once its animation is over.
  auto weakCopy = copy->GetWeak();
  // The weak reference covers a copy that is destroyed before the delay runs out.
  Invoke(
      [weakCopy] {
        if (auto* obj = weakCopy.Get()) obj->scene().Destroy(obj);
      },
      kCopyLifetime);
  return text;
}

void SelectedLetters::SetCorrect(const WordData&) {
  FadeOutTile();
  Platform::Text* copy = CopyTextLabel();
  if (selectedLettersText) selectedLettersText->SetAlpha(0);
  if (!copy) return;

  auto& tweens = scene().Service<Platform::TweenService>();
  Platform::GameObject* obj = copy->gameObject();
  auto weakCopy = copy->WeakAs<Platform::Text>();
  if (Platform::Motion::Reduced()) {
    tweens.Alpha(copy, 0.0f, Platform::Motion::kStandInFade);
    return;
  }
  // The copy grows to 1.25 in 0.1 s, then shrinks back while it rises 100 units and fades over 0.3
  // s. That makes 0.4 s in all, inside the 0.5 s of kCopyLifetime; longer tweens would be cut off
  // by the removal.
  tweens.Scale(obj, {1.25f, 1.25f, 1.25f}, 0.1f).SetEase(Ease::EaseOutSine).SetOnComplete([weakCopy, &tweens] {
    Platform::Text* text = weakCopy.Get();
    if (!text) return;
    Platform::GameObject* o = text->gameObject();
    tweens.Scale(o, {1, 1, 1}, 0.1f).SetEase(Ease::EaseOutSine);
    tweens.Alpha(text, 0.0f, 0.3f).SetEase(Ease::EaseOutSine);
    tweens.MoveLocalY(o, o->rect().anchoredPosition().y + 100.0f, 0.3f).SetEase(Ease::EaseOutSine);
  });
}

void SelectedLetters::SetExtraWord(Platform::RectTransform* animateTo) {
  FadeOutTile();
  Platform::Text* copy = CopyTextLabel();
  if (selectedLettersText) selectedLettersText->SetAlpha(0);
  if (!copy) return;

  Platform::Color c = copy->color();
  auto* fade = UIAnimation::Color(copy, c, c.WithAlpha(0), FadeAnimDuration);
  fade->style = UIAnimation::Style::EaseIn;
  fade->Play();

  if (Platform::Motion::Reduced()) return;  // the fade alone, no flight to the extra words
  Platform::RectTransform* rect = &copy->rectTransform();
  if (animateTo) {
    // The target is converted into this display's space because the copy is anchored at the
    // display's pivot, so x and y can be animated directly as anchored positions.
    Platform::Vec2 target = Utilities::SwitchToRect(animateTo, &rectTransform());
    auto* x = UIAnimation::PositionX(rect, target.x, FadeAnimDuration);
    x->style = UIAnimation::Style::EaseOut;
    x->Play();
    auto* y = UIAnimation::PositionY(rect, target.y, FadeAnimDuration);
    y->style = UIAnimation::Style::EaseOut;
    y->Play();
  }
  auto* sx = UIAnimation::ScaleX(rect, 0.2f, FadeAnimDuration);
  sx->style = UIAnimation::Style::EaseIn;
  sx->Play();
  auto* sy = UIAnimation::ScaleY(rect, 0.2f, FadeAnimDuration);
  sy->style = UIAnimation::Style::EaseIn;
  sy->Play();
}

void SelectedLetters::SetWrong() {
  // A second wrong word restarts the shake; two routines at once would both move the container's
  // x.
  if (shakeRoutine_) StopRoutine(shakeRoutine_);
  shakeRoutine_ = StartRoutine(Shake());
}

Platform::Routine SelectedLetters::Shake() {
  if (container && Platform::Motion::Reduced()) {
    // Held dimmed for a moment instead, so a wrong word still reads as refused before it fades.
    if (selectedLettersText) selectedLettersText->SetAlpha(0.5f);
    co_await Platform::Wait(Platform::Motion::kStandInFade);
  } else if (container) {
    Platform::RectTransform* rect = &container->rect();
    // The container swings left and right twice and the last step brings it back to 0. Each step
    // waits for its animation to end, so the shake lasts five times ShakeAnimDuration.
    const float steps[] = {-ShakeAmount, ShakeAmount, -ShakeAmount, ShakeAmount, 0.0f};
    for (float x : steps) {
      UIAnimation::PositionX(rect, x, ShakeAnimDuration)->Play();
      co_await Platform::Wait(ShakeAnimDuration);
    }
  }
  // Cleared before the fade so that later calls don't try to stop a routine that has finished.
  // Without a container, the routine comes straight here.
  shakeRoutine_ = {};
  FadeOutContainer();
}

void SelectedLetters::SetAlreadyFound() { FadeOutContainer(); }

void SelectedLetters::OneLetterSelected() { FadeOutContainer(); }

// Blanks the label and tile at once, without animation. The container's own alpha and position
// stay as they are until SetSelectedLetters restores them.
void SelectedLetters::ResetText() {
  if (selectedLettersText) {
    selectedLettersText->SetAlpha(0);
    selectedLettersText->SetText("");
  }
  if (backgroundImage) backgroundImage->SetAlpha(0);
}

}  // namespace Tessary
