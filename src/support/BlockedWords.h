#pragma once
// The blocked-word list shared by the level tools and the game's extra-word check: a listed word
// is refused as written and in its inflected forms (smut, smuts, smutty is listed apart).
#include <string>
#include <string_view>
#include <vector>

namespace Tessary {

// Sorted entries of a list file: listed words, and "!word" for a word that only looks like an
// inflection of a listed one ("!butter": butter is not butt + er).
using BlockedWordList = std::vector<std::string>;

// One entry a line, any case (kept in lower case); `#` starts a comment; blank lines are ignored.
BlockedWordList ParseBlockedWords(std::string_view text);

// The roots `word` (lower case) may be an inflection of: the word less -s, -es, -ed, -er, -ers,
// -est, -ing or -ings, with a dropped final e put back (nuder: nude), a doubled final consonant
// undone (smutted: smut) and a y turned to i put back (hornier: horny). Only whole suffixes
// count: "assess" is no inflection of "ass".
std::vector<std::string> InflectionRoots(std::string_view word);

// Whether `word` (any case) is listed, or is an inflection of a listed word and not excepted.
// `list` must be sorted, as ParseBlockedWords gives it.
bool IsBlockedWord(std::string_view word, const BlockedWordList& list);

}  // namespace Tessary
