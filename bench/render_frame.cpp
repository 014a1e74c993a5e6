// Software render of every screen at 540x960: the game's real scene brought to home, the pack
// list, the level list, the game, the level-complete popup with its celebration running, and the
// store popup; each frame's draw list drawn by the game's renderer, against a plain SDL program
// painting the same draw list the ordinary way (bench/plain/PlainPainter), alternating frame by
// frame in this process. QUILL_BENCH_PNG=DIR writes DIR/<screen>-game.png and
// DIR/<screen>-plain.png, to check by eye that both show the same screen.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TimesReporter.h"
#include "app/Backend.h"
#include "app/GameApp.h"
#include "app/Theme.h"
#include "plain/GameSetup.h"
#include "plain/PlainPainter.h"
#include "platform/Clock.h"
#include "platform/Json.h"
#include "platform/UIDraw.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/sdl/OffscreenTarget.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;
constexpr int kFramesPerScreen = 30;  // half a second of the screen, stepped at 60 frames a second
constexpr int kRounds = 3;
constexpr double kTarget = 1.2;

double CpuSeconds() {
  timespec ts;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

struct Screen {
  std::string name;
  std::vector<Platform::DrawList> frames;
};

// The game headless, walked through its screens by its own script commands.
class Walk {
 public:
  // The same level order and ad cards every run.
  Walk() : game_("quill-bench-render-frame", [](Quill::AppSettings& s) { s.seed = 7; }) {}

  void Do(const std::string& line) {
    if (!game_.Run(line)) std::exit(1);
  }
  std::vector<std::string> Words() {
    std::vector<std::string> words;
    if (auto state = Platform::JsonValue::Parse(game_.app().StateJson()))
      for (const auto& w : (*state)["level"]["words"].AsArray()) words.push_back(w.AsString());
    return words;
  }
  // The next frames of the screen as it stands, one draw list per frame.
  Screen Record(const std::string& name) {
    game_.app().FinishArt();
    Screen screen{name, {}};
    for (int i = 0; i < kFramesPerScreen; ++i) {
      Platform::DrawList& list = screen.frames.emplace_back();
      Platform::BuildDrawList(game_.app().scene(), list);
      list.clearColor = Quill::Theme::kClear;
      game_.driver().Step();
    }
    return screen;
  }

 private:
  Bench::HeadlessGame game_;
};

std::vector<Screen> RecordScreens() {
  Platform::Clock::SetFakeTimeZoneId("Etc/UTC");  // no advertising question over the screens
  Walk walk;
  std::vector<Screen> screens;
  walk.Do("wait 0.5");
  screens.push_back(walk.Record("home"));
  walk.Do("tap PlayButton");
  walk.Do("wait 1");
  walk.Do("tap TutorialCloseButton");
  walk.Do("wait 0.5");
  screens.push_back(walk.Record("game"));
  for (const auto& word : walk.Words()) walk.Do("word " + word);
  walk.Do("wait 3");  // the popup's card is filled and the celebration is on
  screens.push_back(walk.Record("level-complete"));
  walk.Do("wait 2");  // the popup settled, its buttons ready
  walk.Do("tap NextLevelButton");
  walk.Do("wait 1");
  walk.Do("tap BackButton");
  walk.Do("wait 1");
  screens.push_back(walk.Record("pack-list"));
  walk.Do("tap Category_0_0");
  walk.Do("wait 1");
  screens.push_back(walk.Record("level-list"));
  walk.Do("tap StoreButton");
  walk.Do("wait 1");
  screens.push_back(walk.Record("store-popup"));
  walk.Do("quit");
  return screens;
}

// The plain program's target: a software renderer on a surface, as the game's offscreen one.
struct PlainTarget {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  std::unique_ptr<Bench::PlainPainter> painter = renderer ? std::make_unique<Bench::PlainPainter>(renderer) : nullptr;
  ~PlainTarget() {
    painter.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
};

// Both pictures of a frame, and the two side by side (the game's on the left).
void SavePictures(const std::filesystem::path& stem, const Platform::DrawList& list, Platform::OffscreenTarget& game,
                  PlainTarget& plain) {
  std::string gamePng = stem.string() + "-game.png", plainPng = stem.string() + "-plain.png";
  game.Render(list);
  game.SavePng(gamePng);
  plain.painter->Paint(list);
  IMG_SavePNG(plain.surface, plainPng.c_str());
  SDL_Surface* both = SDL_CreateRGBSurfaceWithFormat(0, 2 * kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* left = IMG_Load(gamePng.c_str());
  if (both && left) {
    SDL_Rect right{kWidth, 0, kWidth, kHeight};
    SDL_BlitSurface(left, nullptr, both, nullptr);
    SDL_BlitSurface(plain.surface, nullptr, both, &right);
    IMG_SavePNG(both, (stem.string() + "-both.png").c_str());
  }
  SDL_FreeSurface(left);
  SDL_FreeSurface(both);
}

}  // namespace

int main() {
  std::vector<Screen> screens = RecordScreens();

  auto game = Platform::OffscreenTarget::Create(kWidth, kHeight);
  PlainTarget plain;
  if (!game || !plain.painter) {
    std::fprintf(stderr, "render_frame: no software target: %s\n", SDL_GetError());
    return 1;
  }
  const char* pngDir = std::getenv("QUILL_BENCH_PNG");
  std::printf("software render at %dx%d, CPU per frame over %d frames x %d rounds, alternating frame by frame\n",
              kWidth, kHeight, kFramesPerScreen, kRounds);
  std::printf("%-16s %9s %10s %9s %8s\n", "screen", "commands", "game ms", "plain ms", "ratio");
  std::vector<double> ratios;
  for (const Screen& screen : screens) {
    // A first pass fills both sides' texture caches, as any frame after the first finds them.
    for (const auto& list : screen.frames) {
      game->Render(list);
      plain.painter->Paint(list);
    }
    if (pngDir) SavePictures(std::filesystem::path(pngDir) / screen.name, screen.frames.front(), *game, plain);
    double gameSeconds = 0, plainSeconds = 0;
    for (int round = 0; round < kRounds; ++round)
      for (const auto& list : screen.frames) {
        double t0 = CpuSeconds();
        game->Render(list);
        double t1 = CpuSeconds();
        plain.painter->Paint(list);
        double t2 = CpuSeconds();
        gameSeconds += t1 - t0;
        plainSeconds += t2 - t1;
      }
    int frames = kRounds * kFramesPerScreen;
    double ratio = gameSeconds / plainSeconds;
    ratios.push_back(ratio);
    std::printf("%-16s %9zu %10.3f %9.3f %7.2fx (target at most %.1fx)\n", screen.name.c_str(),
                screen.frames.front().commands.size(), gameSeconds / frames * 1e3, plainSeconds / frames * 1e3, ratio,
                kTarget);
  }
  std::printf("median ratio over the screens: %.2fx (target at most %.1fx on every screen)\n", Median(ratios), kTarget);
  return 0;
}
