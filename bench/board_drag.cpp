// One frame of a drag across a seven-letter wheel: pointer handling, selection and the line
// rebuilt as a smoothed spline mesh, against the same frame with the line off.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>

#include "board/LetterUI.h"
#include "board/LetterWheel.h"
#include "board/UILine.h"
#include "game/ActiveLevel.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Text.h"

namespace {

using Platform::Vec2;

// Builds a letter wheel in a scene without a window and plays an endless drag over it, one pointer
// step per benchmark iteration. The constructor lays out the wheel, records a path through the
// letters' positions and presses the pointer down, so Frame always continues a drag already begun.
// Both benchmarks create the same objects and differ only in whether the wheel is given the line.
// RatioReporter picks the two times out of the library's results and prints their ratio once all
// runs have ended.
struct DragScene {
  Platform::Scene scene;
  Tessary::LetterWheel* wheel = nullptr;
  Tessary::UILine* line = nullptr;
  Tessary::ActiveLevel level;
  std::vector<Vec2> path;  // screen points visiting every letter in turn and back
  size_t step = 0;

  explicit DragScene(bool lineOn) {
    Platform::Log::SetEcho(false);
    scene.MakeCurrent();
    auto* obj = scene.CreateObject("letter_wheel");
    obj->rect().SetFixed({0.5f, 0.3f}, {600, 600});
    wheel = obj->AddComponent<Tessary::LetterWheel>();
    auto* lineObject = scene.CreateObject("line", obj);
    lineObject->rect().SetStretch();
    line = lineObject->AddComponent<Tessary::UILine>();
    line->thickness = 18;
    line->lineRoundness = 8;
    line->cubicSpline = true;
    line->cubicSplinePoints = 40;
    wheel->uiLine = lineOn ? line : nullptr;
    Platform::Scene* s = &scene;
    // The lambda holds the address of this object's scene member, so a DragScene must not be
    // copied or moved while its wheel may still create letters.
    wheel->letterUITemplate = {"letter", [s](Platform::GameObject* parent) {
                                 auto* o = s->CreateObject("letter", parent);
                                 o->rect().SetSize({120, 120});
                                 auto* l = o->AddComponent<Tessary::LetterUI>();
                                 l->letterText = s->CreateObject("LetterText", o)->AddComponent<Platform::Text>();
                                 return o;
                               }};
    Tessary::ScaleInfo info;
    info.letterCount = 7;
    info.rectSize = 600;
    wheel->scaleInfos = {info};
    scene.Tick(1 / 60.f);
    wheel->Initialize();
    level.levelData = std::make_shared<Tessary::LevelData>(R"({"id":"b","type":1,"letters":"ABCDEFG","words":[]})");
    wheel->Setup(level);

    std::vector<Vec2> letters;
    for (auto* l : wheel->letterUIs) letters.push_back(l->RectT().Position());
    // Each leg has ten points and stops one step short of its end, which the next leg supplies, so
    // no point is doubled. Seven letters give 6 legs out and 6 back, 120 points, the last a tenth
    // of a leg from the first letter.
    for (size_t i = 0; i + 1 < letters.size(); i++)
      for (int k = 0; k < 10; k++) path.push_back(letters[i] + (letters[i + 1] - letters[i]) * (k / 10.0f));
    for (size_t i = letters.size() - 1; i > 0; i--)
      for (int k = 0; k < 10; k++) path.push_back(letters[i] + (letters[i - 1] - letters[i]) * (k / 10.0f));
    wheel->PointerDownAt(path[0]);
  }

  // When the step wraps to 0 the pointer is lifted and pressed again, so each lap starts a new
  // selection instead of extending one for ever. The mesh is read only when the wheel has the
  // line, which keeps that work out of the line-off figure.
  void Frame() {
    step = (step + 1) % path.size();
    if (step == 0) {
      wheel->PointerUpAt(path.back());
      wheel->PointerDownAt(path[0]);
    }
    wheel->DragAt(path[step]);
    if (wheel->uiLine) benchmark::DoNotOptimize(line->Mesh().indices.size());
  }
};

void BM_DragFrameSplineLine(benchmark::State& state) {
  DragScene d(true);
  for (auto _ : state) d.Frame();
}
BENCHMARK(BM_DragFrameSplineLine)->Unit(benchmark::kMicrosecond);

void BM_DragFrameLineOff(benchmark::State& state) {
  DragScene d(false);
  for (auto _ : state) d.Frame();
}
BENCHMARK(BM_DragFrameLineOff)->Unit(benchmark::kMicrosecond);

// Prints the per-frame times and their ratio, both measured in this run.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Results can arrive over several calls, so the times are kept in members until Finalize. The
  // adjusted time is in each benchmark's own unit; both are registered in microseconds, which the
  // printed "us" relies on.
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (auto& r : runs) {
      double perIteration = r.GetAdjustedCPUTime();
      if (r.benchmark_name().find("SplineLine") != std::string::npos) on_ = perIteration;
      if (r.benchmark_name().find("LineOff") != std::string::npos) off_ = perIteration;
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    // A time still at 0 means that benchmark did not run, for instance because a filter left it
    // out, and then no ratio is printed.
    if (on_ > 0 && off_ > 0)
      std::printf("drag frame with spline line: %.2f us, line off: %.2f us, ratio %.2fx\n", on_, off_, on_ / off_);
  }

 private:
  double on_ = 0, off_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
