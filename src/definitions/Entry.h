#pragma once
// One looked-up answer, as the service sends it and the game shows it: the word, its
// pronunciation and origin, and its meanings by part of speech. Text views point into the
// index they came from and live as long as it does.
#include <string>
#include <string_view>
#include <vector>

namespace Definitions {

struct Sense {
  std::string_view definition;
  std::string_view example;
  std::vector<std::string_view> synonyms;
};

struct Part {
  std::string_view type;  // "noun", "verb", ...
  // For an inflected word: which form it is ("plural of cat"), listed before the base word's
  // meanings as a meaning of its own; empty otherwise.
  std::string formNote;
  std::vector<Sense> senses;
};

struct Entry {
  std::string word;  // as asked, lower case
  std::string_view phonetic;
  std::string_view origin;
  std::vector<Part> parts;
};

}  // namespace Definitions
