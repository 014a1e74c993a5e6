#pragma once
// The shipped game, headless and in-process, with its data in a fresh temporary folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "app/Backend.h"
#include "app/GameApp.h"
#include "app/GamePaths.h"
#include "app/ScriptRunner.h"
#include "platform/Clock.h"
#include "platform/FadeGroup.h"
#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/headless/HeadlessDriver.h"

namespace QuillTest {

inline std::string FreshDataDir(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() / ("quill-e2e-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

// A player who has finished the first `completed` levels of the shipped catalogue.
inline std::string VeteranDataDir(const std::string& name, int completed) {
  std::string dir = FreshDataDir(name);
  std::string levels;
  for (int i = 1; i <= completed; ++i)
    levels += std::string(i > 1 ? "," : "") + R"({"id":"Quillmere_)" + std::to_string(i) +
              R"(","data":{"found_words":[],"hint_indices":[],"character_grid":[],"completed":true,"extra_words":0}})";
  std::ofstream(std::filesystem::path(dir) / "save.json")
      << R"({"progress":{"levels":[)" << levels
      << R"(],"coins":500,"storedHints":0,"storedPicks":0,"storedMultiHints":0,"storedMultiPicks":0,)"
      << R"("game_points":0,"last_completed_level_number":)" << completed << "}}";
  return dir;
}

// The visible label with exactly this text, or null.
inline const Platform::Text* VisibleLabel(Platform::Scene& scene, const std::string& text) {
  for (auto* label : scene.FindComponents<Platform::Text>(false))
    if (label->text() == text && label->gameObject()->activeInHierarchy() &&
        Platform::FadeGroup::EffectiveAlpha(label->gameObject()) > 0.9f)
      return label;
  return nullptr;
}

// For runs about something else: no advertisement ever covers the screen (a level above 10
// may open an interstitial when it starts).
inline void NoAds(Quill::AppSettings& settings) { settings.adsStocked = false; }

// One run of the game: open it, play through the runner, close it (the quit notice saves).
struct GameRun {
  std::unique_ptr<Quill::GameApp> app;
  std::unique_ptr<Platform::HeadlessDriver> driver;
  std::ostringstream out;
  std::unique_ptr<Quill::ScriptRunner> runner;

  // `adjust` changes the settings before the game opens (--ads none, a time zone, ...).
  explicit GameRun(const std::string& dataDir, const std::function<void(Quill::AppSettings&)>& adjust = {}) {
    // The ad consent question depends on the time zone: every run is in UTC unless it asks.
    Platform::Clock::SetFakeTimeZoneId("Etc/UTC");
    std::string error;
    auto paths = Quill::ResolvePaths(QUILL_CONTENT_DIR, dataDir, error);
    EXPECT_TRUE(paths) << error;
    Quill::AppSettings settings;
    settings.paths = *paths;
    settings.paths.dictionaryPath = QUILL_DICTIONARY;
    settings.muted = true;
    settings.waitForAssets = true;
    settings.seed = 7;
    if (adjust) adjust(settings);
    app = std::make_unique<Quill::GameApp>(settings);
    driver = std::make_unique<Platform::HeadlessDriver>(app->scene());
    driver->SetTargetFactory(Quill::Backend::ScreenshotTargets());
    runner = std::make_unique<Quill::ScriptRunner>(*app, *driver, out);
    driver->Step();
  }

  void Do(const std::string& line) { ASSERT_TRUE(runner->RunLine(line)) << line << ": " << runner->Error(); }
  Platform::JsonValue State() const {
    auto parsed = Platform::JsonValue::Parse(app->StateJson());
    EXPECT_TRUE(parsed);
    return parsed ? *parsed : Platform::JsonValue();
  }
  void Quit() { Do("quit"); }
};

}  // namespace QuillTest
