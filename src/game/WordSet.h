#pragma once
// The dictionary: every word in one buffer and an open-addressed hash table of their places in
// it, so loading makes two allocations rather than one per word, and a look-up is one hash and
// usually one comparison. Loading fetches each word's table slot a few words ahead of placing
// it, so the table's cache misses overlap instead of queueing.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Tessary {

class WordSet {
 public:
  // Adds the words of a word file's text: one per line, trimmed of blanks, lower-cased, with any
  // carriage return dropped. Blank lines are no word.
  void AddText(std::string_view text);
  void AddText(std::string text);  // takes the text over as its buffer when still empty
  // Adds one word as it is; false when it was there already (or is empty or too long).
  bool Insert(std::string_view word);

  bool contains(std::string_view word) const;
  size_t count(std::string_view word) const { return contains(word) ? 1 : 0; }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

 private:
  struct Slot {
    uint32_t offset = 0;  // into text_
    uint16_t length = 0;  // 0: an empty slot
    uint16_t tag = 0;     // high bits of the hash, to skip most comparisons with other words
  };
  // Puts the word at text_[offset, offset + length) into the table; false when it is known.
  bool Place(uint32_t offset, uint16_t length, uint64_t hash);
  const Slot* Find(std::string_view word, uint64_t hash) const;
  void Grow(size_t words);

  std::string text_;
  std::vector<Slot> slots_;  // a power of two long, at most half full
  size_t size_ = 0;
};

}  // namespace Tessary
