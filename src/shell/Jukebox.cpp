#include "shell/Jukebox.h"

#include "platform/GameObject.h"
#include "shell/SoundManager.h"

namespace Fernwick {

void Jukebox::OnCreate() {
  TakeInstance();
  destroyOnDestroy = false;
}

void Jukebox::OnDestroy() {
  ReleaseInstance();
  if (destroyOnDestroy || !SoundManager::Exists()) return;
  SoundManager* manager = SoundManager::Instance();
  if (!manager || manager->IsDestroyed() || manager->gameObject()->IsDestroyed()) return;
  // The next track starts from the manager's own queue, never from inside a destruction: when
  // the whole scene is being torn down that call simply never runs.
  manager->Invoke([manager] { manager->Play(SoundManager::kJukeboxMusic); }, 0);
}

}  // namespace Fernwick
