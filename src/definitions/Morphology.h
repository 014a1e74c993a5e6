#pragma once
// How an inflected word leads to its base word: the irregular forms listed in the data first
// ("mice" -> "mouse"), otherwise the regular detachment rules of each part of speech ("cats" ->
// "cat", "walked" -> "walk"), keeping only bases the data knows in that part of speech. Each
// base comes with the name of the form ("plural", "past tense").
#include <string>
#include <string_view>
#include <vector>

#include "definitions/PartOfSpeech.h"

namespace Definitions {

struct Detachment {
  std::string_view suffix, ending, label;
};

// The regular rules for `pos` (none for adverbs).
std::vector<Detachment> const& DetachmentRules(Pos pos);
// The name of an irregular form of `pos` ("past form", "comparative", ...).
std::string_view IrregularFormLabel(std::string_view form, Pos pos);

struct BaseForm {
  std::string base;
  Pos pos;
  std::string_view label;
};

// `exceptions(word, pos)` lists the bases the irregular forms give (empty when `word` is none
// of `pos`); `known(base, pos)` tells whether the data defines `base` in `pos`. Bases equal to
// the word itself are left out: the word is then answered as itself.
template <class Exceptions, class Known>
std::vector<BaseForm> BaseForms(std::string_view word, Exceptions&& exceptions, Known&& known) {
  std::vector<BaseForm> out;
  auto add = [&](std::string base, Pos pos, std::string_view label) {
    if (base == word || !known(base, pos)) return;
    for (const auto& b : out)
      if (b.base == base && b.pos == pos) return;
    out.push_back({std::move(base), pos, label});
  };
  // Only WordNet's parts of speech inflect; our own function words are answered as themselves.
  for (Pos pos : kWordNetPos) {
    auto irregular = exceptions(word, pos);
    if (!irregular.empty()) {
      for (std::string_view base : irregular) add(std::string(base), pos, IrregularFormLabel(word, pos));
      continue;
    }
    // A noun ending in "ss" ("glass") is no plural, and nothing of two letters is inflected.
    if (word.size() <= 2 || (pos == Pos::Noun && word.ends_with("ss"))) continue;
    for (const auto& rule : DetachmentRules(pos)) {
      if (word.size() <= rule.suffix.size() || !word.ends_with(rule.suffix)) continue;
      std::string base(word.substr(0, word.size() - rule.suffix.size()));
      base += rule.ending;
      add(std::move(base), pos, rule.label);
    }
  }
  return out;
}

}  // namespace Definitions
