#pragma once
// Base of every popup: opened and closed by PopupManager, answering its opener through the
// PopupClosed callback when it closes (before any closing animation, so the opener can react
// in the same frame).
#include <any>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Easing.h"
#include "platform/Math.h"
#include "platform/TweenService.h"
#include "platform/Weak.h"
#include "shell/UIWidget.h"

namespace Platform {
class FadeGroup;
class GameObject;
}  // namespace Platform

namespace Fernwick {

// Values handed to a popup when it opens and back from it when it closes.
using PopupData = std::vector<std::any>;
// (cancelled, outData); outData is empty when the popup closed without data.
using PopupClosed = std::function<void(bool cancelled, const std::optional<PopupData>& outData)>;

class Popup : public UIWidget {
 public:
  enum class AnimType { Fade = 0, Zoom = 1, Swing = 2 };
  enum class EasingType { None = 0, EasePunch = 1, EaseInSine = 2, EaseOutBounce = 3, EaseOutElastic = 4 };

  // ---- Configuration ----
  bool canAndroidBackClosePopup = true;
  bool playSounds = true;   // "menu-open" on show, "menu-close" on hide
  bool swooshAnim = false;  // hide by flying the panel away instead of fading
  float animDuration = 0.35f;
  AnimType animType = AnimType::Fade;
  Platform::AnimationCurve animCurve;             // the zoom's scaling
  Platform::GameObject* animContainer = nullptr;  // the visible panel
  EasingType easingType = EasingType::None;       // of the swing
  Platform::Vec3 swingFrom{};                     // panel's anchored start position for the swing
  Platform::Vec3 swingTo{};

  // ---- State ----
  bool isShowing = false;
  PopupClosed callback;

  bool CanAndroidBackClosePopup() const { return canAndroidBackClosePopup; }
  bool IsNotSwing() const { return animType != AnimType::Swing; }

  virtual void Initialize() {}
  virtual void OnShowing(const std::optional<PopupData>& inData) {}
  // Tells PopupManager the popup is closing; overrides call the base.
  virtual void OnHiding();

  void Show();
  void Show(std::optional<PopupData> inData, PopupClosed popupClosed);
  void Hide(bool cancelled);
  void Hide(bool cancelled, std::optional<PopupData> outData, bool instant);
  // Closes as not cancelled with the one value `action` as out data.
  void HideWithAction(const std::string& action);

 private:
  void StopAnimations();
  void PlaySound(const char* id);

  // What a swoosh changed on the panel, put back when it ends or is interrupted.
  struct PanelRestore {
    bool pending = false;
    Platform::Vec2 position;
    Platform::Vec3 scale;
  };
  std::vector<Platform::TweenId> tweens_;
  PanelRestore restore_;
};

}  // namespace Fernwick
