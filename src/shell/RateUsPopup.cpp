#include "shell/RateUsPopup.h"

#include "platform/KeyValueStore.h"
#include "platform/UrlOpener.h"

namespace Fernwick {

void RateUsPopup::RatePressed() {
  auto& store = Platform::KeyValueStore::Instance();
  store.SetInt(kRatedKey, 1);
  // Written now: the store page takes the player out of the game, which may not come back.
  store.Flush();
  Platform::OpenUrl(androidUrl);
}

}  // namespace Fernwick
