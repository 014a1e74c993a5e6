// quillmere-definitions-index: builds the definitions index from the installed WordNet 3.0 and
// our own definitions of the common words it lacks, with pronunciations from the speech
// synthesizer and origins from the collaborative dictionary. Writes the service's index (with origins) and, when asked,
// the game's copy (without them: the dictionary's licence keeps its text with the service).
//
//   quillmere-definitions-index --wordnet DIR --out FILE [--game-out FILE]
//                               [--own FILE] [--gcide DIR] [--words FILE]
// --own adds the definitions of our own file (own-definitions.txt beside this tool).
// --words adds pronunciations for the words of a word list that the data does not hold as
// words of their own (mostly inflected forms such as "cats").
#include <chrono>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include "../Files.h"
#include "Gunzip.h"
#include "Pronouncer.h"
#include "definitions/GcideText.h"
#include "definitions/Lexicon.h"
#include "definitions/OwnDefinitions.h"
#include "definitions/WordCheck.h"
#include "definitions/WordNetText.h"

using namespace Definitions;
namespace fs = std::filesystem;

namespace {

struct Arguments {
  fs::path wordnet, own, gcide, words, out, gameOut;
};

bool Parse(int argc, char** argv, Arguments& a) {
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string flag = argv[i];
    fs::path value = argv[i + 1];
    if (flag == "--wordnet")
      a.wordnet = value;
    else if (flag == "--own")
      a.own = value;
    else if (flag == "--gcide")
      a.gcide = value;
    else if (flag == "--words")
      a.words = value;
    else if (flag == "--out")
      a.out = value;
    else if (flag == "--game-out")
      a.gameOut = value;
    else
      return false;
  }
  return argc % 2 == 1 && !a.wordnet.empty() && !a.out.empty();
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool ReadWordNet(const fs::path& dir, WordNetReader& reader) {
  static const char* kFiles[kWordNetPos.size()] = {"noun", "verb", "adj", "adv"};
  for (Pos pos : kWordNetPos) {
    std::string name = kFiles[std::size_t(pos)];
    auto index = ReadTextFile(dir / ("index." + name));
    auto data = ReadTextFile(dir / ("data." + name));
    auto exceptions = ReadTextFile(dir / (name + ".exc"));
    if (!index || !data || !exceptions) {
      std::fprintf(stderr, "definitions index: WordNet files for %s are missing in %s\n", name.c_str(),
                   dir.string().c_str());
      return false;
    }
    reader.AddPart(pos, *index, *data);
    reader.AddExceptions(pos, *exceptions);
  }
  return true;
}

// Our own file is part of the build: a line it cannot read stops the build rather than leave a
// word without its meaning.
bool ReadOwnDefinitions(const fs::path& file, WordNetReader& reader) {
  auto text = ReadTextFile(file);
  if (!text) {
    std::fprintf(stderr, "definitions index: cannot read our definitions %s\n", file.string().c_str());
    return false;
  }
  OwnDefinitionsRead read = AddOwnDefinitions(*text, reader);
  for (std::size_t line : read.badLines)
    std::fprintf(stderr, "%s:%zu: not \"word | part of speech | definition | example\"\n", file.string().c_str(), line);
  return read.badLines.empty();
}

bool HasSenses(const Lexicon::Word& w) {
  for (const auto& s : w.senses)
    if (!s.empty()) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  Arguments args;
  if (!Parse(argc, argv, args)) {
    std::fprintf(stderr,
                 "usage: quillmere-definitions-index --wordnet DIR --out FILE [--game-out FILE] [--own FILE] "
                 "[--gcide DIR] [--words FILE]\n");
    return 2;
  }
  auto start = std::chrono::steady_clock::now();
  Lexicon lexicon;
  WordNetReader reader(lexicon);
  if (!ReadWordNet(args.wordnet, reader)) return 1;
  if (!args.own.empty() && !ReadOwnDefinitions(args.own, reader)) return 1;
  if (!args.words.empty()) {
    auto list = ReadTextFile(args.words);
    if (!list) {
      std::fprintf(stderr, "definitions index: cannot read the word list %s\n", args.words.string().c_str());
      return 1;
    }
    std::string_view text = *list;
    while (!text.empty()) {
      std::size_t cut = text.find('\n');
      std::string_view word = text.substr(0, cut);
      if (!word.empty() && word.back() == '\r') word.remove_suffix(1);
      if (IsDefinableWord(word)) reader.WordFor(AsciiLower(word));
      text = cut == std::string_view::npos ? std::string_view() : text.substr(cut + 1);
    }
  }
  double wordnetSeconds = SecondsSince(start);

  auto phase = std::chrono::steady_clock::now();
  Pronouncer pronouncer;
  if (!pronouncer.Ready()) {
    std::fprintf(stderr, "definitions index: the speech synthesizer's English data could not be loaded\n");
    return 1;
  }
  for (auto& w : lexicon.words) w.phonetic = pronouncer.Ipa(w.key);
  double phoneticSeconds = SecondsSince(phase);

  phase = std::chrono::steady_clock::now();
  std::size_t originCount = 0;
  if (!args.gcide.empty()) {
    auto index = ReadTextFile(args.gcide / "gcide.index");
    auto packed = ReadTextFile(args.gcide / "gcide.dict.dz");
    std::optional<std::string> text = packed ? Gunzip(*packed) : std::nullopt;
    if (!index || !text) {
      std::fprintf(stderr, "definitions index: the dictionary files in %s are missing or damaged\n",
                   args.gcide.string().c_str());
      return 1;
    }
    std::unordered_map<std::string, const Lexicon::Word*> defined;
    for (const auto& w : lexicon.words)
      if (HasSenses(w)) defined.emplace(w.key, &w);
    auto origins = GcideOrigins(*index, *text, [&](const std::string& key) { return defined.count(key) > 0; });
    for (auto& w : lexicon.words) {
      auto found = origins.find(w.key);
      if (found != origins.end()) {
        w.origin = std::move(found->second);
        ++originCount;
      }
    }
  }
  double originSeconds = SecondsSince(phase);

  std::string full = WriteIndex(lexicon, true);
  if (!WriteTextFile(args.out, full)) return 1;
  std::size_t gameBytes = 0;
  if (!args.gameOut.empty()) {
    std::string game = WriteIndex(lexicon, false);
    gameBytes = game.size();
    if (!WriteTextFile(args.gameOut, game)) return 1;
  }
  std::printf(
      "definitions index: %zu words, %zu synsets, %zu irregular forms, %zu origins; %.1f MB (game copy %.1f MB); "
      "built in %.2f s (WordNet %.2f s, pronunciations %.2f s, origins %.2f s)\n",
      lexicon.words.size(), lexicon.synsets.size(), lexicon.forms.size(), originCount, double(full.size()) / 1e6,
      double(gameBytes) / 1e6, SecondsSince(start), wordnetSeconds, phoneticSeconds, originSeconds);
  return 0;
}
