// Reading the index's sources: WordNet's index, data and exception files, our own definitions
// file, and the origins in the collaborative dictionary's entries.
#include <gtest/gtest.h>

#include <cstdio>

#include "definitions/GcideText.h"
#include "definitions/OwnDefinitions.h"
#include "definitions/WordNetText.h"

using namespace Definitions;

// The data text is put together at run time because the index refers to a synset by its byte
// position, so the numbers must match the real lengths. The licence comes ahead of the synsets,
// which makes the first offset the licence's length and not zero.
TEST(WordNetText, SensesFollowTheIndexOrderAndGlossesSplitIntoDefinitionAndExample) {
  // Two synsets, each named by its line's byte offset; the index lists the second one first (it
  // is the more frequent sense).
  const std::string licence = "  1 This software and database is being provided\n";
  // The 02 counts the words of this synset, cat and true_cat, and 000 says that no pointers stand
  // between them and the gloss.
  const std::string first = "05 n 02 cat 0 true_cat 0 000 | feline mammal: domestic cats; wildcats  \n";
  const std::string second =
      "18 n 03 guy 0 cat 1 hombre 0 000 | an informal term for a youth or man; \"a nice guy\"; \"the guy's only\"  \n";
  // Offsets are written as eight digits with leading zeros, so 49 becomes 00000049.
  auto offset = [](std::size_t n) {
    char text[16];
    std::snprintf(text, sizeof text, "%08zu", n);
    return std::string(text);
  };
  // The licence is 49 bytes, so a is 00000049. The 9 stands for the eight digits and the space
  // that go before the first synset's 72 bytes: 49 + 9 + 72 makes b 00000130.
  const std::string a = offset(licence.size()), b = offset(licence.size() + 9 + first.size());
  const std::string data = licence + a + " " + first + b + " " + second;
  const std::string index = "cat n 2 1 @ 2 1 " + b + " " + a + "  \n" + "true_cat n 1 1 @ 1 0 " + a + "  \n" +
                            "guy n 1 1 @ 1 0 " + b + "  \n";
  Lexicon lexicon;
  WordNetReader reader(lexicon);
  EXPECT_EQ(reader.AddPart(Pos::Noun, index, data), 2u);  // "true_cat" cannot be asked for
  ASSERT_EQ(lexicon.synsets.size(), 2u);
  // A synset keeps both its words even though one of them cannot be looked up, and the underscore
  // is read as a space.
  EXPECT_EQ(lexicon.synsets[0].members, (std::vector<std::string>{"cat", "true cat"}));
  EXPECT_EQ(lexicon.synsets[1].definition, "an informal term for a youth or man");
  EXPECT_EQ(lexicon.synsets[1].example, "a nice guy");
  const auto& cat = reader.WordFor("cat");
  // The numbers are positions in lexicon.synsets, which follows the data file, while their order
  // follows the index: b is 1 and a is 0, hence 1, 0.
  EXPECT_EQ(cat.senses[0], (std::vector<std::uint32_t>{1, 0}));

  // Each base on a line makes a form of its own, and a word that is its own base makes none: one
  // for mice, none for acer and two for caddies.
  EXPECT_EQ(reader.AddExceptions(Pos::Noun, "mice mouse\nacer acer\ncaddies caddie caddy\n"), 3u);
  EXPECT_EQ(lexicon.forms[2].form, "caddies");
  EXPECT_EQ(lexicon.forms[2].base, "caddy");
}

// The definition ends where the first double quote opens, without the semicolon or colon before
// it. Apostrophes, as in "don't", are not quotes. A gloss with no quote is all definition, and one
// that starts with a quote has an empty definition.
TEST(WordNetText, GlossSplitting) {
  struct Case {
    const char* gloss;
    const char* definition;
    const char* example;
  };
  for (const Case& c :
       {Case{"a small lake", "a small lake", ""},
        Case{"use one's feet to advance; \"Walk, don't run!\"", "use one's feet to advance", "Walk, don't run!"},
        Case{"deem to be: \"She views this quite differently\"", "deem to be", "She views this quite differently"},
        Case{"\"only an example\"", "", "only an example"}}) {
    auto split = SplitWordNetGloss(c.gloss);
    EXPECT_EQ(split.definition, c.definition) << c.gloss;
    EXPECT_EQ(split.example, c.example) << c.gloss;
  }
}

// The reader is given an adverb meaning of "that" beforehand, so the test can tell whether a
// meaning from the file is placed after it or before it.
TEST(OwnDefinitions, EachLineIsAMeaningAddedAfterTheWordsOthersAndBadLinesAreNamed) {
  Lexicon lexicon;
  WordNetReader reader(lexicon);
  reader.AddMeaning("that", Pos::Adverb, "to that extent", "");
  const std::string text =
      "# word | part of speech | definition | example\n"
      "\n"
      "The | determiner | used before a noun | the sun is hot\r\n"
      "that | adverb | so very | not that cold\n"
      "that | conjunction |   used to begin what is said   \n"
      "she | pronoun | a girl \"already\" spoken of\n"
      "she | article | a girl\n"         // no such part of speech
      "she | pronoun |  | an example\n"  // no definition
      "she | pronoun\n"                  // too few fields
      "she | pronoun | a | b | c\n"      // too many
      "sh3 | pronoun | a girl\n";        // no word a player can ask for
  OwnDefinitionsRead read = AddOwnDefinitions(text, reader);
  EXPECT_EQ(read.meanings, 4u);
  EXPECT_EQ(read.badLines, (std::vector<std::size_t>{7, 8, 9, 10, 11}));

  const auto& the = reader.WordFor("the");
  ASSERT_EQ(the.senses[std::size_t(Pos::Determiner)].size(), 1u);
  const auto& synset = lexicon.synsets[the.senses[std::size_t(Pos::Determiner)][0]];
  EXPECT_EQ(synset.definition, "used before a noun");
  // This line of the text ends in a carriage return and a line feed; neither may stay in the
  // example.
  EXPECT_EQ(synset.example, "the sun is hot");
  EXPECT_EQ(synset.members, (std::vector<std::string>{"the"}));
  const auto& that = reader.WordFor("that");
  ASSERT_EQ(that.senses[std::size_t(Pos::Adverb)].size(), 2u);
  EXPECT_EQ(lexicon.synsets[that.senses[std::size_t(Pos::Adverb)][0]].definition, "to that extent");
  // at(0) throws on an empty list, so a lost meaning fails the test instead of reading past the
  // end.
  const auto& conjunction = lexicon.synsets[that.senses[std::size_t(Pos::Conjunction)].at(0)];
  EXPECT_EQ(conjunction.definition, "used to begin what is said");
  EXPECT_EQ(conjunction.example, "");
  EXPECT_EQ(lexicon.synsets[reader.WordFor("she").senses[std::size_t(Pos::Pronoun)].at(0)].definition,
            "a girl \"already\" spoken of");
}

// Brackets also hold pronunciations, inflections, usage labels and source marks, and these must be
// passed over. Inside an origin, a nested bracket such as ["o] becomes its letter, braces are
// dropped, and a line break with its indent becomes one space. The last case shows that a bracket
// after a blank line does not count.
TEST(GcideText, TheOriginIsTheFirstBracketThatReadsAsAnEtymology) {
  struct Case {
    const char* entry;
    const char* origin;
  };
  for (const Case& c : {
           Case{"cat \\cat\\ (k[a^]t), n. [AS. cat; akin to Icel. k[\"o]ttr. Cf. {Kitten}.]\n   1. (Zool.) Any animal "
                "[1913 Webster]\n",
                "AS. cat; akin to Icel. köttr. Cf. Kitten."},
           Case{"Walk (w[add]k), v. i. [imp. & p. p. {Walked}; p. pr. & vb. n. {Walking}.] [OE. walken,\n   "
                "probably from AS. wealcan to roll.]\n   1. To move along. [1913 Webster]\n",
                "OE. walken, probably from AS. wealcan to roll."},
           Case{"Gadzooks (g[a^]d*z[=oo]ks), interj. [Obs.] An old oath. [1913 Webster]\n", ""},
           Case{"Ok (o*k), a. [Colloq.] Fine.\n   [1913 Webster]\n\n  [AS. later passage]", ""},
       })
    EXPECT_EQ(GcideEntryOrigin(c.entry), c.origin) << c.entry;
}

TEST(GcideText, OriginsAreReadThroughTheIndexForWantedHeadwords) {
  const std::string dict = "Cat (k[a^]t), n. [AS. cat.]\n\nDog, n. [AS. docga.]\n";
  // Base64 offsets and lengths: "Cat" at 0 (27 bytes), "Dog" at 29 (20 bytes).
  const std::string index = "Cat\tA\tb\nDog\td\tU\nbroken line\nEel\t!!\tA\n";
  // The Base64 digits run A to Z for 0 to 25 and then a, b, c, d for 26 to 29, so b is 27, d is 29
  // and U is 20. The filter receives the headword in lower case, and the line without tabs must be
  // skipped without losing those after it.
  auto origins = GcideOrigins(index, dict, [](const std::string& key) { return key != "eel"; });
  EXPECT_EQ(origins.size(), 2u);
  EXPECT_EQ(origins["cat"], "AS. cat.");
  EXPECT_EQ(origins["dog"], "AS. docga.");
}
