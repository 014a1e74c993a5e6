// Lays the lexicon out in the index file format (see IndexFormat.h).
#include <algorithm>
#include <cstring>
#include <numeric>
#include <string_view>
#include <unordered_map>

#include "definitions/IndexFormat.h"
#include "definitions/Lexicon.h"

namespace Definitions {

namespace {

using namespace IndexFormat;

// The string block, storing each distinct string once.
class StringBlock {
 public:
  // The block opens with one zero byte, which reads as a length prefix of 0, so Add can answer
  // offset 0 for empty text without storing anything.
  StringBlock() { bytes_.push_back('\0'); }
  std::uint32_t Add(std::string_view text) {
    if (text.empty()) return 0;
    auto found = offsets_.find(std::string(text));
    if (found != offsets_.end()) return found->second;
    auto offset = std::uint32_t(bytes_.size());
    // The length stands before the text, seven bits a byte with the lowest first, and the top bit
    // set while more bytes follow: 5 is the single byte 0x05, 300 becomes 0xAC 0x02.
    for (std::size_t n = text.size();; n >>= 7) {
      unsigned char byte = n & 0x7f;
      if (n >> 7) byte |= 0x80;
      bytes_.push_back(char(byte));
      if (!(n >> 7)) break;
    }
    bytes_.append(text);
    offsets_.emplace(std::string(text), offset);
    return offset;
  }
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
  std::unordered_map<std::string, std::uint32_t> offsets_;
};

template <class T>
void Append(std::string& out, const T* items, std::size_t count) {
  out.append(reinterpret_cast<const char*>(items), count * sizeof(T));
}

// Pads with zeros up to a multiple of 4: after 10 bytes the next section starts at 12, while a
// size that is already a multiple gains nothing.
void Align(std::string& out) {
  while (out.size() % 4) out.push_back('\0');
}

std::string JoinMembers(const std::vector<std::string>& members) {
  std::string joined;
  for (const auto& m : members) {
    if (!joined.empty()) joined += '\n';
    joined += m;
  }
  return joined;
}

}  // namespace

std::string WriteIndex(const Lexicon& lexicon, bool withOrigins) {
  StringBlock strings;
  std::vector<std::size_t> order(lexicon.words.size());
  // Positions are sorted rather than the words, since the lexicon is const; the same order is
  // needed again when the hash slots are filled.
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(),
            [&](std::size_t a, std::size_t b) { return lexicon.words[a].key < lexicon.words[b].key; });

  std::vector<WordRecord> words;
  std::vector<std::uint32_t> senses;
  // The keys are views into the lexicon's own strings, which stay put for the whole call.
  std::unordered_map<std::string_view, std::uint32_t> wordIndex;
  for (std::size_t i : order) {
    const auto& w = lexicon.words[i];
    WordRecord record{};
    record.key = strings.Add(w.key);
    record.phonetic = strings.Add(w.phonetic);
    record.origin = withOrigins ? strings.Add(w.origin) : 0;
    record.firstSense = std::uint32_t(senses.size());
    // A word's senses lie in one run from firstSense, in the order of kAllPos, so the counts alone
    // locate each part: with 2 noun and 3 verb senses, the verbs begin at firstSense + 2.
    for (Pos pos : kAllPos) {
      const auto& list = w.senses[std::size_t(pos)];
      // The count has one byte, so a longer list is cut to 255, losing its least frequent senses.
      // Count and copied range must use the same number, or the parts after this one would be read
      // from the wrong place.
      std::size_t kept = std::min<std::size_t>(list.size(), 255);
      record.senseCount[std::size_t(pos)] = std::uint8_t(kept);
      senses.insert(senses.end(), list.begin(), list.begin() + std::ptrdiff_t(kept));
    }
    wordIndex.emplace(w.key, std::uint32_t(words.size()));
    words.push_back(record);
  }

  std::vector<SynsetRecord> synsets;
  synsets.reserve(lexicon.synsets.size());
  for (const auto& s : lexicon.synsets)
    synsets.push_back({strings.Add(s.definition), strings.Add(s.example), strings.Add(JoinMembers(s.members))});

  std::vector<const Lexicon::Form*> sortedForms;
  // Dropping forms with an unknown base here is also what keeps wordIndex.at below from throwing.
  for (const auto& f : lexicon.forms)
    if (wordIndex.count(f.base) && f.base != f.form) sortedForms.push_back(&f);
  // Stable, so that a form with several bases keeps them in the lexicon's order.
  std::stable_sort(sortedForms.begin(), sortedForms.end(),
                   [](const Lexicon::Form* a, const Lexicon::Form* b) { return a->form < b->form; });
  std::vector<FormRecord> forms;
  for (const auto* f : sortedForms)
    forms.push_back({strings.Add(f->form), wordIndex.at(f->base), std::uint32_t(f->pos)});

  Header header{};
  std::memcpy(header.magic, kMagic, sizeof kMagic);
  header.version = kVersion;
  header.byteOrder = kByteOrderMark;
  header.flags = withOrigins ? kHasOrigins : 0;
  std::string out(sizeof(Header), '\0');
  // The count is in elements, not bytes, and the offset is taken after the padding. Both go into
  // the local header, while the output still holds zeros in the header's place.
  auto section = [&](auto& table, std::uint32_t& count, std::uint32_t& offset) {
    Align(out);
    count = std::uint32_t(table.size());
    offset = std::uint32_t(out.size());
    Append(out, table.data(), table.size());
  };
  section(words, header.wordCount, header.wordsOffset);
  section(senses, header.senseCount, header.sensesOffset);
  section(synsets, header.synsetCount, header.synsetsOffset);
  section(forms, header.formCount, header.formsOffset);
  // The smallest power of two that is at least 2n + 1: 3 words need 7 and get 8 slots, no words
  // get 1. A power of two lets a mask replace the modulo, and the slots left empty guarantee that
  // probing ends.
  std::uint32_t slotCount = 1;
  while (slotCount < 2 * words.size() + 1) slotCount <<= 1;
  std::vector<std::uint32_t> slots(slotCount, 0);
  for (std::size_t i = 0; i < order.size(); ++i) {
    std::uint32_t at = KeyHash(lexicon.words[order[i]].key) & (slotCount - 1);
    while (slots[at]) at = (at + 1) & (slotCount - 1);
    // Stores the position in the sorted word table plus one, because 0 marks an empty slot.
    slots[at] = std::uint32_t(i + 1);
  }
  section(slots, header.slotCount, header.slotsOffset);
  Align(out);
  header.stringsOffset = std::uint32_t(out.size());
  header.stringsSize = std::uint32_t(strings.Bytes().size());
  out += strings.Bytes();
  // The header can be copied in only now, when every section's offset and size is known.
  std::memcpy(out.data(), &header, sizeof header);
  return out;
}

}  // namespace Definitions
