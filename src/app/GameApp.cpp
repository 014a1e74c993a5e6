#include "app/GameApp.h"

#include <chrono>
#include <cstdio>
#include <set>
#include <thread>

#include "app/AnalyticsSetup.h"
#include "app/Backend.h"
#include "app/ComfortSettings.h"
#include "app/ProceduralArt.h"
#include "app/SoundBankLoader.h"
#include "game/GameController.h"
#include "platform/AnalyticsSdk.h"
#include "platform/AppStorage.h"
#include "platform/AudioDevice.h"
#include "platform/DrawList.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/TextMetrics.h"
#include "platform/UIDraw.h"
#include "platform/net/MainThreadQueue.h"
#include "shell/SaveManager.h"
#include "shell/ScreenManager.h"
#include "shell/SoundManager.h"

namespace Quill {

namespace {

// Writes the integer preferences and the analytics events held in memory whenever the save
// file is written: on pause, focus loss and quit. Also notes that the quit notice went out.
class LifecycleWatcher : public Platform::Component {
 public:
  bool quitDelivered = false;
  bool quitFlushFailed = false;

 protected:
  void OnPause(bool paused) override {
    if (paused) FlushAll();
  }
  void OnFocus(bool focused) override {
    if (!focused) FlushAll();
  }
  void OnQuit() override {
    quitFlushFailed = !FlushAll();
    quitDelivered = true;
  }

 private:
  // False when the preferences could not be written.
  static bool FlushAll() {
    bool written = Platform::KeyValueStore::Instance().Flush();
    if (auto* analytics = Platform::InstalledAnalyticsSdk()) analytics->Flush();
    return written;
  }
};

// The home screen asks for its music before the sound bank has arrived; start it once the clips
// are there, as the screen would have.
void StartMenuMusicIfDue(Fernwick::SoundManager* sounds) {
  auto* screens = Fernwick::ScreenManager::Exists() ? Fernwick::ScreenManager::Instance() : nullptr;
  if (!sounds || !screens) return;
  const std::string& id = screens->CurrentScreenId();
  bool menu = id == "main" || id == "pack" || id == "level";
  if (menu && !sounds->IsLooping(Fernwick::SoundManager::kBackgroundMusic))
    sounds->Play(Fernwick::SoundManager::kBackgroundMusic, true, 0.5f);
}

}  // namespace

struct GameApp::Parts {
  std::unique_ptr<Platform::TextMetrics> metrics = Backend::OpenFonts();
  std::unique_ptr<Platform::Scene> scene;
  // The category backgrounds and the sound bank are made on worker threads started once the
  // first frame is up: started earlier, they compete with the start-up for the processor.
  std::vector<std::string> backgroundStyles;
  std::unique_ptr<Art::BackgroundArtLoader> art;
  std::unique_ptr<SoundBankLoader> sounds;
  int frames = 0;
  void StartBackgroundWork() {
    if (!art) art = std::make_unique<Art::BackgroundArtLoader>(std::move(backgroundStyles));
    sounds->Start();
  }
  Fernwick::SoundManager* soundManager = nullptr;
  LifecycleWatcher* watcher = nullptr;
  Platform::Scene::HookId hook = 0;
  Platform::Scene::HookId netHook = 0;
  bool quitRequested = false;
};

namespace {
double Seconds() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }
}  // namespace

GameApp::GameApp(const AppSettings& settings) : parts_(std::make_unique<Parts>()) {
  const double start = Seconds();
  parts_->sounds = std::make_unique<SoundBankLoader>();
  if (!parts_->metrics->HasFont()) Platform::Log::Error("[Quillmere] No font found: text sizes are estimates");
  Platform::SetTextMetrics(parts_->metrics.get());
  if (settings.seed) Platform::Random::SetSeed(*settings.seed);
  if (!Platform::AppStorage::SetDataDirectory(settings.paths.dataDir))
    Platform::Log::Error("[Quillmere] Cannot use the data folder " + settings.paths.dataDir +
                         "; progress will not be kept");
  else
    Platform::AppStorage::RemoveLeftoverTemporaries();  // a save killed half-way leaves its temporary
  Platform::KeyValueStore::ResetInstance();
  // The look comes before any art is drawn or any part of the scene is built in it.
  Theme::SetMode(ReadComfortSettings().theme);
  Platform::InstallAnalyticsSdk(MakeAnalyticsSdk(settings.analyticsUrl));

  // What the first frame shows is drawn while the scene is built, and registered before the
  // first frame; the category backgrounds follow a few frames later.
  const double artStart = Seconds();
  // One thread each: the home background need not wait behind the icons, the longer job.
  std::vector<Art::Picture> firstPictures;
  Art::Picture homeBackground;
  std::thread iconArt([&firstPictures] { firstPictures = Art::DrawIcons(); });
  std::thread homeArt([&homeBackground] { homeBackground = Art::DrawHomeBackground(); });
  const double sceneStart = Seconds();

  parts_->scene = std::make_unique<Platform::Scene>();
  Platform::Scene& scene = *parts_->scene;
  scene.MakeCurrent();
  scene.Service<Platform::EventSystem>();

  SceneSettings sceneSettings;
  sceneSettings.paths = settings.paths;
  sceneSettings.muted = settings.muted;
  sceneSettings.adsStocked = settings.adsStocked;
  if (settings.liveServer) sceneSettings.online = ResolveOnlineSettings(*settings.liveServer);
  refs_ = BuildGameScene(scene, sceneSettings);
  const double sceneEnd = Seconds();
  // Laying out the first screen's text means loading every glyph at every size it shows, which
  // would fall on the first frame; done here it overlaps the drawing of the art (and, in a
  // window, its opening), and the first frame finds the layouts and measurements made.
  double textAheadStart = 0;
  {
    Platform::DrawList firstFrame;
    Platform::BuildDrawList(scene, firstFrame);
    textAheadStart = Seconds();
    if (settings.firstFrameTarget) {
      Platform::Vec2 target;
      try {
        target = settings.firstFrameTarget->get();
      } catch (const std::future_error&) {
        // no window is coming: nothing to draw ahead for
      }
      if (target.x > 0 && target.y > 0) parts_->metrics->PrerenderText(firstFrame, target);
    }
  }
  const double layoutEnd = Seconds();
  iconArt.join();
  homeArt.join();
  firstPictures.push_back(std::move(homeBackground));
  Art::Register(std::move(firstPictures));
  const double artEnd = Seconds();

  std::vector<std::string> styles;
  std::vector<Tessary::LevelFileSource> levelFiles;
  if (refs_.gameController)
    for (const auto& pack : refs_.gameController->PackInfos())
      for (const auto& category : pack.categoryInfos) {
        styles.push_back(category.background);
        levelFiles.insert(levelFiles.end(), category.levelFiles.begin(), category.levelFiles.end());
      }
  parts_->backgroundStyles = std::move(styles);
  parts_->sounds->SetLevelFiles(std::move(levelFiles));

  parts_->watcher = refs_.managers->AddComponent<LifecycleWatcher>();
  if (refs_.screenManager) refs_.screenManager->endApplication = [this] { RequestQuit(); };
  if (refs_.saveManager) refs_.saveManager->endApplication = [this] { RequestQuit(); };

  parts_->soundManager = refs_.soundManager;
  if (settings.waitForAssets) {
    FinishSounds();
    FinishArt();
    if (refs_.gameController) refs_.gameController->FinishLoadingWords();
  }
  char line[256];
  std::snprintf(line, sizeof line,
                "[Quillmere] Start-up: %.0f ms (fonts %.0f, scene and catalogue %.0f, first text layout %.0f, "
                "waiting for the window and drawing its text %.0f, then waiting for the art %.0f)",
                (Seconds() - start) * 1e3, (artStart - start) * 1e3, (sceneEnd - sceneStart) * 1e3,
                (textAheadStart - sceneEnd) * 1e3, (layoutEnd - textAheadStart) * 1e3, (artEnd - layoutEnd) * 1e3);
  Platform::Log::Info(line);
  Parts* parts = parts_.get();
  // Answers from the network arrive as work for the main loop, before this frame's updates.
  parts_->netHook = scene.AddHook(Platform::FramePhase::Input, [](float) { Platform::Net::MainQueue().Drain(); });
  parts_->hook = scene.AddHook(Platform::FramePhase::Late, [parts](float dt) {
    // The first frame's hook runs before that frame is drawn; the second's, after it was shown.
    // A game already quitting has no use for them, and its exit would wait for the workers.
    if (++parts->frames == 2 && !parts->quitRequested) parts->StartBackgroundWork();
    if (parts->art) parts->art->Poll();
    if (!parts->sounds->Done() && parts->sounds->Poll(parts->soundManager)) StartMenuMusicIfDue(parts->soundManager);
    Platform::AudioOutput().Update(dt);
  });
}

GameApp::~GameApp() {
  parts_->scene->RemoveHook(parts_->hook);
  parts_->scene->RemoveHook(parts_->netHook);
  Platform::Net::MainQueue().Clear();
  parts_->scene.reset();
  // After the scene, so whatever its last moments recorded is written too.
  Platform::InstallAnalyticsSdk(nullptr);
  parts_->art.reset();
  parts_->sounds.reset();
  Platform::SetTextMetrics(nullptr);
}

Platform::Scene& GameApp::scene() const { return *parts_->scene; }

void GameApp::FinishArt() {
  parts_->StartBackgroundWork();
  parts_->art->Finish();
}

void GameApp::FinishSounds() {
  parts_->StartBackgroundWork();
  parts_->sounds->Finish(parts_->soundManager);
}

void GameApp::RequestQuit() {
  parts_->quitRequested = true;
  Platform::InputEvent quit;
  quit.type = Platform::InputEvent::Type::Quit;
  scene().Service<Platform::EventSystem>().QueueInput(quit);
}

bool GameApp::QuitRequested() const { return parts_->quitRequested; }

bool GameApp::QuitDelivered() const { return parts_->watcher && parts_->watcher->quitDelivered; }

bool GameApp::FinalSaveFailed() const {
  if (!QuitDelivered()) return false;
  return parts_->watcher->quitFlushFailed || (refs_.saveManager && refs_.saveManager->LastSaveFailed());
}

Platform::GameObject* GameApp::FindActive(const std::string& name) const {
  Platform::GameObject* found = nullptr;
  scene().ForEachObject(
      [&](Platform::GameObject& o) {
        if (!found && o.name() == name && o.activeInHierarchy()) found = &o;
      },
      false);
  return found;
}

}  // namespace Quill
