// The hint-button nudge: when the player seems stuck (idle for a while, or several invalid words
// in a row) the hint button swings a little about its own place to offer itself, and comes back.
#include <memory>

#include "game/GameController.h"
#include "platform/GameObject.h"
#include "platform/KeyValueStore.h"
#include "platform/Scene.h"
#include "platform/TweenService.h"
#include "shell/PopupManager.h"
#include "shell/ScreenManager.h"
#include "shell/SoundManager.h"

namespace Tessary {

namespace {

using Platform::Ease;

// Out to one side, then to and fro between there and the other side, then home.
constexpr float kSwing = 15;
constexpr float kOutTime = 0.05f, kSwingTime = 0.1f, kSwingEnds = 0.45f, kHomeTime = 0.05f;

}  // namespace

void GameController::OnInteractWithLetterWheel() { _inactiveTime = 0; }

void GameController::TryWiggle() {
  auto* screens = Fernwick::ScreenManager::Instance();
  auto* popups = Fernwick::PopupManager::Instance();
  if (!screens || screens->CurrentScreenId() != "game" || (popups && popups->ArePopupsActive())) return;
  // A completed level's board is on its way out: there is nothing left to offer help with.
  if (!levelActive) return;
  if (_wiggleCooldown < wiggleCooldown) return;
  if (_inactiveTime < inactiveTime && _failCount < failCount) return;

  if (hintButton) {
    auto& tweens = scene().Service<Platform::TweenService>();
    // The swing is about wherever the layout put the button; a nudge that starts while another
    // one runs keeps the first one's place.
    if (!hintButtonRestX_) hintButtonRestX_ = hintButton->rect().anchoredPosition().x;
    float rest = *hintButtonRestX_;
    tweens.Cancel(hintButton);
    tweens.MoveLocalX(hintButton, rest + kSwing, kOutTime).SetEase(Ease::EaseInOutQuad);
    auto button = hintButton->GetWeak();
    auto self = WeakAs<GameController>();
    auto* service = &tweens;
    auto swing = std::make_shared<Platform::TweenId>(0);
    tweens.DelayedCall(
        kOutTime,
        [service, button, swing, rest] {
          if (auto* b = button.Get())
            *swing =
                service->MoveLocalX(b, rest - kSwing, kSwingTime).SetEase(Ease::EaseInOutQuad).SetLoopPingPong(-1).Id();
        },
        hintButton);
    tweens.DelayedCall(
        kSwingEnds,
        [service, button, swing, rest, self] {
          service->Cancel(*swing);
          if (auto* b = button.Get())
            service->MoveLocalX(b, rest, kHomeTime).SetEase(Ease::EaseInOutQuad).SetOnComplete([self] {
              if (auto* gc = self.Get()) gc->hintButtonRestX_.reset();
            });
        },
        hintButton);
  }

  auto& store = Platform::KeyValueStore::Instance();
  int count = store.GetInt("WiggleCount", 0) + 1;
  if (count >= 15) {
    count = 0;
    if (popups) {
      popups->Show("wiggle-tooltip");
      Invoke(
          [] {
            if (auto* p = Fernwick::PopupManager::Instance()) p->Hide("wiggle-tooltip");
          },
          3.0f);
    }
  }
  store.SetInt("WiggleCount", count);
  if (auto* sounds = Fernwick::SoundManager::Instance()) sounds->Play("hint-wiggle");
  _wiggleCooldown = 0;
}

void GameController::StopHintNudge() {
  if (!hintButtonRestX_) return;
  if (hintButton) {
    scene().Service<Platform::TweenService>().Cancel(hintButton);
    Platform::Vec2 at = hintButton->rect().anchoredPosition();
    hintButton->rect().SetAnchoredPosition({*hintButtonRestX_, at.y});
  }
  hintButtonRestX_.reset();
}

}  // namespace Tessary
