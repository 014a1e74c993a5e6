#pragma once
// The whole game as one object: fonts, art, storage and the built scene, independent of how it
// is driven (the window loop, the headless runner, tests). Each frame is scene.Tick(dt); the app
// hooks itself into the frame to finish background art and move the audio clock on.
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "app/GamePaths.h"
#include "app/OnlineSettings.h"
#include "app/SceneRefs.h"
#include "platform/Math.h"

namespace Platform {
class GameObject;
class Scene;
}  // namespace Platform

namespace Quill {

struct AppSettings {
  GamePaths paths;
  bool muted = false;  // nothing is heard (the master volume is off)
  // Sounds and category backgrounds are made on worker threads and arrive a few frames in; a
  // run that must be the same every time (headless, tests) waits for them before its first frame.
  bool waitForAssets = false;
  std::optional<unsigned> seed;
  // The live server as the command line chose it, with the data folder's settings file below
  // it; unset keeps the game off the network (tests, benchmarks).
  std::optional<LiveServerChoice> liveServer;
  bool adsStocked = true;  // false: the ad network never has an advertisement ready
  // Where analytics batches go, over the settings file's "analyticsUrl"; neither: they stay in
  // the data folder.
  std::optional<std::string> analyticsUrl;
  // The pixel size of the window the first frame goes to, once it is open (a zero size when
  // none opened): the first screen's text is then rasterised while the window is made ready.
  std::optional<std::shared_future<Platform::Vec2>> firstFrameTarget;
};

class GameApp {
 public:
  explicit GameApp(const AppSettings& settings);
  ~GameApp();
  GameApp(const GameApp&) = delete;
  GameApp& operator=(const GameApp&) = delete;

  Platform::Scene& scene() const;
  const SceneRefs& refs() const { return refs_; }

  // Waits for the art drawn in the background (before a picture of the screen is taken).
  void FinishArt();
  // Waits for the sound bank and registers it.
  void FinishSounds();

  // The game asked to end (the back key on the home screen): a quit notice is on its way.
  void RequestQuit();
  // The game itself asked to end (RequestQuit), whether or not the notice has gone out yet.
  bool QuitRequested() const;
  // The quit notice has gone out (savings written): the loop may stop.
  bool QuitDelivered() const;
  // The save file or the preferences could not be written when the quit notice went out.
  bool FinalSaveFailed() const;

  // The first active object with that name (depth first, drawing order), or null.
  Platform::GameObject* FindActive(const std::string& name) const;

  // The game's state as one line of JSON (see StateJson.cpp for the fields).
  std::string StateJson() const;

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
  SceneRefs refs_;
};

}  // namespace Quill
