#pragma once
// Sits on the object of a playing "jukebox-music" track: when the track's object goes (the track
// ended or was stopped) it starts the next random track, unless the chain was told to end. Its
// `instance` is the latest made: the track playing now.
#include "platform/Component.h"
#include "platform/StaticInstance.h"

namespace Fernwick {

class Jukebox : public Platform::Component, public Platform::StaticInstance<Jukebox> {
 public:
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
