#pragma once
// Word lists the generator and the verifier read, and the letter case of their words.
#include <string>
#include <string_view>
#include <vector>

#include "platform/TextUtil.h"

namespace Tessary {

// Lower-case, purely alphabetic entries of a word list (one word a line), in file order, without
// repeats. Names and words with apostrophes or accents are left out.
std::vector<std::string> ParseWordList(std::string_view text);

// The entries of a list file, one a line: `#` starts a comment, spaces around an entry are
// dropped, blank lines are left out.
std::vector<std::string_view> ListEntries(std::string_view text);

// Whether `word` (lower case) reads as a Roman numeral, as "xiv" does; such list entries are no
// words to play. "mix" is a word first.
bool IsRomanNumeral(std::string_view word);

// The case helpers live with the other text helpers.
using Platform::ToLower;
using Platform::ToUpper;

}  // namespace Tessary
