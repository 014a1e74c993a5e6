// CPU time of one scene frame (Tick only, no rendering) with 2,000 images of which 500 are
// animating and 100 run routines, against the same scene with nothing animating.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <memory>
#include <string>

#include "board/UIAnimation.h"
#include "platform/Image.h"
#include "platform/Scene.h"
#include "platform/TweenService.h"

namespace {

using namespace Platform;

constexpr int kObjects = 2000, kAnimated = 500, kRoutines = 100, kPerPanel = 100;

class Ticker : public Component {
 public:
  int steps = 0;
  void Begin() { StartRoutine(Loop()); }

 private:
  Routine Loop() {
    for (;;) {
      ++steps;
      co_await NextFrame();
      co_await Wait(0.05f);
    }
  }
};

enum class Animation { None, Tweens, UIAnimations };

struct FrameScene {
  std::unique_ptr<Scene> scene = std::make_unique<Scene>();
  std::vector<GameObject*> images;

  explicit FrameScene(Animation animation) {
    GameObject* panel = nullptr;
    for (int i = 0; i < kObjects; ++i) {
      if (i % kPerPanel == 0) panel = scene->CreateObject("panel" + std::to_string(i / kPerPanel));
      GameObject* o = scene->CreateObject("image" + std::to_string(i), panel);
      o->rect().SetFixed({0.5f, 0.5f}, {40, 40}, {float(i % 10) * 45, float(i / 10 % 10) * 45});
      o->AddComponent<Image>()->SetShape(ShapeKind::RoundedRect, 6);
      images.push_back(o);
    }
    for (int i = 0; i < kRoutines; ++i) images[i * 7]->AddComponent<Ticker>();
    auto& tweens = scene->Service<TweenService>();
    for (int i = 0; i < kAnimated; ++i) {
      GameObject* o = images[i * 4 + 1];
      if (animation == Animation::Tweens) {
        switch (i % 4) {
          case 0:
            tweens.MoveLocal(o, {300, 300}, 1.3f).SetEase(Ease::EaseInOutSine).SetLoopPingPong(-1);
            break;
          case 1:
            tweens.Scale(o, {1.5f, 1.5f, 1}, 0.7f).SetEase(Ease::EaseOutBack).SetLoopPingPong(-1);
            break;
          case 2:
            tweens.Alpha(o->GetComponent<Image>(), 0.2f, 0.9f).SetLoopPingPong(-1);
            break;
          case 3:
            tweens.Value(o, 0.f, 360.f, 2.f, [o](float v) { o->rect().SetLocalRotationZ(v); }).SetLoopPingPong(-1);
            break;
        }
      } else if (animation == Animation::UIAnimations) {
        Tessary::UIAnimation* a = i % 2 ? Tessary::UIAnimation::PositionY(&o->rect(), 0, 200, 1.1f)
                                        : Tessary::UIAnimation::ScaleX(&o->rect(), 1, 1.4f, 0.6f);
        a->style = Tessary::UIAnimation::Style::EaseOut;
        a->loopType = Tessary::UIAnimation::LoopType::Reverse;
        a->Play();
      }
    }
    scene->Tick(1.0f / 60);  // creations and starts settle
    if (animation != Animation::None)
      for (int i = 0; i < kRoutines; ++i) images[i * 7]->GetComponent<Ticker>()->Begin();
    for (int i = 0; i < 10; ++i) scene->Tick(1.0f / 60);
  }
};

double CpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// CPU milliseconds per frame over `frames` frames.
double FrameCost(Animation animation, int frames = 3000) {
  FrameScene s(animation);
  double start = CpuSeconds();
  for (int i = 0; i < frames; ++i) s.scene->Tick(1.0f / 60);
  return (CpuSeconds() - start) * 1000.0 / frames;
}

void BM_Frame(benchmark::State& state) {
  FrameScene s(static_cast<Animation>(state.range(0)));
  for (auto _ : state) s.scene->Tick(1.0f / 60);
}
BENCHMARK(BM_Frame)->Arg(0)->Name("BM_Frame/idle")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame)->Arg(1)->Name("BM_Frame/tweens")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame)->Arg(2)->Name("BM_Frame/ui_animations")->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  {
    FrameScene check(Animation::Tweens);
    std::printf("animated scene: %d tweens, %d routines running\n", check.scene->Service<TweenService>().ActiveCount(),
                check.scene->RunningRoutineCount());
  }
  const double idle = FrameCost(Animation::None);
  const double tweens = FrameCost(Animation::Tweens);
  const double anims = FrameCost(Animation::UIAnimations);
  std::printf("frame of %d images, nothing animating: %.3f ms CPU\n", kObjects, idle);
  std::printf("with %d tweens + %d routines: %.3f ms CPU (%.2fx idle; target < 0.5 ms)\n", kAnimated, kRoutines, tweens,
              tweens / idle);
  std::printf("with %d UI animations + %d routines: %.3f ms CPU (%.2fx idle; target < 0.5 ms)\n", kAnimated, kRoutines,
              anims, anims / idle);
  benchmark::Shutdown();
}
