// Peak memory (resident set, getrusage ru_maxrss) of a headless session that plays three levels
// from a new player's start, every word traced on the wheel. Target: at most 100 MB headless. The peak of
// the process before the game starts is printed beside it for reference.
#include <sys/resource.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>

#include "app/Backend.h"
#include "app/GameApp.h"
#include "app/GamePaths.h"
#include "app/ScriptRunner.h"
#include "platform/Json.h"
#include "platform/headless/HeadlessDriver.h"

namespace {

long PeakKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

}  // namespace

int main() {
  long before = PeakKb();
  auto dataDir = (std::filesystem::temp_directory_path() / "quill-bench-memory").string();
  std::filesystem::remove_all(dataDir);
  std::string error;
  auto paths = Quill::ResolvePaths(QUILL_CONTENT_DIR, dataDir, error);
  if (!paths) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  int played = 0;
  {
    Quill::AppSettings settings;
    settings.paths = *paths;
    settings.paths.dictionaryPath = QUILL_DICTIONARY;
    settings.waitForAssets = true;
    Quill::GameApp app(settings);
    Platform::HeadlessDriver driver(app.scene());
    driver.SetTargetFactory(Quill::Backend::ScreenshotTargets());
    std::ostringstream out;
    Quill::ScriptRunner runner(app, driver, out);
    driver.Step();
    runner.RunLine("tap PlayButton");
    runner.RunLine("wait 1.5");
    for (int level = 0; level < 3; ++level) {
      auto state = Platform::JsonValue::Parse(app.StateJson());
      if (!state) break;
      for (const auto& w : (*state)["level"]["words"].AsArray()) runner.RunLine("word " + w.AsString());
      runner.RunLine("wait 6");
      auto after = Platform::JsonValue::Parse(app.StateJson());
      if (after && (*after)["level"]["completed"].AsBool()) ++played;
      runner.RunLine("tap NextLevelButton");
      runner.RunLine("wait 1.5");
    }
    app.FinishArt();
    driver.Screenshot((std::filesystem::path(dataDir) / "last.png").string());
    runner.RunLine("quit");
  }
  long peak = PeakKb();
  std::printf("levels completed: %d of 3\n", played);
  std::printf("peak resident memory before the game: %.1f MB\n", before / 1024.0);
  std::printf("peak resident memory of the session:  %.1f MB (target: at most 100 MB headless)\n", peak / 1024.0);
  std::filesystem::remove_all(dataDir);
  return played == 3 ? 0 : 1;
}
