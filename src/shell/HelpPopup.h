#pragma once
// The help mode: while it is open the game's controls are lifted into the popup, above its
// dimming layer; a tap on one shows what it does (the controls ask for their tooltip by id
// instead of acting, the game controller's help mode) with a glow at the control and a jelly
// wobble. Closing it puts every control back where it was.
#include <optional>
#include <string>
#include <vector>

#include "platform/StaticInstance.h"
#include "shell/HelpTooltip.h"
#include "shell/HierarchyRestorationData.h"
#include "shell/Popup.h"

class UJellyAnimator;

namespace Platform {
class GameObject;
class Text;
}  // namespace Platform

class HelpPopup : public Fernwick::Popup, public Platform::StaticInstance<HelpPopup> {
 public:
  static inline const std::string kIntroText = "Tap on a button to see what it does!";

  // ---- Configuration ----
  std::vector<HelpTooltip> toPull;
  Platform::Text* tooltip = nullptr;          // the explanation in the popup's bubble
  UJellyAnimator* animator = nullptr;         // the bubble's wobble
  Platform::GameObject* particles = nullptr;  // the glow behind the tapped control

  // ---- State ----
  std::vector<HierarchyRestorationData> pulled;

  void Initialize() override;
  void OnShowing(const std::optional<Fernwick::PopupData>& inData) override;
  void OnHiding() override;
  // Explains the control with that id; false (logged, nothing changes) when none is configured.
  bool SetTooltipText(const std::string& id);

 protected:
  void OnDestroy() override;

 private:
  void HideGlow();
};
