#pragma once
// Reading WordNet 3.0's database files into a Lexicon: the index and data file of each part of
// speech (senses in sense-frequency order, the gloss split into the definition and its first
// quoted example, the synset's words as synonyms) and the exception lists of irregular forms.
// Only words a player can ask for are kept (see IsDefinableWord); multi-word entries still
// appear as synonyms.
#include <string>
#include <string_view>
#include <unordered_map>

#include "definitions/Lexicon.h"

namespace Definitions {

class WordNetReader {
 public:
  explicit WordNetReader(Lexicon& lexicon) : lexicon_(lexicon) {}

  // One part of speech: its "index.*" and "data.*" files. Returns the number of words added.
  std::size_t AddPart(Pos pos, std::string_view indexText, std::string_view dataText);
  // Its "*.exc" file: one irregular form and its base word(s) per line.
  std::size_t AddExceptions(Pos pos, std::string_view exceptionText);
  // The lexicon's word for `key`, created when new.
  Lexicon::Word& WordFor(const std::string& key);
  // One more meaning of `key` in `pos`, after those it has; the synset holds only the word.
  void AddMeaning(const std::string& key, Pos pos, std::string definition, std::string example);
  bool HasWord(const std::string& key) const { return slots_.count(key) > 0; }

 private:
  Lexicon& lexicon_;
  std::unordered_map<std::string, std::size_t> slots_;
};

// A WordNet gloss split: the text before its first quoted example, and that example.
struct SplitGloss {
  std::string definition;
  std::string example;
};
SplitGloss SplitWordNetGloss(std::string_view gloss);

}  // namespace Definitions
