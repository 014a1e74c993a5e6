/*
 * Writes looked-up entries as one compact JSON array, appending everything to a single string.
 * EntriesJson walks entries, parts and senses, Meaning writes one meaning object, and all text
 * from the entries goes through Quoted, which does the escaping.
 */
#include "definitions/EntryJson.h"

#include <string_view>

namespace Definitions {

namespace {

void Quoted(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (char c : text) {
    // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and pass for a control
    // character; unsigned, it is copied through unchanged.
    auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20) {
      out += "\\u00";
      out += kHex[u >> 4];
      out += kHex[u & 15];
    } else {
      out += c;
    }
  }
  out += '"';
}

void Meaning(std::string& out, std::string_view definition, std::string_view example,
             const std::vector<std::string_view>& synonyms) {
  out += "{\"definition\":";
  Quoted(out, definition);
  out += ",\"example\":";
  Quoted(out, example);
  out += ",\"synonyms\":[";
  for (std::size_t i = 0; i < synonyms.size(); ++i) {
    if (i) out += ',';
    Quoted(out, synonyms[i]);
  }
  out += "]}";
}

}  // namespace

std::string EntriesJson(const std::vector<Entry>& entries) {
  std::string out = "[";
  out.reserve(1024);
  for (std::size_t e = 0; e < entries.size(); ++e) {
    const Entry& entry = entries[e];
    if (e) out += ',';
    out += "{\"word\":";
    Quoted(out, entry.word);
    out += ",\"phonetic\":";
    Quoted(out, entry.phonetic);
    out += ",\"origin\":";
    Quoted(out, entry.origin);
    out += ",\"meaning\":{";
    for (std::size_t p = 0; p < entry.parts.size(); ++p) {
      const Part& part = entry.parts[p];
      if (p) out += ',';
      Quoted(out, part.type);
      out += ":[";
      bool first = true;
      if (!part.formNote.empty()) {
        // The note takes the place of a definition, with an empty example and no synonyms.
        // Clearing the flag makes the first real sense put a comma after it.
        Meaning(out, part.formNote, {}, {});
        first = false;
      }
      for (const Sense& s : part.senses) {
        if (!first) out += ',';
        first = false;
        Meaning(out, s.definition, s.example, s.synonyms);
      }
      out += ']';
    }
    out += "}}";
  }
  out += ']';
  return out;
}

}  // namespace Definitions
