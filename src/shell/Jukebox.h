#pragma once
// Sits on the object of a playing "jukebox-music" track: when the track's object goes (the track
// ended or was stopped) it starts the next random track, unless the chain was told to end.
#include "platform/Component.h"

namespace Fernwick {

class Jukebox : public Platform::Component {
 public:
  // The latest jukebox made (the track playing now).
  static inline Jukebox* instance = nullptr;
  // Set while the app is paused, unfocused or quitting, and by a stop: no next track follows.
  bool destroyOnDestroy = false;

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnPause(bool paused) override { destroyOnDestroy = paused; }
  void OnFocus(bool focused) override { destroyOnDestroy = !focused; }
  void OnQuit() override { destroyOnDestroy = true; }
};

}  // namespace Fernwick
