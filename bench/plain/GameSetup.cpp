/*
 * Prepares the game for benchmarks: settings for a player with no saved data, and an app stepped
 * by a headless driver and steered by script lines.
 */
#include "plain/GameSetup.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/GamePaths.h"

namespace Bench {

std::optional<Quill::AppSettings> NewPlayerSettings(const std::string& dataDir) {
  std::filesystem::remove_all(dataDir);
  std::string error;
  auto paths = Quill::ResolvePaths(QUILL_CONTENT_DIR, dataDir, error);
  if (!paths) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return std::nullopt;
  }
  Quill::AppSettings settings;
  settings.paths = *paths;
  // Set after the resolved paths are copied in, which would otherwise overwrite it.
  settings.paths.dictionaryPath = QUILL_DICTIONARY;
  return settings;
}

HeadlessGame::HeadlessGame(const std::string& name, void (*adjust)(Quill::AppSettings&))
    : dataDir_((std::filesystem::temp_directory_path() / name).string()) {
  auto settings = NewPlayerSettings(dataDir_);
  if (!settings) std::abort();
  settings->muted = true;
  settings->waitForAssets = true;
  // Runs after the defaults above, so it can override them, and before the app is built from the
  // settings.
  if (adjust) adjust(*settings);
  app_ = std::make_unique<Quill::GameApp>(*settings);
  driver_ = std::make_unique<Platform::HeadlessDriver>(app_->scene());
  runner_ = std::make_unique<Quill::ScriptRunner>(*app_, *driver_, out_);
  driver_->Step();
}

HeadlessGame::~HeadlessGame() {
  // Reverse order of building: the runner was given the app and driver, and the driver the app's
  // scene.
  runner_.reset();
  driver_.reset();
  app_.reset();
  std::filesystem::remove_all(dataDir_);
}

bool HeadlessGame::Run(const std::string& line) {
  if (runner_->RunLine(line)) return true;
  std::fprintf(stderr, "script line \"%s\": %s\n", line.c_str(), runner_->Error().c_str());
  return false;
}

}  // namespace Bench
