// Dictionary load on the loader thread against a plain read-and-insert baseline.
#include <benchmark/benchmark.h>

#include "TimesReporter.h"

#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <unordered_set>

#include "game/LoadExtraWordsWorker.h"

namespace {

void LoaderThread(benchmark::State& state) {
  size_t words = 0;
  for (auto _ : state) {
    Tessary::LoadExtraWordsWorker worker;
    worker.wordFilePath = QUILL_DICTIONARY;
    std::thread thread([&] { worker.Run(); });
    thread.join();
    words = worker.allWords->size();
    benchmark::DoNotOptimize(words);
    // The game keeps the set for the whole run; freeing it is not part of loading.
    state.PauseTiming();
    worker.allWords.reset();
    state.ResumeTiming();
  }
  state.counters["words"] = double(words);
}

// The same job on the calling thread: shows what the thread itself costs.
void LoaderOnCallingThread(benchmark::State& state) {
  for (auto _ : state) {
    Tessary::LoadExtraWordsWorker worker;
    worker.wordFilePath = QUILL_DICTIONARY;
    worker.Run();
    benchmark::DoNotOptimize(worker.allWords->size());
    state.PauseTiming();
    worker.allWords.reset();
    state.ResumeTiming();
  }
}

// Reads the file and inserts its lines into a hash set sized in advance: the least any loader
// has to do.
void Baseline(benchmark::State& state) {
  size_t words = 0;
  for (auto _ : state) {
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
BENCHMARK(LoaderOnCallingThread)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  TimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (reporter.ms.count("Baseline") && reporter.ms.count("LoaderThread"))
    std::printf("dictionary load: %.1f ms, baseline %.1f ms, ratio %.2fx (target 1.5x)\n", reporter.ms["LoaderThread"],
                reporter.ms["Baseline"], reporter.ms["LoaderThread"] / reporter.ms["Baseline"]);
}
