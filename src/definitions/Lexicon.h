#pragma once
// Everything the definitions index holds, as plain values: what the index builder collects from
// its sources and writes out with WriteIndex.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "definitions/PartOfSpeech.h"

namespace Definitions {

struct Lexicon {
  struct Synset {
    std::string definition;
    std::string example;
    std::vector<std::string> members;  // as written ("domestic cat", "Felis catus")
  };
  struct Word {
    std::string key;  // lower case
    std::string phonetic;
    std::string origin;
    std::array<std::vector<std::uint32_t>, kPosCount> senses;  // synset numbers, most frequent first
  };
  struct Form {
    std::string form;
    std::string base;
    Pos pos;
  };
  std::vector<Synset> synsets;
  std::vector<Word> words;  // unique keys, any order
  std::vector<Form> forms;
};

// The index file's bytes. Without `withOrigins` the origins are left out (the game's copy).
// Forms whose base is not a word of the lexicon are dropped.
std::string WriteIndex(const Lexicon& lexicon, bool withOrigins);

}  // namespace Definitions
