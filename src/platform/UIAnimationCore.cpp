/*
 * Moves one property of a UI element from a start value to an end value as game time passes. Play
 * finds what to animate, takes the start value from the element if asked, and begins the pass at
 * once or through a waiting routine. From then on OnUpdate adds up the time and hands it to
 * ApplyAt, which eases it and writes the property. When a pass ends, OnUpdate either finishes or
 * calls Play again, so a looping animation repeats the target lookup and the delay for its next
 * pass.
 */
#include "platform/UIAnimationCore.h"

#include "platform/FadeGroup.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace Platform {

const char* UIAnimationCore::TypeLabel(Type type) {
  switch (type) {
    case Type::PositionX:
      return "PositionX";
    case Type::PositionY:
      return "PositionY";
    case Type::ScaleX:
      return "ScaleX";
    case Type::ScaleY:
      return "ScaleY";
    case Type::RotationZ:
      return "RotationZ";
    case Type::Width:
      return "Width";
    case Type::Height:
      return "Height";
    case Type::Color:
      return "Color";
    case Type::Alpha:
      return "Alpha";
  }
  return "?";
}

float UIAnimationCore::Evaluate(float t) const {
  switch (style) {
    case Style::Linear:
      return t;
    case Style::EaseIn:
      return t * t * t;
    case Style::EaseOut: {
      float u = 1 - t;
      return 1 - u * u * u;
    }
    case Style::Custom:
      return animationCurve.Evaluate(t);
  }
  return t;
}

void UIAnimationCore::OnStart() {
  if (playOnStart) Play();
}

bool UIAnimationCore::ResolveTarget() {
  GameObject* object = gameObject();
  switch (type) {
    case Type::Color: {
      Graphic* g = object->GetComponent<Graphic>();
      graphic_ = g ? g->WeakAs<Graphic>() : Weak<Graphic>();
      if (g) return true;
      Log::Error(std::string("[UIAnimation] Cannot play ") + TypeLabel(type) + " on " + object->name() +
                 ": it has no graphic to colour");
      return false;
    }
    case Type::Alpha: {
      FadeGroup* group = object->GetComponent<FadeGroup>();
      if (!group) {
        // A group added only to fade must not start catching input meant for what lies below.
        group = object->AddComponent<FadeGroup>();
        group->blocksInput = false;
        // Set just where the group is created, so DestroyAnimation removes a group made here and
        // leaves one the object already had. A later Play finds the existing group and keeps this
        // mark.
        addedFadeGroup_ = group->WeakAs<FadeGroup>();
      }
      fadeGroup_ = group->WeakAs<FadeGroup>();
      return true;
    }
    default:
      // Every scene object carries a UI rectangle, so position and size always have a target.
      return true;
  }
}

// Needs ResolveTarget first, because colour and alpha are read through the references it sets. If
// such a target has gone since, the stored start value stays.
void UIAnimationCore::ReadCurrentFrom() {
  RectTransform& r = rectTransform();
  switch (type) {
    case Type::PositionX:
      fromValue = r.anchoredPosition().x;
      break;
    case Type::PositionY:
      fromValue = r.anchoredPosition().y;
      break;
    case Type::ScaleX:
      fromValue = r.localScale().x;
      break;
    case Type::ScaleY:
      fromValue = r.localScale().y;
      break;
    case Type::RotationZ:
      fromValue = r.localRotationZ();
      break;
    case Type::Width:
      fromValue = r.sizeDelta().x;
      break;
    case Type::Height:
      fromValue = r.sizeDelta().y;
      break;
    case Type::Color:
      if (auto* g = graphic_.Get()) fromColor = g->color();
      break;
    case Type::Alpha:
      if (auto* f = fadeGroup_.Get()) fromValue = f->alpha;
      break;
  }
}

void UIAnimationCore::ApplyAt(float time) {
  // Time past the end is cut off, so a long tick still lands on t = 1; a duration of zero or less
  // goes straight there. From 10 to 30 over 2 s, time 0.5 gives t = 0.25 and, with Linear, v = 15.
  float t = duration > 0 ? std::min(time, duration) / duration : 1.0f;
  float e = Evaluate(t);
  float v = fromValue + (toValue - fromValue) * e;  // unclamped: a custom curve may overshoot
  RectTransform& r = rectTransform();
  switch (type) {
    case Type::PositionX:
      // The other axis is read back and written unchanged, so an X and a Y animation can run on
      // one element together. Scale and size work the same way.
      r.SetAnchoredPosition({v, r.anchoredPosition().y});
      break;
    case Type::PositionY:
      r.SetAnchoredPosition({r.anchoredPosition().x, v});
      break;
    case Type::ScaleX: {
      Vec3 s = r.localScale();
      r.SetLocalScale({v, s.y, s.z});
      break;
    }
    case Type::ScaleY: {
      Vec3 s = r.localScale();
      r.SetLocalScale({s.x, v, s.z});
      break;
    }
    case Type::RotationZ:
      r.SetLocalRotationZ(v);
      break;
    case Type::Width:
      r.SetSizeDelta({v, r.sizeDelta().y});
      break;
    case Type::Height:
      r.SetSizeDelta({r.sizeDelta().x, v});
      break;
    case Type::Color:
      if (auto* g = graphic_.Get()) g->SetColor(Platform::Color::Lerp(fromColor, toColor, e));
      break;
    case Type::Alpha:
      if (auto* f = fadeGroup_.Get()) f->SetAlpha(v);
      break;
  }
}

void UIAnimationCore::Play() {
  if (isDestroyed || !gameObject()) return;
  if (!ResolveTarget()) return;
  if (useCurrentFrom) ReadCurrentFrom();
  if (startOnFirstFrame) ApplyAt(0);
  // A new Play replaces a start that is still waiting, so an earlier delay cannot start this pass early.
  if (delayRoutine_) {
    StopRoutine(delayRoutine_);
    delayRoutine_ = {};
  }
  if (startDelay > 0) {
    delayRoutine_ = StartRoutine(StartAfterDelay(startDelay));
  } else {
    isPlaying = true;
    elapsedTime = 0;
  }
}

Routine UIAnimationCore::StartAfterDelay(float seconds) {
  co_await Wait(seconds);
  // The wait is over, so the handle is dropped; otherwise the next Play would try to stop this
  // routine.
  delayRoutine_ = {};
  isPlaying = true;
  elapsedTime = 0;
}

void UIAnimationCore::OnUpdate(float dt) {
  if (!isPlaying) return;
  elapsedTime += dt;
  ApplyAt(elapsedTime);
  if (elapsedTime < duration) return;
  // Cleared before the loop cases because Play may set it again. Time beyond the duration is not
  // carried over: the next pass counts from zero.
  isPlaying = false;
  switch (loopType) {
    case LoopType::None:
      if (destroyOnFinish) DestroyAnimation();
      if (!OnAnimationFinished.Empty()) OnAnimationFinished.Raise(gameObject());
      break;
    case LoopType::Reverse:
      // The swapped values define the way back, and reading the element in Play would overwrite
      // the new start. A pass from 0 to 100 is followed by 100 to 0, then 0 to 100.
      useCurrentFrom = false;
      std::swap(fromValue, toValue);
      std::swap(fromColor, toColor);
      Play();
      break;
    case LoopType::Repeat:
      Play();
      break;
  }
}

void UIAnimationCore::DestroyAnimation() {
  if (isDestroyed) return;
  // Set first, so a second call does nothing and Play refuses to start again.
  isDestroyed = true;
  isPlaying = false;
  if (!gameObject()) return;
  if (auto* group = addedFadeGroup_.Get()) scene().Destroy(group);
  scene().Destroy(this);
}

}  // namespace Platform
