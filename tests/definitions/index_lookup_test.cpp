// Lookups in the index built from the installed data: words as themselves, inflected forms
// answered with their base word's meanings, and words the index cannot know.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>

#include "definitions/DefinitionIndex.h"
#include "definitions/WordCheck.h"
#include "platform/FileText.h"
#include "platform/Json.h"

using Definitions::DefinitionIndex;
using Definitions::Entry;

namespace {

// Looks words up in the installed index and checks the entries that come back: an entry has parts
// of speech, and a part has senses with definition, example and synonyms. The full index is opened
// once, on first use, and shared by the tests; the game's smaller copy is opened separately where
// the two are compared. The remaining tests cover words that must find nothing, the level
// catalogue, and files that must not open at all.
const DefinitionIndex& Index() {
  static auto index = DefinitionIndex::Open(QUILL_DEFINITIONS_INDEX);
  return *index;
}

// Looks through every sense of every part for an exact match, case included.
bool HasSynonym(const Entry& e, std::string_view word) {
  for (const auto& p : e.parts)
    for (const auto& s : p.senses)
      if (std::find(s.synonyms.begin(), s.synonyms.end(), word) != s.synonyms.end()) return true;
  return false;
}

}  // namespace

// The query is capitalised but the entry's word is lower case, so lookup ignores case. The order
// of parts and senses is part of what is checked: the noun comes before the verb, and the feline
// before the informal sense.
TEST(DefinitionIndex, AWordIsAnsweredWithItsPronunciationOriginAndMeaningsInFrequencyOrder) {
  auto entries = Index().Lookup("Cat");
  ASSERT_EQ(entries.size(), 1u);
  const Entry& cat = entries[0];
  EXPECT_EQ(cat.word, "cat");
  EXPECT_EQ(cat.phonetic, "kˈæt");
  EXPECT_TRUE(cat.origin.starts_with("AS. cat")) << cat.origin;
  ASSERT_EQ(cat.parts.size(), 2u);
  EXPECT_EQ(cat.parts[0].type, "noun");
  EXPECT_EQ(cat.parts[1].type, "verb");
  EXPECT_TRUE(cat.parts[0].formNote.empty());
  EXPECT_TRUE(cat.parts[0].senses[0].definition.starts_with("feline mammal")) << cat.parts[0].senses[0].definition;
  // The gloss's quoted example is split off from the definition.
  const auto& guy = cat.parts[0].senses[1];
  EXPECT_EQ(guy.definition, "an informal term for a youth or man");
  EXPECT_EQ(guy.example, "a nice guy");
  EXPECT_EQ(guy.synonyms, (std::vector<std::string_view>{"guy", "hombre", "bozo"}));
  // A word is not listed as its own synonym, in any of its senses.
  EXPECT_FALSE(HasSynonym(cat, "cat"));
}

TEST(DefinitionIndex, InflectedFormsAreAnsweredWithTheBaseWordsMeaningsAfterTheFormLine) {
  struct Case {
    const char* word;
    const char* type;
    const char* note;
  };
  for (const Case& c :
       {Case{"cats", "noun", "plural of cat"}, Case{"walked", "verb", "past tense of walk"},
        Case{"walking", "verb", "present participle of walk"}, Case{"walks", "verb", "third person singular of walk"},
        Case{"mice", "noun", "plural of mouse"}, Case{"went", "verb", "past form of go"},
        Case{"glasses", "noun", "plural of glass"}, Case{"bigger", "adjective", "comparative of big"}}) {
    SCOPED_TRACE(c.word);
    auto entries = Index().Lookup(c.word);
    // Points into entries, which therefore has to outlive it. The note may be on any part of any
    // entry, so all of them are searched.
    const Definitions::Part* found = nullptr;
    for (const auto& e : entries)
      for (const auto& p : e.parts)
        if (p.formNote == c.note) found = &p;
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->type, c.type);
    EXPECT_FALSE(found->senses.empty());
    // The entry keeps the form that was asked for; the base word appears only in the note.
    for (const auto& e : entries) EXPECT_EQ(e.word, c.word);
  }
  // The plural carries the singular's meanings, with its own pronunciation.
  auto cats = Index().Lookup("cats");
  auto cat = Index().Lookup("cat");
  ASSERT_EQ(cats.size(), 1u);
  EXPECT_EQ(cats[0].phonetic, "kˈæts");
  EXPECT_EQ(cats[0].origin, cat[0].origin);
  // An ASSERT, since the next line indexes into both lists. Equal counts also show that the plural
  // carries all of the noun's senses and none of the verb's.
  ASSERT_EQ(cats[0].parts[0].senses.size(), cat[0].parts[0].senses.size());
  EXPECT_EQ(cats[0].parts[0].senses[0].definition, cat[0].parts[0].senses[0].definition);
}

TEST(DefinitionIndex, AWordThatIsAlsoAFormOfAnotherGetsAnEntryForEach) {
  auto saw = Index().Lookup("saw");
  // The word's own meanings come first, without a note, and the entry for it as a form of another
  // word follows.
  ASSERT_EQ(saw.size(), 2u);
  EXPECT_TRUE(saw[0].parts[0].formNote.empty());
  EXPECT_EQ(saw[1].parts[0].formNote, "past form of see");
  // "glass" is no plural of "gla", and two letters are never taken apart.
  EXPECT_EQ(Index().Lookup("glass").size(), 1u);
  for (const auto& e : Index().Lookup("as"))
    for (const auto& p : e.parts) EXPECT_TRUE(p.formNote.empty());
}

TEST(DefinitionIndex, UnknownAndUnaskableWordsHaveNoEntries) {
  // Named: a temporary in the list would be gone before the loop body reads it.
  const std::string tooLong(65, 'a');
  for (const char* word : {"zzzq", "", "c t", "cat!", "caté", "123", "--", tooLong.c_str()})
    EXPECT_TRUE(Index().Lookup(word).empty()) << word;
  // Hyphens and apostrophes are accepted between letters, though the list above shows that hyphens
  // alone find nothing.
  EXPECT_FALSE(Index().Lookup("well-being").empty());
  EXPECT_FALSE(Index().Lookup("o'clock").empty());
}

TEST(DefinitionIndex, TheGamesCopyHasTheSameMeaningsWithoutOrigins) {
  auto game = DefinitionIndex::Open(QUILL_GAME_DEFINITIONS_INDEX);
  ASSERT_TRUE(game);
  EXPECT_TRUE(Index().HasOrigins());
  EXPECT_FALSE(game->HasOrigins());
  for (const char* word : {"cat", "walked", "saw"}) {
    auto full = Index().Lookup(word);
    auto copy = game->Lookup(word);
    ASSERT_EQ(full.size(), copy.size()) << word;
    // Entries are paired by position, so the copy must keep their order as well as their number.
    for (std::size_t i = 0; i < full.size(); ++i) {
      EXPECT_TRUE(copy[i].origin.empty());
      EXPECT_EQ(copy[i].phonetic, full[i].phonetic);
      ASSERT_EQ(copy[i].parts.size(), full[i].parts.size());
      // Comparing the last sense of the last part reaches the far end of both entries, where a
      // dropped or shifted sense would show.
      EXPECT_EQ(copy[i].parts.back().senses.back().definition, full[i].parts.back().senses.back().definition);
    }
  }
}

// Every word a level asks the player to find can be looked up, online and offline alike.
TEST(DefinitionIndex, EveryCatalogueTargetWordHasAMeaningInBothCopies) {
  auto game = DefinitionIndex::Open(QUILL_GAME_DEFINITIONS_INDEX);
  ASSERT_TRUE(game);
  std::set<std::string> targets;
  for (const auto& file : std::filesystem::directory_iterator(QUILL_SOURCE_DIR "/content/levels")) {
    auto text = Platform::ReadFileText(file.path().string());
    // A file that cannot be read and one that does not parse both end as nullopt, so the assertion
    // below stops on either and names the file.
    auto json = text ? Platform::JsonValue::Parse(*text) : std::nullopt;
    ASSERT_TRUE(json) << file.path();
    // The set keeps a word shared by several levels once, and lowering it first makes TOP and top
    // the same target.
    for (const auto& w : (*json)["words"].AsArray()) targets.insert(Definitions::AsciiLower(w["word"].AsString()));
  }
  // Without this an empty folder would pass, as there would be no word to miss.
  EXPECT_GT(targets.size(), 1000u);
  // Collects every missing word, marking those absent from the offline copy, so that one failure
  // shows the whole list.
  std::string missing;
  for (const auto& word : targets) {
    if (Index().Lookup(word).empty()) missing += " " + word;
    if (game->Lookup(word).empty()) missing += " " + word + "(offline)";
  }
  EXPECT_EQ(missing, "");
}

TEST(DefinitionIndex, CommonWordsWordNetLacksHaveOurOwnMeanings) {
  struct Case {
    const char* word;
    const char* type;
    const char* startsWith;
  };
  for (const Case& c : {Case{"the", "determiner", "used before a noun"}, Case{"she", "pronoun", "the girl"},
                        Case{"from", "preposition", "starting at"}, Case{"and", "conjunction", "joins words"},
                        Case{"would", "verb", "used to say what will happen"}}) {
    SCOPED_TRACE(c.word);
    auto entries = Index().Lookup(c.word);
    // Exactly one entry: none of these words may also be answered as a form of some other word.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_FALSE(entries[0].phonetic.empty());
    ASSERT_FALSE(entries[0].parts.empty());
    const auto& part = entries[0].parts[0];
    EXPECT_EQ(part.type, c.type);
    ASSERT_FALSE(part.senses.empty());
    EXPECT_TRUE(part.senses[0].definition.starts_with(c.startsWith)) << part.senses[0].definition;
    EXPECT_TRUE(part.senses[0].synonyms.empty());
  }
  // "that" has three parts of speech, in the order every answer lists them.
  auto that = Index().Lookup("that");
  ASSERT_EQ(that.size(), 1u);
  std::vector<std::string_view> types;
  for (const auto& p : that[0].parts) types.push_back(p.type);
  EXPECT_EQ(types, (std::vector<std::string_view>{"pronoun", "determiner", "conjunction"}));
  // A function word is no plural of a lookalike: "his" is not "plural of hi", "its" not "plural of it".
  for (const char* word : {"his", "its"}) {
    SCOPED_TRACE(word);
    EXPECT_EQ(Index().Lookup(word).size(), 1u);
  }
}

TEST(DefinitionIndex, DamagedFilesAreRefusedWithAReason) {
  auto whole = Platform::ReadFileText(QUILL_GAME_DEFINITIONS_INDEX);
  ASSERT_TRUE(whole);
  // The process id keeps test runs at the same time from overwriting each other's file.
  auto path = std::filesystem::temp_directory_path() / ("damaged-index-" + std::to_string(::getpid()));
  // Four kinds of damage: plain text, a file cut off after 60 bytes, one cut in half so that its
  // beginning is still genuine, and 4096 zero bytes.
  for (const std::string& bytes : {std::string("not an index at all, just some text"), whole->substr(0, 60),
                                   whole->substr(0, whole->size() / 2), std::string(4096, '\0')}) {
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // Open reads them. Truncating matters because the zeros may be shorter than the half file
    // written before them.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    // A new string for each pass, so a reason left by the previous file cannot satisfy the check.
    std::string error;
    EXPECT_FALSE(DefinitionIndex::Open(path.string(), &error));
    EXPECT_FALSE(error.empty());
  }
  std::string error;
  // The path goes through a regular file as if it were a folder, so nothing can exist there.
  EXPECT_FALSE(DefinitionIndex::Open((path / "missing").string(), &error));
  EXPECT_NE(error.find("cannot open"), std::string::npos);
  std::filesystem::remove(path);
}
