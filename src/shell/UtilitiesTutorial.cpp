#include "shell/UtilitiesTutorial.h"

#include "board/HelpRequests.h"
#include "platform/FadeGroup.h"
#include "platform/KeyValueStore.h"
#include "services/Analytics.h"

void UtilitiesTutorial::Initialize() {
  TakeInstance();
  // The hint and the shuffle announce their use there (the controls need not know the tutorial).
  if (!utilityUsed_)
    utilityUsed_ = Tessary::HelpRequests::UtilityUsed().Add([] {
      if (instance && instance->isOpen) instance->TutorialCompleted();
    });
}

void UtilitiesTutorial::OnDestroy() {
  if (utilityUsed_) Tessary::HelpRequests::UtilityUsed().Remove(utilityUsed_);
  utilityUsed_ = 0;
  ReleaseInstance();
}

void UtilitiesTutorial::OnShowing(const std::optional<Fernwick::PopupData>&) {
  TakeInstance();
  CG()->blocksInput = true;
  finished_ = false;
  lifted_.clear();
  for (auto* button : {shuffleButton, hintButton})
    if (button) lifted_.push_back(RecordHierarchy(button));
  LiftRecorded(lifted_, goalTransform);
  isOpen = true;
}

void UtilitiesTutorial::TutorialCompleted() {
  if (!isOpen || finished_) return;
  finished_ = true;
  RestoreHierarchy(lifted_);
  lifted_.clear();
  Platform::KeyValueStore::Instance().SetInt("utilities_tutorial", 1);
  Analytics::RecordEvent({"tutorialCompleted", {{"identifier", std::string("utilitiesTutorial")}}});
  Hide(true);
}

void UtilitiesTutorial::OnHiding() {
  Popup::OnHiding();
  // While it fades out the game below is already back in play: its taps must get through.
  CG()->blocksInput = false;
  TutorialCompleted();
  isOpen = false;
}

void UtilitiesTutorial::ResetTutorial() { Platform::KeyValueStore::Instance().SetInt("utilities_tutorial", 0); }
