#pragma once
// The definitions index file: one header, then fixed-size record tables and one block of
// strings, all 4-byte aligned and little-endian, so the file is used straight from a memory
// mapping. A string is referenced by its offset in the string block, where it is stored as a
// variable-length byte count (7 bits a byte, low bits first) followed by its bytes; offset 0 is
// the empty string.
//
//   words    WordRecord, sorted by key (byte order): every word the index can pronounce or define
//   senses   one synset number per meaning, each word's meanings grouped by part of speech in
//            sense-frequency order
//   synsets  SynsetRecord: a definition, its first example, and every word of the synset
//            (separated by '\n'), which are the synonyms
//   forms    FormRecord, sorted by form: irregular inflections ("mice" -> "mouse")
//   slots    a hash table of the words: a power-of-two number of u32, each 0 (free) or a word's
//            index + 1, placed by KeyHash with linear probing, so finding a word touches one or
//            two records instead of a binary search's seventeen
#include <cstdint>
#include <string_view>

#include "definitions/PartOfSpeech.h"

namespace Definitions::IndexFormat {

inline constexpr char kMagic[8] = {'Q', 'D', 'E', 'F', 'I', 'D', 'X', '1'};
inline constexpr std::uint32_t kVersion = 3;
inline constexpr std::uint32_t kByteOrderMark = 0x01020304;
inline constexpr std::uint32_t kHasOrigins = 1;

struct Header {
  char magic[8];
  std::uint32_t version;
  std::uint32_t byteOrder;
  std::uint32_t flags;
  std::uint32_t wordCount, wordsOffset;
  std::uint32_t senseCount, sensesOffset;
  std::uint32_t synsetCount, synsetsOffset;
  std::uint32_t formCount, formsOffset;
  std::uint32_t stringsSize, stringsOffset;
  std::uint32_t slotCount, slotsOffset;
};

// FNV-1a over the key's bytes.
constexpr std::uint32_t KeyHash(std::string_view key) {
  std::uint32_t h = 2166136261u;
  for (char c : key) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return h;
}

struct WordRecord {
  std::uint32_t key, phonetic, origin;
  std::uint32_t firstSense;
  std::uint8_t senseCount[kPosCount];  // per part of speech, in Pos order
};

struct SynsetRecord {
  std::uint32_t definition, example, members;
};

struct FormRecord {
  std::uint32_t form;
  std::uint32_t baseWord;  // index into the words table
  std::uint32_t pos;
};

static_assert(sizeof(Header) == 68 && sizeof(WordRecord) == 28 && sizeof(SynsetRecord) == 12 &&
              sizeof(FormRecord) == 12);

}  // namespace Definitions::IndexFormat
