// Start-up to the first presented frame, as whole processes: the game binary started as a new
// player (a fresh data folder, off the network) with --quit-after-first-frame, against a bare
// program (bench_bare_window: SDL, the window, the renderer, the font, one presented frame),
// each timed from its start to its exit. The two alternate, so a slow patch of a shared host
// slows a pair rather than one side; the ratio is the median of the pairs'. Windows open on a
// virtual X display of the benchmark's own (SDL's offscreen driver without Xvfb).
//   bench_app_startup [PAIRS]   (15 by default)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "TimesReporter.h"
#include "plain/Processes.h"
#include "platform/sdl/FontLocator.h"

int main(int argc, char** argv) {
  int pairs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  auto font = Platform::LocateFont("");
  if (!font) {
    std::fprintf(stderr, "bench_app_startup: no font installed\n");
    return 1;
  }
  Bench::VirtualDisplay display;
  auto env = display.ChildEnvironment();
  auto dataDir = std::filesystem::temp_directory_path() / "quill-bench-startup";
  const std::vector<std::string> bare = {QUILL_BINARY_DIR "/bench_bare_window", font->regular};
  const std::vector<std::string> game = {QUILL_BINARY_DIR "/quillmere", "--data-dir", dataDir.string(), "--offline",
                                         "--quit-after-first-frame"};
  std::vector<double> bareSeconds, gameSeconds, ratios, bareMb, gameMb;
  for (int i = 0; i < pairs; ++i) {
    std::filesystem::remove_all(dataDir);
    Bench::ChildRun b = Bench::RunChild(bare, env);
    Bench::ChildRun g = Bench::RunChild(game, env);
    if (!b.ok || !g.ok) return 1;
    bareSeconds.push_back(b.seconds);
    gameSeconds.push_back(g.seconds);
    ratios.push_back(g.seconds / b.seconds);
    bareMb.push_back(b.peakMb);
    gameMb.push_back(g.peakMb);
  }
  std::filesystem::remove_all(dataDir);
  std::printf("windows on %s\n", display.Ok() ? "a virtual X display (Xvfb)" : "SDL's offscreen driver");
  std::printf("bare program, start to exit after one frame: %.1f ms (median of %d; peak %.1f MB)\n",
              Median(bareSeconds) * 1e3, pairs, Median(bareMb));
  std::printf("game, start to exit after its first frame:   %.1f ms (median of %d; peak %.1f MB)\n",
              Median(gameSeconds) * 1e3, pairs, Median(gameMb));
  std::printf("ratio game / bare:                           %.2fx (median of %d pairs; target at most 1.5x)\n",
              Median(ratios), pairs);
  return 0;
}
