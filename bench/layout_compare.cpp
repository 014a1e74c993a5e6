// Lays out word lists with our crossword builder and with the npm crossword layout package (which
// it installs on first use), side by side, and prints placement, size, crossings and speed: once
// for the shipped levels' lists, which the builder has laid out already, and once for lists drawn
// from the dictionary that nothing has filtered.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Json.h"
#include "support/CrosswordBuilder.h"

using Tessary::BuildCrossword;
using Tessary::CrosswordConnected;
using Tessary::CrosswordCrossings;
using Tessary::CrosswordLayout;
using Tessary::CrosswordProblems;

namespace fs = std::filesystem;
using Platform::JsonValue;

namespace {
const fs::path kSource = QUILL_SOURCE_DIR;
constexpr int kLevels = 1104;
constexpr int kRounds = 5;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Figures {
  int lists = 0;
  int complete = 0;  // every word placed, one connected grid
  int tidy = 0;      // complete and no stray letter runs (our layout rules)
  double area = 0;   // summed over complete lists
  double crossingsPerWord = 0;
  double secondsPerLevel = 0;

  void Add(const CrosswordLayout& layout, bool allPlaced) {
    ++lists;
    if (!allPlaced || !CrosswordConnected(layout)) return;
    ++complete;
    if (CrosswordProblems(layout).empty()) ++tidy;
    area += layout.Area();
    crossingsPerWord += double(CrosswordCrossings(layout)) / double(layout.words.size());
  }
};

void Print(const char* name, const Figures& f) {
  double n = f.complete > 0 ? f.complete : 1;
  std::printf("%-28s %9.1f%% %9.1f%% %10.1f %12.3f %12.1f\n", name, 100.0 * f.complete / f.lists,
              100.0 * f.tidy / f.lists, f.area / n, f.crossingsPerWord / n, f.secondsPerLevel * 1e6);
}
// The shipped levels' lists. The builder laid every one of them out when the catalogue was made,
// so they are lists it is known to handle: they favour it.
bool ShippedLists(std::vector<std::vector<std::string>>& lists) {
  for (int n = 1; n <= kLevels; ++n) {
    std::optional<JsonValue> level =
        JsonValue::Parse(ReadFile(kSource / "content/levels" / ("Quillmere_" + std::to_string(n) + ".json")));
    if (!level) {
      std::cerr << "content/levels/Quillmere_" << n << ".json cannot be read\n";
      return false;
    }
    std::vector<std::string> words;
    for (const JsonValue& w : (*level)["words"].AsArray()) words.push_back(w["word"].AsString());
    lists.push_back(std::move(words));
  }
  return true;
}

// Lists no builder has seen: for each seeded pick, a dictionary word of 5 to 7 letters and up to
// 7 other words of 3 or more letters spelled from its letters, in upper case like the levels.
std::vector<std::vector<std::string>> DictionaryLists() {
  std::vector<std::string> words;
  std::istringstream text(ReadFile(QUILL_DICTIONARY));
  for (std::string w; std::getline(text, w);)
    if (w.size() >= 3 && w.size() <= 7 && std::all_of(w.begin(), w.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
      words.push_back(w);
  auto counts = [](const std::string& w) {
    std::array<int, 26> c{};
    for (char ch : w) ++c[ch - 'a'];
    return c;
  };
  std::mt19937 random(20240601);
  std::vector<std::vector<std::string>> lists;
  while (lists.size() < size_t(kLevels)) {
    const std::string& base = words[random() % words.size()];
    if (base.size() < 5) continue;
    auto have = counts(base);
    std::vector<std::string> list = {base};
    for (const std::string& w : words) {
      if (w == base) continue;
      auto need = counts(w);
      bool spelled = true;
      for (int i = 0; i < 26 && spelled; ++i) spelled = need[i] <= have[i];
      if (spelled) list.push_back(w);
    }
    if (list.size() < 4) continue;
    std::shuffle(list.begin() + 1, list.end(), random);
    list.resize(std::min<size_t>(list.size(), 8));
    for (auto& w : list)
      for (char& c : w) c = char(c - 'a' + 'A');
    lists.push_back(std::move(list));
  }
  return lists;
}

bool Compare(const std::string& title, const std::vector<std::vector<std::string>>& lists) {
  // Ours: best of a few rounds, so a busy machine does not decide the figure.
  Figures ours;
  std::vector<std::optional<CrosswordLayout>> layouts;
  double best = 1e30;
  for (int round = 0; round < kRounds; ++round) {
    auto start = std::chrono::steady_clock::now();
    std::vector<std::optional<CrosswordLayout>> made;
    made.reserve(lists.size());
    for (const auto& words : lists) made.push_back(BuildCrossword(words));
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (seconds < best) {
      best = seconds;
      layouts = std::move(made);
    }
  }
  for (std::size_t i = 0; i < lists.size(); ++i)
    ours.Add(layouts[i].value_or(CrosswordLayout{}), layouts[i] && layouts[i]->words.size() == lists[i].size());
  ours.secondsPerLevel = best / double(lists.size());

  // Theirs, through node; the package is installed on first use.
  fs::path bench = kSource / "bench";
  if (!fs::exists(bench / "node_modules/crossword-layout-generator")) {
    std::string install = "npm install --prefix '" + bench.string() +
                          "' --no-save --no-package-lock --no-audit --no-fund crossword-layout-generator >/dev/null";
    if (std::system(install.c_str()) != 0) {
      std::cerr << "npm install of crossword-layout-generator failed\n";
      return false;
    }
  }
  fs::path input = fs::temp_directory_path() / "quill-layout-lists.json",
           output = fs::temp_directory_path() / "quill-layout-theirs.json";
  {
    JsonValue all = JsonValue::Array();
    for (const auto& words : lists) {
      JsonValue list = JsonValue::Array();
      for (const std::string& w : words) list.Append(w);
      all.Append(list);
    }
    std::ofstream(input) << all.Dump();
  }
  std::string run = "node '" + (bench / "layout/compare.js").string() + "' '" + input.string() + "' '" +
                    output.string() + "' " + std::to_string(kRounds) + " >/dev/null";
  if (std::system(run.c_str()) != 0) {
    std::cerr << "node run failed\n";
    return false;
  }
  std::optional<JsonValue> result = JsonValue::Parse(ReadFile(output));
  if (!result) {
    std::cerr << "node gave no result\n";
    return false;
  }
  Figures theirs;
  std::vector<JsonValue> theirLayouts = (*result)["layouts"].AsArray();
  for (std::size_t i = 0; i < theirLayouts.size(); ++i) {
    CrosswordLayout layout{theirLayouts[i]["rows"].AsInt(), theirLayouts[i]["cols"].AsInt(), {}};
    bool allPlaced = theirLayouts[i]["words"].Size() == lists[i].size();
    for (const JsonValue& w : theirLayouts[i]["words"].AsArray()) {
      if (!w["placed"].AsBool()) {
        allPlaced = false;
        continue;
      }
      layout.words.push_back({w["word"].AsString(), w["row"].AsInt(), w["col"].AsInt(), w["vertical"].AsBool()});
    }
    theirs.Add(layout, allPlaced);
  }
  theirs.secondsPerLevel = (*result)["seconds"].AsDouble() / double(lists.size());
  fs::remove(input);
  fs::remove(output);

  std::printf("%s: %zu word lists, best of %d rounds\n", title.c_str(), lists.size(), kRounds);
  std::printf("%-28s %10s %10s %10s %12s %12s\n", "", "complete", "tidy", "mean area", "cross/word", "us/level");
  Print("crossword builder", ours);
  Print("crossword-layout-generator", theirs);
  std::printf(
      "builder vs package: %.2fx area, %.2fx crossings per word, %.1fx faster\n",
      (ours.area / std::max(1, ours.complete)) / (theirs.area / std::max(1, theirs.complete)),
      (ours.crossingsPerWord / std::max(1, ours.complete)) / (theirs.crossingsPerWord / std::max(1, theirs.complete)),
      theirs.secondsPerLevel / ours.secondsPerLevel);
  return true;
}

}  // namespace

int main() {
  std::vector<std::vector<std::string>> shipped;
  if (!ShippedLists(shipped)) return 1;
  if (!Compare("the shipped levels' lists (laid out by the builder already)", shipped)) return 1;
  if (!Compare("lists drawn from the dictionary (seeded, unfiltered)", DictionaryLists())) return 1;
  return 0;
}
