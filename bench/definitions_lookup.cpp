// The definitions index: building it (the build's own command, run again here), opening it,
// looking one word up (target: median under 5 microseconds), and how many of the catalogue's
// target words and of a sample of 1,000 accepted bonus words get at least one meaning (target:
// every target word).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "DefinitionsSample.h"
#include "TimesReporter.h"
#include "definitions/DefinitionIndex.h"

namespace {

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void Coverage(const Definitions::DefinitionIndex& index, const char* what, const std::vector<std::string>& words) {
  std::size_t covered = 0;
  std::string missing;
  for (const auto& w : words) {
    if (!index.Lookup(w).empty())
      ++covered;
    else if (missing.size() < 300)
      missing += " " + w;
  }
  std::printf("coverage: %zu of %zu %s have a meaning (%.1f%%)%s%s\n", covered, words.size(), what,
              words.empty() ? 0.0 : 100.0 * double(covered) / double(words.size()),
              missing.empty() ? "" : "; without:", missing.c_str());
}

}  // namespace

int main() {
  namespace fs = std::filesystem;
  auto scratch = fs::temp_directory_path() / "quill-bench-definitions";
  fs::create_directories(scratch);
  std::vector<double> builds;
  for (int run = 0; run < 3; ++run) {
    std::string gcide = QUILL_GCIDE_DIR;
    std::string command = std::string(QUILL_DEFINITIONS_INDEX_TOOL) +
                          " --wordnet " QUILL_WORDNET_DIR " --own " QUILL_OWN_DEFINITIONS " --words " +
                          QUILL_DICTIONARY + (gcide.empty() ? "" : " --gcide " + gcide) + " --out " +
                          (scratch / "full.idx").string() + " --game-out " + (scratch / "game.idx").string() +
                          " > /dev/null";
    auto start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0) {
      std::fprintf(stderr, "the index builder failed: %s\n", command.c_str());
      return 1;
    }
    builds.push_back(Seconds(start));
  }
  std::printf("index build (WordNet, pronunciations, origins; both copies): median %.2f s of 3 runs\n", Median(builds));

  std::vector<double> opens;
  for (int run = 0; run < 20; ++run) {
    auto start = std::chrono::steady_clock::now();
    auto index = Definitions::DefinitionIndex::Open(QUILL_GAME_DEFINITIONS_INDEX);
    opens.push_back(Seconds(start) * 1e6);
    if (!index) return 1;
  }
  std::printf("index open (game copy, %.1f MB): median %.1f us\n",
              double(fs::file_size(QUILL_GAME_DEFINITIONS_INDEX)) / 1e6, Median(opens));

  auto index = Definitions::DefinitionIndex::Open(QUILL_DEFINITIONS_INDEX);
  if (!index) return 1;
  auto targets = DefinitionsSample::CatalogueTargets(QUILL_SOURCE_DIR "/content/levels");
  auto bonus =
      DefinitionsSample::AcceptedBonusWords(QUILL_DICTIONARY, QUILL_SOURCE_DIR "/content/blocked-words.txt", 1000);
  std::vector<std::string> words = targets;
  words.insert(words.end(), bonus.begin(), bonus.end());
  // Each word's time is the best of a few lookups (the page is then in memory, as during play);
  // the figure is the median over the words.
  std::vector<double> perWord;
  std::size_t sink = 0;
  for (const auto& w : words) {
    double best = 1e9;
    for (int i = 0; i < 5; ++i) {
      auto start = std::chrono::steady_clock::now();
      sink += index->Lookup(w).size();
      best = std::min(best, Seconds(start) * 1e6);
    }
    perWord.push_back(best);
  }
  std::sort(perWord.begin(), perWord.end());
  std::printf(
      "lookup of one word (%zu words, full index): median %.2f us, p90 %.2f us, max %.1f us (target: median < 5 us) "
      "[%zu]\n",
      words.size(), Median(perWord), perWord[perWord.size() * 9 / 10], perWord.back(), sink % 2);
  Coverage(*index, "catalogue target words", targets);
  Coverage(*index, "accepted bonus words (sample)", bonus);
  fs::remove_all(scratch);
  return 0;
}
