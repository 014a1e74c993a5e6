/*
 * Parses space-separated database lines into the lexicon the reader was given. AddPart reads the
 * data text first, noting the synset number for each line's byte offset, and then the index text,
 * whose offsets it turns into senses through those notes. Words are created through WordFor, which
 * keeps slots_ in step with the word list, while AddExceptions adds only forms. Lines that don't
 * parse are skipped silently.
 */
#include "definitions/WordNetText.h"

#include <charconv>
#include <vector>

#include "definitions/TrimText.h"
#include "definitions/WordCheck.h"

namespace Definitions {

namespace {

std::vector<std::string_view> Tokens(std::string_view line) {
  std::vector<std::string_view> out;
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && line[at] == ' ') ++at;
    std::size_t end = line.find(' ', at);
    if (end == std::string_view::npos) end = line.size();
    if (end > at) out.push_back(line.substr(at, end - at));
    at = end;
  }
  return out;
}

template <class F>
void ForEachLine(std::string_view text, F&& f) {
  while (!text.empty()) {
    std::size_t cut = text.find('\n');
    f(text.substr(0, cut));
    if (cut == std::string_view::npos) break;
    text.remove_prefix(cut + 1);
  }
}

// The whole token must be a number: "12a" fails in base 10 because parsing stops before its end.
bool Number(std::string_view token, unsigned long& out, int base = 10) {
  auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), out, base);
  return ec == std::errc() && end == token.data() + token.size();
}

// "domestic_cat" -> "domestic cat"; an adjective's marker "(a)", "(p)" or "(ip)" is dropped.
std::string MemberName(std::string_view word) {
  if (word.ends_with(")")) {
    std::size_t open = word.rfind('(');
    if (open != std::string_view::npos) word = word.substr(0, open);
  }
  std::string out(word);
  for (char& c : out)
    if (c == '_') c = ' ';
  return out;
}

}  // namespace

SplitGloss SplitWordNetGloss(std::string_view gloss) {
  gloss = TrimBlanks(gloss);
  std::size_t quote = gloss.find('"');
  if (quote == std::string_view::npos) return {std::string(gloss), {}};
  std::string_view definition = gloss.substr(0, quote);
  // Strips what joins the definition to its example, so `a pet; "my cat"` gives "a pet" and "my
  // cat".
  while (!definition.empty() && (definition.back() == ';' || definition.back() == ' ' || definition.back() == ':'))
    definition.remove_suffix(1);
  // An example without a closing quote runs to the end of the gloss.
  std::size_t close = gloss.find('"', quote + 1);
  std::string_view example =
      gloss.substr(quote + 1, close == std::string_view::npos ? std::string_view::npos : close - quote - 1);
  return {std::string(TrimBlanks(definition)), std::string(TrimBlanks(example))};
}

// The reference holds only until another word is added, since growing the vector may move its
// elements.
Lexicon::Word& WordNetReader::WordFor(const std::string& key) {
  auto [it, added] = slots_.emplace(key, lexicon_.words.size());
  if (added) lexicon_.words.push_back(Lexicon::Word{key, {}, {}, {}});
  return lexicon_.words[it->second];
}

void WordNetReader::AddMeaning(const std::string& key, Pos pos, std::string definition, std::string example) {
  // Taken before the push, so the size is the new synset's own number.
  auto id = std::uint32_t(lexicon_.synsets.size());
  lexicon_.synsets.push_back({std::move(definition), std::move(example), {key}});
  WordFor(key).senses[std::size_t(pos)].push_back(id);
}

std::size_t WordNetReader::AddPart(Pos pos, std::string_view indexText, std::string_view dataText) {
  // Each synset is named by its line's byte offset in the data file.
  std::unordered_map<unsigned long, std::uint32_t> synsetAt;
  std::size_t lineStart = 0;
  ForEachLine(dataText, [&](std::string_view line) {
    std::size_t offset = lineStart;
    // Must run before any return, as skipped lines take up bytes too. The 1 is for the newline: a
    // first line of 9 bytes puts the next at offset 10.
    lineStart += line.size() + 1;
    if (line.empty() || line.front() == ' ') return;  // the licence at the top
    std::size_t bar = line.find(" | ");
    auto t = Tokens(line.substr(0, bar));
    unsigned long count = 0;
    // The word count is hexadecimal, so "0b" means 11. Words start at t[4] and take two tokens
    // each, so 2 words need at least 8 tokens.
    if (t.size() < 4 || !Number(t[3], count, 16) || t.size() < 4 + 2 * count) return;
    Lexicon::Synset synset;
    for (unsigned long i = 0; i < count; ++i) synset.members.push_back(MemberName(t[4 + 2 * i]));
    if (bar != std::string_view::npos) {
      SplitGloss g = SplitWordNetGloss(line.substr(bar + 3));
      synset.definition = std::move(g.definition);
      synset.example = std::move(g.example);
    }
    synsetAt.emplace(offset, std::uint32_t(lexicon_.synsets.size()));
    lexicon_.synsets.push_back(std::move(synset));
  });

  std::size_t added = 0;
  ForEachLine(indexText, [&](std::string_view line) {
    if (line.empty() || line.front() == ' ') return;
    auto t = Tokens(line);
    unsigned long synsets = 0, pointers = 0;
    if (t.size() < 4 || !Number(t[2], synsets) || !Number(t[3], pointers)) return;
    // With 2 pointers this is 8: the symbols are t[4] and t[5], the two counts t[6] and t[7], and
    // the synset offsets follow.
    std::size_t first = 4 + pointers + 2;  // after the pointer symbols, sense_cnt and tagsense_cnt
    if (t.size() < first + synsets) return;
    std::string key(t[0]);
    // Multi-word entries are written with underscores and so drop out here.
    if (!IsDefinableWord(key)) return;
    key = AsciiLower(key);
    // Keys that differ only in case share a word, the later line's senses going after the
    // earlier's. Nothing below adds a word, so the reference stays valid.
    auto& senses = WordFor(key).senses[std::size_t(pos)];
    for (unsigned long i = 0; i < synsets; ++i) {
      unsigned long offset = 0;
      if (!Number(t[first + i], offset)) continue;
      // An offset whose data line was not kept is passed over, and the word keeps its other
      // senses.
      auto found = synsetAt.find(offset);
      if (found != synsetAt.end()) senses.push_back(found->second);
    }
    ++added;
  });
  return added;
}

std::size_t WordNetReader::AddExceptions(Pos pos, std::string_view exceptionText) {
  std::size_t added = 0;
  ForEachLine(exceptionText, [&](std::string_view line) {
    // Trimmed first, or a carriage return would cling to the last base and get it refused.
    auto t = Tokens(TrimBlanks(line));
    if (t.size() < 2 || !IsDefinableWord(t[0])) return;
    // Each base makes its own form: a line "a b c" gives a to b and a to c.
    for (std::size_t i = 1; i < t.size(); ++i) {
      if (!IsDefinableWord(t[i]) || t[i] == t[0]) continue;
      lexicon_.forms.push_back({AsciiLower(t[0]), AsciiLower(t[i]), pos});
      ++added;
    }
  });
  return added;
}

}  // namespace Definitions
