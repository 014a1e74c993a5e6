/*
 * Turns dictionary data into the rich text shown for a word. A service answer goes through
 * ParseDefinitionAnswer and local index entries through FromIndexEntries; both yield
 * DefinitionData with at least one meaning. BuildDefinitionTexts then merges entries of the same
 * word into one text. Outside strings reach that text through Format, which neutralises their tags
 * with Plain.
 */
#include "services/DefinitionData.h"

#include "definitions/WordCheck.h"
#include "platform/Json.h"

namespace {

// The display formats; {0} and {1} are filled in.
constexpr std::string_view kWordFormat = "<size=100>{0}</size>\n";
constexpr std::string_view kPhoneticFormat = "<size=48>Phonetic:</size> <size=32>{0}</size>\n";
constexpr std::string_view kOriginFormat = "<size=48>Origin:</size> <size=32>{0}</size>\n";
constexpr std::string_view kTypeFormat = "<size=35>{0}. ({1}) </size>\n";
constexpr std::string_view kDefinitionFormat = "<size=40>Definition:</size> <size=30>{0}</size>\n";
constexpr std::string_view kExampleFormat = "<size=40>Example:</size> <size=30>{0}</size>\n";
constexpr std::string_view kSynonymsFormat = "<size=40>Synonyms:</size> <size=30>{0}</size>\n";

// What an answer says goes into rich text: a "<" of its own becomes a look-alike, so that no
// answer can open a size tag (a huge size would make the popup render enormous glyphs).
std::string Plain(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '<')
      out += "\u2039";
    else
      out += c;
  }
  return out;
}

// Fills the format in one pass. Inserted text is not scanned again, so a definition containing
// "{1}" keeps it literally.
std::string Format(std::string_view format, std::string_view a, std::string_view b = {}) {
  std::string out;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format.substr(i, 3) == "{0}") {
      out += Plain(a);
      // Two more here and one from the loop step over the three characters of the placeholder.
      i += 2;
    } else if (format.substr(i, 3) == "{1}") {
      out += Plain(b);
      i += 2;
    } else {
      out += format[i];
    }
  }
  return out;
}

// The separator goes before an item once there is text, so "big" and "large" give "big, large" and
// an empty list gives an empty string.
std::string Joined(const std::vector<std::string>& items) {
  std::string out;
  for (const auto& s : items) out += (out.empty() ? "" : ", ") + s;
  return out;
}

}  // namespace

bool ParseDefinitionAnswer(std::string_view body, std::string_view askedWord, std::vector<DefinitionData>& out) {
  auto json = Platform::JsonValue::Parse(body);
  // False means only that the body was no JSON array. An array without a usable entry returns true
  // and adds nothing to out.
  if (!json || !json->IsArray()) return false;
  const std::string asked = Definitions::AsciiLower(askedWord);
  for (const auto& item : json->AsArray()) {
    if (!item.IsObject()) continue;
    DefinitionData entry;
    // Both words are lowered before they are compared, so "Apple" in the answer matches a request
    // for "apple".
    entry.word = Definitions::AsciiLower(item["word"].AsString());
    // An answer speaks for the word asked only: it cannot rewrite what other words show.
    if (entry.word != asked) continue;
    entry.phonetic = item["phonetic"].AsString();
    entry.origin = item["origin"].AsString();
    for (const auto& [type, list] : item["meaning"].Members())
      for (const auto& m : list.AsArray()) {
        if (!m.IsObject()) continue;
        Meaning meaning{type, m["definition"].AsString(), m["example"].AsString(), {}};
        for (const auto& s : m["synonyms"].AsArray())
          if (s.IsString()) meaning.synonyms.push_back(s.AsString());
        entry.meanings.push_back(std::move(meaning));
      }
    // Appended to what out already holds, so a caller can gather several answers in one list.
    // Dropping entries without meanings keeps the rule stated on DefinitionData.
    if (!entry.meanings.empty()) out.push_back(std::move(entry));
  }
  return true;
}

std::vector<DefinitionData> FromIndexEntries(const std::vector<Definitions::Entry>& entries) {
  std::vector<DefinitionData> out;
  for (const auto& e : entries) {
    DefinitionData entry{e.word, std::string(e.phonetic), std::string(e.origin), {}};
    for (const auto& part : e.parts) {
      std::string type(part.type);
      // A form note becomes a meaning of its own, without example or synonyms, placed ahead of the
      // senses of its part of speech.
      if (!part.formNote.empty()) entry.meanings.push_back({type, part.formNote, {}, {}});
      for (const auto& s : part.senses)
        entry.meanings.push_back(
            {type, std::string(s.definition), std::string(s.example), {s.synonyms.begin(), s.synonyms.end()}});
    }
    if (!entry.meanings.empty()) out.push_back(std::move(entry));
  }
  return out;
}

std::unordered_map<std::string, std::string> BuildDefinitionTexts(const std::vector<DefinitionData>& data) {
  std::unordered_map<std::string, std::string> texts;
  for (const auto& entry : data) {
    // A later entry for the same word finds the existing text and adds to it; only the first one
    // writes the heading.
    auto [it, added] = texts.try_emplace(entry.word);
    std::string& text = it->second;
    if (added) text = Format(kWordFormat, entry.word);
    // The search uses the Plain form because that is what Format wrote. A raw phonetic with a "<"
    // would not be found and would be repeated.
    if (!entry.phonetic.empty() && text.find(Plain(entry.phonetic)) == std::string::npos)
      text += Format(kPhoneticFormat, entry.phonetic);
    if (!entry.origin.empty() && text.find(Plain(entry.origin)) == std::string::npos)
      text += Format(kOriginFormat, entry.origin);
    // Numbering starts again for each entry: two entries of two meanings for one word read 1, 2,
    // 1, 2. A first noun meaning is headed "1. (noun)".
    int number = 1;
    for (const auto& m : entry.meanings) {
      text += Format(kTypeFormat, std::to_string(number++), m.type);
      text += Format(kDefinitionFormat, m.definition);
      if (!m.example.empty()) text += Format(kExampleFormat, m.example);
      if (!m.synonyms.empty()) text += Format(kSynonymsFormat, Joined(m.synonyms));
    }
  }
  return texts;
}
