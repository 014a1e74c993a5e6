#pragma once
// Word lists the generator and the verifier read: the dictionary and the blocked words.
#include <set>
#include <string>
#include <string_view>
#include <vector>

// Lower-case, purely alphabetic entries of a word list (one word a line), in file order, without
// repeats. Names and words with apostrophes or accents are left out.
std::vector<std::string> ParseWordList(std::string_view text);

// One lower-case word a line; `#` starts a comment; blank lines are ignored.
std::set<std::string> ParseBlockedWords(std::string_view text);

// Whether `word` (any case) is blocked, as listed or as a plural of a listed word.
bool IsBlockedWord(std::string_view word, const std::set<std::string>& blocked);

// Whether `word` (lower case) reads as a Roman numeral, as "xiv" does; such list entries are no
// words to play. "mix" is a word first.
bool IsRomanNumeral(std::string_view word);

std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
