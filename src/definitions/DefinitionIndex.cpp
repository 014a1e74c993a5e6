/*
 * Answers word lookups straight from a mapped index file. Open maps the file and Check validates
 * its layout before setting the table pointers that the const methods read, so no lookup runs on
 * an index that failed. Lookup lower-cases the word, finds its record through the hash table, then
 * gathers base words from the irregular forms table and the regular rules behind BaseForms. Senses
 * turns a record into meanings. The text in the results is views into the mapping, so the index
 * must outlive them.
 */
#include "definitions/DefinitionIndex.h"

#include <algorithm>
#include <cstring>

#include "definitions/Morphology.h"
#include "definitions/WordCheck.h"

namespace Definitions {

using namespace IndexFormat;

std::unique_ptr<DefinitionIndex> DefinitionIndex::Open(const std::string& path, std::string* error) {
  std::unique_ptr<DefinitionIndex> index(new DefinitionIndex());
  if (!index->file_.Open(path, error) || !index->Check(error)) return nullptr;
  return index;
}

bool DefinitionIndex::Check(std::string* error) {
  // Stores the reason only when the caller passed a place for it, and returns false so each failed
  // check ends in one statement.
  auto fail = [&](const char* why) {
    if (error) *error = why;
    return false;
  };
  std::string_view bytes = file_.Bytes();
  if (bytes.size() < sizeof(Header)) return fail("the index is shorter than its header");
  // Copied out rather than pointed to, so the header fields stay readable without touching the
  // mapping again.
  std::memcpy(&header_, bytes.data(), sizeof header_);
  if (std::memcmp(header_.magic, kMagic, sizeof kMagic) != 0) return fail("not a definitions index");
  if (header_.version != kVersion || header_.byteOrder != kByteOrderMark)
    return fail("a definitions index of another version or byte order");
  // Every table must lie inside the file, on a 4-byte boundary, before a record is read.
  auto fits = [&](std::uint64_t offset, std::uint64_t count, std::uint64_t size) {
    // The 32-bit header fields are widened to 64 bits here, so a huge count cannot wrap around and
    // appear to fit.
    return offset % 4 == 0 && offset + count * size <= bytes.size();
  };
  // The slot count must be a power of two because Find turns a hash into a slot with a mask: 8 & 7
  // is 0 and passes, 6 & 5 is 4 and fails. Requiring more slots than words also rules out a count
  // of zero, which would make that mask meaningless.
  if (!fits(header_.wordsOffset, header_.wordCount, sizeof(WordRecord)) ||
      !fits(header_.sensesOffset, header_.senseCount, sizeof(std::uint32_t)) ||
      !fits(header_.synsetsOffset, header_.synsetCount, sizeof(SynsetRecord)) ||
      !fits(header_.formsOffset, header_.formCount, sizeof(FormRecord)) ||
      !fits(header_.stringsOffset, header_.stringsSize, 1) || header_.stringsSize == 0 ||
      !fits(header_.slotsOffset, header_.slotCount, sizeof(std::uint32_t)) || header_.slotCount <= header_.wordCount ||
      (header_.slotCount & (header_.slotCount - 1)) != 0)
    return fail("the index is truncated");
  const char* base = bytes.data();
  words_ = reinterpret_cast<const WordRecord*>(base + header_.wordsOffset);
  senses_ = reinterpret_cast<const std::uint32_t*>(base + header_.sensesOffset);
  synsets_ = reinterpret_cast<const SynsetRecord*>(base + header_.synsetsOffset);
  forms_ = reinterpret_cast<const FormRecord*>(base + header_.formsOffset);
  slots_ = reinterpret_cast<const std::uint32_t*>(base + header_.slotsOffset);
  strings_ = bytes.substr(header_.stringsOffset, header_.stringsSize);
  return true;
}

// Out-of-range references read as empty strings rather than past the mapping.
std::string_view DefinitionIndex::String(std::uint32_t offset) const {
  std::uint64_t length = 0;
  std::size_t at = offset;
  // Each byte adds seven bits, lowest first: 0xAC 0x02 gives 44 + (2 << 7) = 300. The shift limit
  // stops after five bytes, enough for any 32-bit length.
  for (int shift = 0; at < strings_.size() && shift < 35; shift += 7) {
    auto byte = static_cast<unsigned char>(strings_[at++]);
    length |= std::uint64_t(byte & 0x7f) << shift;
    if (!(byte & 0x80)) {
      if (at + length > strings_.size()) return {};
      return strings_.substr(at, std::size_t(length));
    }
  }
  // Reached when the block ends inside the length, or when a fifth byte still asks for another.
  return {};
}

const WordRecord* DefinitionIndex::Find(std::string_view key) const {
  const std::uint32_t mask = header_.slotCount - 1;
  // At least one slot is free (checked at open), so every probe sequence ends.
  for (std::uint32_t at = KeyHash(key) & mask;; at = (at + 1) & mask) {
    std::uint32_t slot = slots_[at];
    if (slot == 0) return nullptr;
    // Slots hold the word's index plus one, since 0 marks a free slot. Different keys can share a
    // probe sequence, so the stored key is compared; a slot number beyond the table is passed over
    // and probing goes on.
    if (slot <= header_.wordCount && String(words_[slot - 1].key) == key) return &words_[slot - 1];
  }
}

std::pair<const FormRecord*, const FormRecord*> DefinitionIndex::Irregular(std::string_view form) const {
  const FormRecord* end = forms_ + header_.formCount;
  // The binary search relies on the table being sorted by form. Rows for one form are adjacent, so
  // the scan below finds the end; an absent form gives two equal pointers, an empty range.
  const FormRecord* first =
      std::lower_bound(forms_, end, form, [&](const FormRecord& f, std::string_view k) { return String(f.form) < k; });
  const FormRecord* last = first;
  while (last != end && String(last->form) == form) ++last;
  return {first, last};
}

bool DefinitionIndex::Defines(std::string_view key, Pos pos) const {
  const WordRecord* w = Find(key);
  // A record alone is not enough: a word may be listed only for its pronunciation, with every
  // count zero.
  return w && w->senseCount[std::size_t(pos)] > 0;
}

std::vector<Sense> DefinitionIndex::Senses(const WordRecord& word, Pos pos, std::string_view self) const {
  std::vector<Sense> senses;
  std::uint64_t first = word.firstSense;
  // Meanings are stored back to back by part of speech, so the earlier counts are skipped. With
  // firstSense 10 and counts 2, 1, the second part of speech starts at 12 and has one meaning.
  for (std::size_t p = 0; p < std::size_t(pos); ++p) first += word.senseCount[p];
  std::uint64_t count = word.senseCount[std::size_t(pos)];
  if (first + count > header_.senseCount) return senses;
  for (std::uint64_t i = first; i < first + count; ++i) {
    std::uint32_t id = senses_[i];
    // A bad synset number drops only that meaning, so the result can be shorter than the stored
    // count.
    if (id >= header_.synsetCount) continue;
    const SynsetRecord& synset = synsets_[id];
    Sense sense{String(synset.definition), String(synset.example), {}};
    // The synset's other words are the synonyms.
    std::string_view members = String(synset.members);
    while (!members.empty()) {
      std::size_t cut = members.find('\n');
      std::string_view member = members.substr(0, cut);
      members = cut == std::string_view::npos ? std::string_view() : members.substr(cut + 1);
      // Only the member's letters are folded, so self must already be lower case. Comparing sizes
      // first keeps std::equal from reading past self.
      bool same = member.size() == self.size() &&
                  std::equal(member.begin(), member.end(), self.begin(),
                             [](char a, char b) { return (a >= 'A' && a <= 'Z' ? char(a - 'A' + 'a') : a) == b; });
      if (!same) sense.synonyms.push_back(member);
    }
    senses.push_back(std::move(sense));
  }
  return senses;
}

std::vector<Entry> DefinitionIndex::Lookup(std::string_view asked) const {
  std::vector<Entry> entries;
  if (!IsDefinableWord(asked)) return entries;
  const std::string key = AsciiLower(asked);
  const WordRecord* self = Find(key);
  // Kept even when the word has no meanings of its own, because the entries built from base words
  // below show it too.
  std::string_view phonetic = self ? String(self->phonetic) : std::string_view();
  auto partsOf = [&](const WordRecord& word, Pos pos, std::string_view wordKey, std::string note) {
    return Part{PosName(pos), std::move(note), Senses(word, pos, wordKey)};
  };

  if (self) {
    Entry own{key, phonetic, String(self->origin), {}};
    for (Pos pos : kAllPos)
      if (self->senseCount[std::size_t(pos)] > 0) own.parts.push_back(partsOf(*self, pos, key, ""));
    if (!own.parts.empty()) entries.push_back(std::move(own));
  }

  // Pronouns, determiners and the other closed classes are words of their own, never a regular
  // form of a lookalike ("his" is no plural of "hi").
  if (self && std::any_of(kAllPos.begin() + std::size_t(Pos::Pronoun), kAllPos.end(),
                          [&](Pos pos) { return self->senseCount[std::size_t(pos)] > 0; }))
    return entries;

  auto [irregularFirst, irregularLast] = Irregular(key);
  auto bases = BaseForms(
      key,
      [&, first = irregularFirst, last = irregularLast](std::string_view, Pos pos) {
        // The range already belongs to the asked word, so the callback ignores its first argument
        // and filters rows by part of speech, skipping base indexes outside the words table.
        std::vector<std::string_view> found;
        for (const FormRecord* f = first; f != last; ++f)
          if (f->pos == std::uint32_t(pos) && f->baseWord < header_.wordCount)
            found.push_back(String(words_[f->baseWord].key));
        return found;
      },
      [&](std::string_view base, Pos pos) { return Defines(base, pos); });
  // One entry per base word, holding each part of speech it is inflected in.
  std::vector<std::string_view> done;
  for (const auto& b : bases) {
    // The same base may appear once per part of speech. If "walks" yields "walk" as noun and as
    // verb, the first occurrence builds one entry with both parts and the second is skipped here.
    if (std::find(done.begin(), done.end(), b.base) != done.end()) continue;
    done.push_back(b.base);
    const WordRecord* base = Find(b.base);
    if (!base) continue;
    // The word and pronunciation are those of the asked form, while the origin comes from the base
    // word.
    Entry entry{key, phonetic, String(base->origin), {}};
    for (const auto& same : bases)
      if (same.base == b.base)
        entry.parts.push_back(partsOf(*base, same.pos, b.base, std::string(same.label) + " of " + same.base));
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace Definitions
