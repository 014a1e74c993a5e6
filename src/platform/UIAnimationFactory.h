/*
 * Builds ready-to-play animations for UI elements and runs operations over the ones an object
 * carries. The public factories turn their argument into a game object and pass through Prepare,
 * which finds or adds the component; Short, Long or the Color forms then fill in the values. No
 * state is kept here: everything lives in the components on the object. The caller sets any
 * further options on the returned animation and then calls Play, after checking for null, which is
 * what a missing element gives.
 */
#pragma once
// Static factories and group operations of a UIAnimation type (`Anim` derives from
// UIAnimationCore). A factory reuses the element's live animation of the same type, so two
// animations never fight over one property; the returned animation is not started.
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/UIAnimationCore.h"

namespace Platform {

// Lookups go by Anim, so an animation of another type built on the same core is neither found nor
// reused here.
template <class Anim>
class UIAnimationFactory {
 public:
  using Type = UIAnimationCore::Type;

  // Short forms start from the element's current value; long forms from `from`.
  static Anim* PositionX(RectTransform* rect, float to, float duration) {
    // A null rect becomes a null object in ObjectOf; Prepare then logs the error and the caller
    // gets null. The factories below handle it the same way.
    return Short(ObjectOf(rect), Type::PositionX, to, duration);
  }
  static Anim* PositionX(RectTransform* rect, float from, float to, float duration) {
    return Long(ObjectOf(rect), Type::PositionX, from, to, duration);
  }
  static Anim* PositionY(RectTransform* rect, float to, float duration) {
    return Short(ObjectOf(rect), Type::PositionY, to, duration);
  }
  static Anim* PositionY(RectTransform* rect, float from, float to, float duration) {
    return Long(ObjectOf(rect), Type::PositionY, from, to, duration);
  }
  static Anim* ScaleX(RectTransform* rect, float to, float duration) {
    return Short(ObjectOf(rect), Type::ScaleX, to, duration);
  }
  static Anim* ScaleX(RectTransform* rect, float from, float to, float duration) {
    return Long(ObjectOf(rect), Type::ScaleX, from, to, duration);
  }
  static Anim* ScaleY(RectTransform* rect, float to, float duration) {
    return Short(ObjectOf(rect), Type::ScaleY, to, duration);
  }
  static Anim* ScaleY(RectTransform* rect, float from, float to, float duration) {
    return Long(ObjectOf(rect), Type::ScaleY, from, to, duration);
  }
  static Anim* RotationZ(RectTransform* rect, float to, float duration) {
    return Short(ObjectOf(rect), Type::RotationZ, to, duration);
  }
  static Anim* RotationZ(RectTransform* rect, float from, float to, float duration) {
    return Long(ObjectOf(rect), Type::RotationZ, from, to, duration);
  }
  static Anim* Width(RectTransform* rect, float to, float duration) {
    return Short(ObjectOf(rect), Type::Width, to, duration);
  }
  static Anim* Width(RectTransform* rect, float from, float to, float duration) {
    return Long(ObjectOf(rect), Type::Width, from, to, duration);
  }
  static Anim* Height(RectTransform* rect, float to, float duration) {
    return Short(ObjectOf(rect), Type::Height, to, duration);
  }
  static Anim* Height(RectTransform* rect, float from, float to, float duration) {
    return Long(ObjectOf(rect), Type::Height, from, to, duration);
  }

  // Takes the object itself, since no fade group has to exist yet: Play adds one when it is
  // missing.
  static Anim* Alpha(GameObject* object, float to, float duration) { return Short(object, Type::Alpha, to, duration); }
  static Anim* Alpha(GameObject* object, float from, float to, float duration) {
    return Long(object, Type::Alpha, from, to, duration);
  }
  // Platform::Color is written in full because inside this class the plain name Color means this
  // function.
  static Anim* Color(Graphic* graphic, Platform::Color to, float duration) {
    Anim* a = Prepare(ObjectOf(graphic), Type::Color, duration);
    if (a) a->toColor = to, a->useCurrentFrom = true;
    return a;
  }
  static Anim* Color(Graphic* graphic, Platform::Color from, Platform::Color to, float duration) {
    Anim* a = Prepare(ObjectOf(graphic), Type::Color, duration);
    // A reused animation may still have useCurrentFrom set from the short form, and Play would
    // then replace the given start colour.
    if (a) a->fromColor = from, a->toColor = to, a->useCurrentFrom = false;
    return a;
  }

  // Group operations over one object's animations of this type, in component order.
  static void PlayAllById(GameObject* object, const std::string& id) {
    // Walks a separate list, because Play on an alpha animation can add a fade group to the object
    // and so change its components during the loop.
    for (Anim* a : GetAnimationsById(object, id)) a->Play();
  }
  static void StopAllById(GameObject* object, const std::string& id) {
    // The property stays where it is. A later Play counts from zero again instead of resuming.
    for (Anim* a : GetAnimationsById(object, id)) a->Stop();
  }
  static std::vector<Anim*> GetAnimationsById(GameObject* object, const std::string& id) {
    std::vector<Anim*> out;
    if (!object) return out;
    for (Anim* a : object->GetComponents<Anim>())
      if (a->id == id) out.push_back(a);
    return out;
  }
  // The first animation of `type`, also one that is being removed; null when there is none.
  static Anim* GetAnimation(GameObject* object, Type type) {
    if (!object) return nullptr;
    for (auto& c : object->components())
      if (auto* a = dynamic_cast<Anim*>(c.get()); a && a->type == type) return a;
    return nullptr;
  }
  static void DestroyAllAnimations(GameObject* object) {
    if (!object) return;
    // Each animation also takes away the fade group it added. OnAnimationFinished is not raised,
    // since that happens at the end of a pass in OnUpdate.
    for (Anim* a : object->GetComponents<Anim>()) a->DestroyAnimation();
  }

 private:
  // Finds or adds the animation for one property. On a reused one just the duration and
  // destroyOnFinish are set here, so its id, delay, style and loop remain from earlier use.
  static Anim* Prepare(GameObject* object, Type type, float duration) {
    if (!object) {
      Log::Error(std::string("[UIAnimation] Cannot make ") + UIAnimationCore::TypeLabel(type) + ": no element given");
      return nullptr;
    }
    Anim* anim = nullptr;
    for (Anim* a : object->GetComponents<Anim>())
      if (a->type == type && !a->isDestroyed) {
        // An animation marked destroyed is passed over because its Play returns at once; a new
        // component is added instead.
        anim = a;
        break;
      }
    if (!anim) {
      anim = object->AddComponent<Anim>();
      anim->type = type;
    }
    anim->duration = duration;
    // Takes effect at the end of a pass without a loop; a repeating or reversing animation stays
    // until it is destroyed explicitly.
    anim->destroyOnFinish = true;
    return anim;
  }
  template <class Part>
  static GameObject* ObjectOf(Part* part) {
    return part ? part->gameObject() : nullptr;
  }
  static Anim* Short(GameObject* object, Type type, float to, float duration) {
    Anim* a = Prepare(object, type, duration);
    // The start is read at Play, not now: with the element at 40 when this is called and moved to
    // 60 before Play, an animation to 100 runs from 60.
    if (a) a->toValue = to, a->useCurrentFrom = true;
    return a;
  }
  static Anim* Long(GameObject* object, Type type, float from, float to, float duration) {
    Anim* a = Prepare(object, type, duration);
    // Clearing useCurrentFrom keeps Play from overwriting the given start on an animation that was
    // last set up by Short.
    if (a) a->fromValue = from, a->toValue = to, a->useCurrentFrom = false;
    return a;
  }
};

}  // namespace Platform
