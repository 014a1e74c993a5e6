// Dictionary load on the loader thread against the plain way: read the file and insert its lines
// into a hash set sized in advance. The two alternate in pairs, so a busy moment of the machine
// falls on both; the figure is the median of the pairs' ratios. Look-ups (half of them misses)
// are timed the same way against that hash set.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

#include "TimesReporter.h"
#include "game/LoadExtraWordsWorker.h"

namespace {

constexpr double kLoadTarget = 0.5;    // at most this fraction of the plain load
constexpr double kLookupTarget = 1.0;  // look-ups no slower than the plain hash set
constexpr int kPairs = 21;

using Clock = std::chrono::steady_clock;
double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }
// CPU of the whole process (the loader thread's too), which a busy machine disturbs less.
double CpuMs() {
  timespec ts;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec * 1e-6;
}

std::unique_ptr<Tessary::WordSet> LoadOnThread() {
  Tessary::LoadExtraWordsWorker worker;
  worker.wordFilePath = QUILL_DICTIONARY;
  std::thread thread([&] { worker.Run(); });
  thread.join();
  return std::move(worker.allWords);
}

// The plain way: the least any loader has to do.
std::unordered_set<std::string> PlainLoad() {
  std::ifstream in(QUILL_DICTIONARY, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  std::string all = std::move(text).str();
  std::unordered_set<std::string> set;
  set.reserve(110000);
  size_t start = 0;
  while (start < all.size()) {
    size_t end = all.find('\n', start);
    if (end == std::string::npos) end = all.size();
    set.emplace(all, start, end - start);
    start = end + 1;
  }
  return set;
}

// Every dictionary word and, for each, a near miss.
std::vector<std::string> Probes(const std::unordered_set<std::string>& words) {
  std::vector<std::string> probes;
  for (const auto& w : words) {
    probes.push_back(w);
    probes.push_back(w + "qz");
  }
  return probes;
}

template <class Set>
double LookupMs(const Set& set, const std::vector<std::string>& probes) {
  auto t0 = Clock::now();
  size_t found = 0;
  for (const auto& p : probes) found += set.count(p);
  benchmark::DoNotOptimize(found);
  return Ms(Clock::now() - t0);
}

void LoaderThread(benchmark::State& state) {
  size_t words = 0;
  for (auto _ : state) {
    auto set = LoadOnThread();
    words = set->size();
    benchmark::DoNotOptimize(words);
    // The game keeps the set for the whole run; freeing it is not part of loading.
    state.PauseTiming();
    set.reset();
    state.ResumeTiming();
  }
  state.counters["words"] = double(words);
}

void Baseline(benchmark::State& state) {
  size_t words = 0;
  for (auto _ : state) {
    auto set = PlainLoad();
    words = set.size();
    benchmark::DoNotOptimize(words);
    state.PauseTiming();
    set = {};
    state.ResumeTiming();
  }
  state.counters["words"] = double(words);
}

BENCHMARK(Baseline)->Unit(benchmark::kMillisecond);
BENCHMARK(LoaderThread)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  TimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  std::vector<double> loadRatios, loads, plains, lookupRatios, cpuRatios;
  std::vector<std::string> probes;
  for (int i = 0; i < kPairs; ++i) {
    // Which goes first alternates too.
    double plainMs = 0, loadMs = 0, plainCpu = 0, loadCpu = 0;
    std::unordered_set<std::string> plain;
    std::unique_ptr<Tessary::WordSet> loaded;
    for (int k = 0; k < 2; ++k) {
      auto t0 = Clock::now();
      double c0 = CpuMs();
      if ((i + k) % 2 == 0) {
        plain = PlainLoad();
        plainMs = Ms(Clock::now() - t0);
        plainCpu = CpuMs() - c0;
      } else {
        loaded = LoadOnThread();
        loadMs = Ms(Clock::now() - t0);
        loadCpu = CpuMs() - c0;
      }
    }
    plains.push_back(plainMs);
    loads.push_back(loadMs);
    loadRatios.push_back(loadMs / plainMs);
    cpuRatios.push_back(loadCpu / plainCpu);
    if (probes.empty()) probes = Probes(plain);
    double a = LookupMs(plain, probes), b = LookupMs(*loaded, probes);
    lookupRatios.push_back(b / a);
  }
  std::printf(
      "dictionary load (%d alternating pairs): %.2f ms, plain read into a hash set %.2f ms, ratio %.2fx (target "
      "%.1fx)\n",
      kPairs, Median(loads), Median(plains), Median(loadRatios), kLoadTarget);
  std::printf("dictionary load CPU (all threads): ratio %.2fx of the plain load (target %.1fx)\n", Median(cpuRatios),
              kLoadTarget);
  std::printf("dictionary look-ups (%zu, half misses): ratio %.2fx of the plain hash set (target %.1fx)\n",
              probes.size(), Median(lookupRatios), kLookupTarget);
}
