/*
 * Puts the managers, screens and popups together while their parent object is inactive, so a test
 * can still change settings before anything starts. Begin() then activates the parent and runs the
 * first frame, and from there Tick() and Frames() move the scene and the mixer by the same step.
 * Sounds and transitions therefore share one clock that moves only when a test asks. The popups
 * keep a list of their own events, which a test reads to see what was shown and hidden.
 */
#pragma once
// A small shell scene for the screen, popup and sound tests: four screens, a popup manager
// with a few popups, a sound manager on its own mixer (advanced with the frames, as the silent
// device does) with short synthetic clips, all on a virtual clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../platform/services_TempDataDir.h"
#include "platform/AudioMixer.h"
#include "platform/AudioSourceComponent.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "shell/Popup.h"
#include "shell/PopupManager.h"
#include "shell/SaveManager.h"
#include "shell/Screen.h"
#include "shell/ScreenManager.h"
#include "shell/SoundManager.h"

namespace QuillTest {

// At 1000 samples a second in one channel, 0.2 s makes a clip of 200 samples.
inline Platform::AudioClipPtr Tone(const std::string& name, float seconds) {
  return Platform::MakeAudioClip(name, std::vector<float>(size_t(seconds * 1000), 0.1f), 1, 1000);
}

// Records every answer it gives.
class ProbePopup : public Fernwick::Popup {
 public:
  std::vector<std::string> events;
  void OnShowing(const std::optional<Fernwick::PopupData>&) override { events.push_back("showing"); }
  // Recorded before the base class does its own hiding work, which still has to run.
  void OnHiding() override {
    events.push_back("hiding");
    Popup::OnHiding();
  }
};

class ShellScene {
 public:
  explicit ShellScene(bool fadeScreens = false) {
    scene.MakeCurrent();
    // The directory member already exists here, so the store opens inside it with no values from
    // an earlier test.
    Platform::KeyValueStore::ResetInstance();
    services = scene.CreateRoot("services");
    services->SetActive(false);
    saves = services->AddComponent<Fernwick::SaveManager>();
    sound = services->AddComponent<Fernwick::SoundManager>();
    sound->mixer = &mixer;
    for (const char* id : {"bkg-music", "jukebox-music"}) {
      auto& asset = sound->RegisterClips(id, {Tone(std::string(id) + "-a", 3), Tone(std::string(id) + "-b", 3)},
                                         Fernwick::SoundType::Music);
      (void)asset;
    }
    for (const char* id : {"menu-open", "menu-close", "click"}) sound->RegisterClips(id, {Tone(id, 0.2f)});
    screens = services->AddComponent<Fernwick::ScreenManager>();
    for (const char* id : {"main", "pack", "level", "game"}) {
      auto* screen = scene.CreateObject(id)->AddComponent<Fernwick::Screen>();
      screen->id = id;
      if (fadeScreens) {
        screen->showTransition.animate = true;
        screen->hideTransition.animate = true;
      }
      screens->screens.push_back(screen);
    }
    popups = services->AddComponent<Fernwick::PopupManager>();
    for (const char* id : {"store", "earn_free_coins", "settings"}) {
      auto* object = scene.CreateObject(id);
      object->SetActive(false);
      auto* popup = object->AddComponent<ProbePopup>();
      popups->popupInfos.push_back({id, popup});
    }
  }

  void Begin() {
    services->SetActive(true);
    Tick();
  }
  void Tick(float dt = 1 / 60.f) {
    // The scene goes first, so a sound started in this frame is advanced by the same step.
    scene.Tick(dt);
    mixer.Advance(dt);
  }
  void Frames(float seconds) {
    // The 0.5 rounds to the nearest frame: 0.33 s is 19.8 frames and runs 20, where plain
    // truncation would run 19.
    for (int i = 0, n = int(seconds * 60 + 0.5f); i < n; ++i) Tick();
  }
  // The cast holds because the constructor registers ProbePopups; a popup of another class added
  // by a test must not be fetched this way.
  ProbePopup* Popup(const std::string& id) { return static_cast<ProbePopup*>(popups->GetPopupById(id)); }

  // The order matters: members are destroyed from the last to the first, so the directory and the
  // mixer outlive the scene whose components use them.
  TempDataDir dataDir;
  Platform::AudioMixer mixer;
  Platform::Scene scene;
  Platform::GameObject* services;
  Fernwick::SaveManager* saves;
  Fernwick::SoundManager* sound;
  Fernwick::ScreenManager* screens;
  Fernwick::PopupManager* popups;
};

}  // namespace QuillTest
