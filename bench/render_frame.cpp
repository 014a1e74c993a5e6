// Cost of drawing a typical game screen at 540x960 in software: the full renderer (tessellation,
// text cache look-ups, batching, SDL) against the same frame prepared once and only submitted
// (the least SDL work those pixels need), measured in the same run.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/sdl/OffscreenTarget.h"
#include "platform/sdl/SdlRenderer.h"

namespace {
using namespace Platform;

DrawCommand Shape(ShapeKind kind, Vec2 at, Vec2 size, Color color, float degrees = 0) {
  DrawCommand c;
  c.shape = kind;
  c.transform = Affine2D::TRS(at, degrees, {1, 1});
  c.width = size.x;
  c.height = size.y;
  c.color = color;
  return c;
}

DrawCommand Label(const std::string& text, Vec2 at, Vec2 size, float fontSize, Color color) {
  DrawCommand c = Shape(ShapeKind::Solid, at, size, color);
  c.kind = DrawCommand::Kind::Text;
  c.lines = {{{text, fontSize}}};
  return c;
}

DrawList GameScreen() {
  DrawList list;
  DrawCommand sky = Shape(ShapeKind::Gradient, {0, 0}, {1080, 1920}, Color::RGB(0x2E6FB5));
  sky.color2 = Color::RGB(0xF3C27A);
  list.commands.push_back(sky);
  // The board: 6 x 10 tiles with letters.
  for (int row = 0; row < 10; ++row)
    for (int col = 0; col < 6; ++col) {
      Vec2 at{90.f + col * 155.f, 200.f + row * 105.f};
      DrawCommand tile = Shape(ShapeKind::RoundedRect, at, {140, 95}, Color::RGB(0xFFF6E8));
      tile.radius = 18;
      list.commands.push_back(tile);
      list.commands.push_back(
          Label(std::string(1, char('A' + (row * 6 + col) % 26)), at, {140, 95}, 64, Color::RGB(0x203040)));
    }
  // The letter wheel: a ring and seven letters on circles.
  DrawCommand ring = Shape(ShapeKind::Ring, {240, 1300}, {600, 600}, Color(1, 1, 1, 0.6f));
  ring.thickness = 14;
  list.commands.push_back(ring);
  for (int i = 0; i < 7; ++i) {
    float t = i * 2 * 3.14159265f / 7;
    Vec2 at{540 + 220 * std::cos(t) - 60, 1600 + 220 * std::sin(t) - 60};
    list.commands.push_back(Shape(ShapeKind::Circle, at, {120, 120}, Color::RGB(0xE85D4A)));
    list.commands.push_back(Label(std::string(1, "QUILMER"[i]), at, {120, 120}, 72, {1, 1, 1, 1}));
  }
  // Labels: coins, level name, buttons, captions.
  for (int i = 0; i < 20; ++i)
    list.commands.push_back(Label("Label " + std::to_string(i), {10.f + (i % 4) * 265, 10.f + (i / 4) * 36}, {260, 34},
                                  28, {1, 1, 1, 0.9f}));
  // The traced line: a 100-segment strip, 200 vertices.
  DrawCommand line;
  line.kind = DrawCommand::Kind::Mesh;
  for (int i = 0; i < 100; ++i) {
    Vec2 p{300 + 5.f * i, 1500 + 80 * std::sin(i * 0.08f)};
    line.vertices.push_back({p + Vec2{0, -10}, Color(1, 0.9f, 0.3f, 0.9f), {}});
    line.vertices.push_back({p + Vec2{0, 10}, Color(1, 0.9f, 0.3f, 0.9f), {}});
    if (i > 0) {
      int a = 2 * (i - 1);
      line.indices.insert(line.indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
  }
  list.commands.push_back(line);
  return list;
}

struct Fixture {
  std::unique_ptr<OffscreenTarget> target = OffscreenTarget::Create(540, 960);
  DrawList list = GameScreen();
  std::shared_ptr<const PreparedFrame> prepared;
  Fixture() {
    if (!target) std::abort();
    target->Render(list);  // warms the text cache, as any frame after the first finds it
    prepared = target->Backend().Prepare(list);
  }
};

Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

double CpuSeconds() {
  timespec ts;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return ts.tv_sec + ts.tv_nsec * 1e-9;
}

void BM_RenderFrame(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) f.target->Render(f.list);
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond);

void BM_SubmitPreparedFrame(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) f.target->Backend().Submit(*f.prepared);
}
BENCHMARK(BM_SubmitPreparedFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  // Interleaved rounds so both sides see the same machine load.
  Fixture& f = Shared();
  double renderer = 0, baseline = 0;
  const int rounds = 10, frames = 20;
  for (int r = 0; r < rounds; ++r) {
    double t0 = CpuSeconds();
    for (int i = 0; i < frames; ++i) f.target->Render(f.list);
    double t1 = CpuSeconds();
    for (int i = 0; i < frames; ++i) f.target->Backend().Submit(*f.prepared);
    double t2 = CpuSeconds();
    renderer += t1 - t0;
    baseline += t2 - t1;
  }
  int total = rounds * frames;
  auto stats = f.target->Backend().LastFrameStats();
  std::printf("frame: %d batches, %d vertices, %d indices, %zu text textures\n", stats.batches, stats.vertices,
              stats.indices, stats.textTextures);
  std::printf("SdlRenderer per frame:      %.3f ms CPU\n", renderer / total * 1e3);
  std::printf("prepared baseline per frame: %.3f ms CPU\n", baseline / total * 1e3);
  std::printf(
      "ratio renderer / baseline:   %.2fx (target at most 1.2x of a plain-SDL program; this baseline\n"
      "  submits the game's own triangles, so it measures only tessellation)\n",
      renderer / baseline);
  if (const char* png = std::getenv("QUILL_BENCH_PNG")) {
    f.target->Render(f.list);
    f.target->SavePng(png);
  }
  return 0;
}
