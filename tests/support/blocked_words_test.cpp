// The blocked-word matcher shared by the level tools and the game's extra-word check.
#include <gtest/gtest.h>

#include "support/BlockedWords.h"

using Tessary::BlockedWordList;
using Tessary::InflectionRoots;
using Tessary::IsBlockedWord;
using Tessary::ParseBlockedWords;

namespace {
// The blocked rows cover the spelling changes a suffix can bring: a dropped e (nude, nuding), y
// turned into i (horny, hornier) and a doubled consonant (smut, smutted). Suffixes can also stack:
// "strippers" must lose s, er and the second p to reach "strip".
TEST(BlockedWords, ListedWordsAreRefusedWithTheirInflectionsOnly) {
  struct Case {
    const char* listed;
    const char* word;
    bool blocked;
  };
  const Case cases[] = {
      // as listed and every inflection, in any case
      {"smut", "SMUT", true},
      {"smut", "smuts", true},
      {"smut", "smutted", true},
      {"smut", "smutting", true},
      {"sex", "sexes", true},
      {"sex", "sexed", true},
      {"sex", "sexing", true},
      {"lust", "lusted", true},
      {"lust", "lusters", true},
      {"lust", "lustings", true},
      {"lewd", "lewder", true},
      {"lewd", "lewdest", true},
      {"nude", "nuder", true},
      {"nude", "nudest", true},
      {"nude", "nuding", true},
      {"nude", "nudes", true},
      {"dyke", "dyked", true},
      {"sade", "sades", true},
      {"kill", "killers", true},
      {"horny", "hornier", true},
      {"horny", "horniest", true},
      {"pussy", "pussies", true},
      {"ho", "hoes", true},
      {"strip", "strippers", true},
      // a listed word inside a longer one, or joined to what is no suffix, is no inflection
      {"ass", "assess", false},
      {"ass", "bass", false},
      {"ass", "class", false},
      {"ass", "assets", false},
      {"sex", "sexton", false},
      {"hell", "shell", false},
      {"hell", "hello", false},
      {"nude", "nudge", false},
      {"lust", "illustrate", false},
      {"horny", "horn", false},
      {"damn", "dam", false},
      {"tit", "titles", false},
      {"ho", "h", false},
      {"ho", "s", false},
  };
  // Every row parses its listed word into a list of its own, so no row can be blocked by the word
  // of another. The message names the pair, since all rows share this one line.
  for (const Case& c : cases)
    EXPECT_EQ(IsBlockedWord(c.word, ParseBlockedWords(c.listed)), c.blocked) << c.listed << " / " << c.word;
}

TEST(BlockedWords, ExceptionsKeepLookalikesButNeverAListedWord) {
  // The text mixes comments, blank lines, outer spaces, capitals and a \r\n ending, none of which
  // may reach the entries. The expected list is lower case and sorted; "!" sorts before letters,
  // so the exceptions come first.
  BlockedWordList list =
      ParseBlockedWords("# comment\nbutt  # trailing comment\n\n  PEE \r\n!butter\n!peer\nbutters\n!butters\n");
  EXPECT_EQ(list, (BlockedWordList{"!butter", "!butters", "!peer", "butt", "butters", "pee"}));
  // "butters" is both listed and excepted, and the listing wins.
  for (const char* word : {"butts", "butted", "Butt", "pees", "peed", "butters"})
    EXPECT_TRUE(IsBlockedWord(word, list)) << word;
  // "butter" would be blocked as "butt" plus er, and "peer" as "pee" plus r, if their exceptions
  // did not spare them.
  for (const char* word : {"butter", "BUTTER", "peer", "put", ""}) EXPECT_FALSE(IsBlockedWord(word, list)) << word;
}

TEST(BlockedWords, RootsUndoOneSuffixAtATime) {
  std::vector<std::string> roots = InflectionRoots("smutted");
  // Taking off ed gives "smutt", taking off d gives "smutte", and undoing the doubled t gives
  // "smut". Only their presence is checked, so further roots may be in the list.
  for (const char* root : {"smutt", "smutte", "smut"})
    EXPECT_NE(std::find(roots.begin(), roots.end(), root), roots.end()) << root;
  // A word is not among its own roots, so a matcher has to look up the word itself as well.
  EXPECT_TRUE(InflectionRoots("smut").empty());
  EXPECT_TRUE(InflectionRoots("").empty());
}
}  // namespace
