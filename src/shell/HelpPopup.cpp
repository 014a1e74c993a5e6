#include "shell/HelpPopup.h"

#include "game/GameController.h"
#include "platform/FadeGroup.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/TweenService.h"
#include "shell/PopupManager.h"
#include "support/UJellyAnimator.h"

namespace {
constexpr float kGlowPulse = 0.6f;

Tessary::GameController* Controller() {
  return Tessary::GameController::Exists() ? Tessary::GameController::Instance() : nullptr;
}

// The middle of a control on screen, whatever its pivot.
Platform::Vec2 Centre(Platform::GameObject* object) {
  Platform::Vec2 corners[4];
  object->rect().WorldCorners(corners);
  return (corners[0] + corners[2]) * 0.5f;
}
}  // namespace

void HelpPopup::Initialize() {
  TakeInstance();
  // The controls (and the store's toggle) ask the popup manager for their tooltip.
  if (auto* popups = Fernwick::PopupManager::Exists() ? Fernwick::PopupManager::Instance() : nullptr)
    popups->showHelpTooltip = [](const std::string& id) {
      if (instance) instance->SetTooltipText(id);
    };
}

void HelpPopup::OnDestroy() { ReleaseInstance(); }

void HelpPopup::OnShowing(const std::optional<Fernwick::PopupData>&) {
  TakeInstance();
  CG()->blocksInput = true;
  if (auto* gc = Controller()) {
    gc->EndPlayerSelectingHint();
    gc->EndPlayerSelectingMultiHint();
    gc->helpMode = true;
  }
  if (tooltip) tooltip->SetText(kIntroText);
  HideGlow();
  // Every place is noted before anything moves: moving one shifts the siblings after it.
  pulled.clear();
  for (const auto& row : toPull) {
    if (!row.trans) continue;
    HierarchyRestorationData record = RecordHierarchy(row.trans);
    if (row.shouldJelly) {
      record.animator = row.trans->AddComponent<UJellyAnimator>();
      record.animator->SetPassive(true, false);
    }
    pulled.push_back(record);
  }
  LiftRecorded(pulled, animContainer);
}

void HelpPopup::OnHiding() {
  Popup::OnHiding();
  // While it fades out the game below is already back in play: its taps must get through.
  CG()->blocksInput = false;
  for (auto& record : pulled) {
    if (!record.animator) continue;
    record.animator->SetPassive(false, true);
    scene().Destroy(record.animator);
    record.animator = nullptr;
  }
  RestoreHierarchy(pulled);
  pulled.clear();
  HideGlow();
  // Closed any way at all (its toggle, its own button, the back key): help mode is over.
  if (auto* gc = Controller()) gc->helpMode = false;
}

bool HelpPopup::SetTooltipText(const std::string& id) {
  const HelpTooltip* row = nullptr;
  for (const auto& r : toPull)
    if (r.id == id) {
      row = &r;
      break;
    }
  if (!row || !row->trans) {
    Platform::Log::Error("[HelpPopup] No help tooltip is configured for " + id);
    return false;
  }
  if (auto* jelly = row->trans->GetComponent<UJellyAnimator>()) jelly->Play();
  if (particles) {
    if (row->shouldGlow) {
      particles->SetActive(true);
      particles->rect().SetPosition(Centre(row->trans));
      auto& tweens = scene().Service<Platform::TweenService>();
      tweens.Cancel(particles);
      particles->rect().SetLocalScale({0.85f, 0.85f, 1});
      tweens.Scale(particles, {1.1f, 1.1f, 1}, kGlowPulse).SetEase(Platform::Ease::EaseInOutSine).SetLoopPingPong(-1);
    } else {
      HideGlow();
    }
  }
  if (tooltip) tooltip->SetText(row->tooltip);
  if (animator) animator->Play();
  return true;
}

void HelpPopup::HideGlow() {
  if (!particles) return;
  scene().Service<Platform::TweenService>().Cancel(particles);
  particles->SetActive(false);
}
