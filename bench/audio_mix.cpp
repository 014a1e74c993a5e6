// How much faster than real time the mixer runs with many voices, against one voice in the same
// run, and how long the sound bank takes to synthesise at start-up.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include "app/SoundBank.h"
#include "platform/AudioMixer.h"

namespace {

// Feeds looping noise clips to a Platform::AudioMixer and times it filling blocks of 1024 frames,
// two floats to a frame. Each mixing measurement creates its own mixer and clips before its timing
// starts, so set-up is not counted and no voices carry over. The registered benchmarks run first;
// main then calls MixCost itself, so the closing line is printed whatever benchmark filter is
// given.
constexpr int kBlock = 1024;

// Two seconds of noise from a fixed seed, so every run mixes identical samples. The top 24 bits of
// x fit a float exactly, and the scaling puts them in [-0.5, 0.5).
Platform::AudioClipPtr NoiseClip(int channels, int rate) {
  std::vector<float> s(std::size_t(rate) * std::size_t(channels) * 2);
  unsigned x = 1;
  for (float& v : s) {
    x = x * 1664525u + 1013904223u;
    v = float(x >> 8) / float(1 << 24) - 0.5f;
  }
  return Platform::MakeAudioClip("noise", std::move(s), channels, rate);
}

// Seconds of CPU per second of audio when mixing `voices` looping voices.
double MixCost(int voices) {
  Platform::AudioMixer mixer(64, 48000);
  auto mono = NoiseClip(1, 48000), stereo = NoiseClip(2, 24000);
  // Pitches run from 0.8 to 1.2 and pans from -1 to 1. Looping is needed because the 2000 blocks
  // cover about 42.7 s of audio, far longer than a clip.
  for (int i = 0; i < voices; ++i)
    mixer.Play(i % 2 ? stereo : mono,
               {.pitch = 0.8f + 0.05f * float(i % 9), .pan = float(i % 5) / 2 - 1, .loop = true});
  std::vector<float> out(kBlock * 2);
  const int blocks = 2000;
  auto start = std::chrono::steady_clock::now();
  for (int b = 0; b < blocks; ++b) {
    mixer.Mix(out.data(), kBlock);
    benchmark::DoNotOptimize(out.data());
  }
  double cpu = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return cpu / (double(blocks) * kBlock / 48000.0);
}

void BM_MixVoices(benchmark::State& state) {
  Platform::AudioMixer mixer(64, 48000);
  auto clip = NoiseClip(1, 48000);
  for (int i = 0; i < state.range(0); ++i) mixer.Play(clip, {.pitch = 0.9f + 0.01f * float(i), .loop = true});
  std::vector<float> out(kBlock * 2);
  for (auto _ : state) {
    mixer.Mix(out.data(), kBlock);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * kBlock);
}
BENCHMARK(BM_MixVoices)->Arg(1)->Arg(8)->Arg(32);

void BM_SoundBankBuild(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Quill::SoundBank::Build(10));
}
BENCHMARK(BM_SoundBankBuild)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  const double one = MixCost(1), many = MixCost(32);
  // MixCost returns a fraction of real time, so its reciprocal is the speed: a cost of 0.002
  // prints as 500x.
  std::printf("mixing 32 voices costs %.2fx one voice; %.0fx faster than real time (one voice: %.0fx)\n", many / one,
              1.0 / many, 1.0 / one);
  benchmark::Shutdown();
}
