#pragma once
// The third level introduces the utilities: the hint and shuffle buttons are lifted above a
// dimming layer until the player uses one of them or closes the tutorial.
#include <optional>
#include <vector>

#include "platform/Event.h"
#include "platform/StaticInstance.h"
#include "shell/HierarchyRestorationData.h"
#include "shell/Popup.h"

namespace Platform {
class GameObject;
}

class UtilitiesTutorial : public Fernwick::Popup, public Platform::StaticInstance<UtilitiesTutorial> {
 public:
  // ---- Configuration ----
  Platform::GameObject* shuffleButton = nullptr;
  Platform::GameObject* hintButton = nullptr;
  Platform::GameObject* goalTransform = nullptr;  // above the dimming layer

  bool isOpen = false;

  void Initialize() override;
  void OnShowing(const std::optional<Fernwick::PopupData>& inData) override;
  void OnHiding() override;
  // The hint or the shuffle was used: the buttons go back and the tutorial closes.
  void TutorialCompleted();
  void ResetTutorial();

 protected:
  void OnDestroy() override;

 private:
  std::vector<HierarchyRestorationData> lifted_;
  bool finished_ = false;  // this showing has completed
  Platform::HandlerId utilityUsed_ = 0;
};
