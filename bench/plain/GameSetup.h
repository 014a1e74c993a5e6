#pragma once
// What the benchmarks that run the game itself share: a new player's settings in a data folder of
// the benchmark's own, and the game on the headless driver with its script runner.
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/GameApp.h"
#include "app/ScriptRunner.h"
#include "platform/headless/HeadlessDriver.h"

namespace Bench {

// A new player's settings: the shipped content and dictionary, `dataDir` emptied first. Nullopt,
// with the reason on standard error, when the content cannot be found.
std::optional<Quill::AppSettings> NewPlayerSettings(const std::string& dataDir);

// The game on the headless driver in the folder `name` under the temporary directory: muted,
// waiting for its art and sounds, one frame stepped. It closes before its folder is removed, so
// its last writes land.
class HeadlessGame {
 public:
  // `adjust` may change the settings first (a seed, say). Aborts when the content is missing.
  explicit HeadlessGame(const std::string& name, void (*adjust)(Quill::AppSettings&) = nullptr);
  ~HeadlessGame();
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  Quill::GameApp& app() { return *app_; }
  Platform::HeadlessDriver& driver() { return *driver_; }
  // Runs one script line; false, with the line and the reason on standard error, when it fails.
  bool Run(const std::string& line);
  const std::string& DataDir() const { return dataDir_; }

 private:
  std::string dataDir_;
  std::ostringstream out_;
  std::unique_ptr<Quill::GameApp> app_;
  std::unique_ptr<Platform::HeadlessDriver> driver_;
  std::unique_ptr<Quill::ScriptRunner> runner_;
};

}  // namespace Bench
